#include <gtest/gtest.h>

#include "store/lmdoc/string_table.h"

namespace ventrolo {
namespace {

TEST(StringTable, ReadsTheTextForm) {
  const auto table = TStringTable::CreateFromText(
      "$TableName:\tP\r\n$Header:\r\nShift\tNote\r\n$ColTypes:\r\n#Number\t#string\r\n1.5\ta\r\n2\r\n"
      "$Header:\tx\t\r\n");
  EXPECT_EQ(table->TableName, "P");
  EXPECT_EQ(table->HeaderCount(), 2);
  EXPECT_EQ(table->GetHeader(1), "Note");
  EXPECT_EQ(table->GetColType(0), 1);
  EXPECT_EQ(table->GetColType(1), 2);
  ASSERT_EQ(table->RowCount(), 3);
  EXPECT_EQ(table->ColCount(), 3);
  EXPECT_EQ(table->GetCell(1, 1), "");
  EXPECT_EQ(table->GetCell(0, 2), "$Header:");
  EXPECT_EQ(table->GetCell(2, 2), "");
  EXPECT_EQ(table->GetCell(2, 0), "");
  EXPECT_EQ(TStringTable::CreateFromText("$TableName:\r\n1\r\n")->TableName, "");
  EXPECT_EQ(ColumnTypeFromTag("#nonsense"), 0);
  EXPECT_TRUE(TStringTable::IsTextForm("abc $Header: def"));
}

TEST(StringTable, BothFormsSurviveARoundTrip) {
  TStringTable table(2, "-", 3);
  table.TableName = "Peaks #String";
  table.SetHeader(0, "Shift");
  table.SetHeader(1, "Mult");
  table.SetColType(0, 1);
  table.SetColType(1, 2);
  table.SetCell(1, 2, "$TableName: inside");
  table.SetCell(0, 0, "");
  table.MaxColID = 42;
  for (const std::string& text : {table.TextForm(), table.Base64Form()}) {
    const auto read = TStringTable::CreateFromText(text);
    EXPECT_EQ(read->TableName, table.TableName);
    EXPECT_EQ(read->MaxColID, 42);
    EXPECT_TRUE(read->SameStructure(&table));
    ASSERT_EQ(read->RowCount(), 3);
    ASSERT_EQ(read->ColCount(), 2);
    for (int col = 0; col < 2; ++col) {
      for (int row = 0; row < 3; ++row) EXPECT_EQ(read->GetCell(col, row), table.GetCell(col, row)) << text;
    }
  }
  EXPECT_FALSE(TStringTable::IsTextForm(table.Base64Form()));
  // A Base64 text of a damaged stream gives an empty table.
  EXPECT_EQ(TStringTable::CreateFromText("QUJD")->ColCount(), 0);
}

TEST(StringTable, ComparesStructuresByNamesWithoutTagsAndCase) {
  EXPECT_EQ(StripTypeTag("Shift #Number"), "Shift ");
  EXPECT_EQ(StripTypeTag("Shift"), "Shift");
  TStringTable a;
  a.TableName = "Peaks#Number";
  a.SetHeader(0, "SHIFT");
  TStringTable b;
  b.TableName = "peaks";
  b.SetHeader(0, "shift");
  EXPECT_TRUE(a.SameStructure(&b));
  b.SetColType(0, 3);
  EXPECT_FALSE(a.SameStructure(&b));
  EXPECT_FALSE(a.SameStructure(nullptr));
}

}  // namespace
}  // namespace ventrolo
