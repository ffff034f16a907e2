#include <gtest/gtest.h>

#include <climits>

#include "base/mem_stream.h"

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

TEST(StringTable, RefusesStoredCountsThatCannotBeRight) {
  // Columns without rows are a table the writer stores, and read back.
  TStringTable empty(3, "", 0);
  TMemStream stored;
  empty.Store(stored);
  TMemStream again(stored.View());
  TStringTable read;
  ASSERT_TRUE(read.Load(again));
  EXPECT_EQ(read.ColCount(), 3);
  EXPECT_EQ(read.RowCount(), 0);

  // A product with a zero in it passes any size test: each count is checked on its own.
  const std::pair<std::int32_t, std::int32_t> damaged[] = {{0, INT_MAX}, {INT_MAX, 0}, {INT_MAX, INT_MAX},
                                                           {-1, 2},      {2, -1},      {1, 1000}};
  for (const auto& [cols, rows] : damaged) {
    TMemStream bytes;
    bytes.BeginWriteBlock(0);
    bytes.WriteLong(cols);
    bytes.WriteLong(rows);
    bytes.EndWriteBlock();
    TMemStream in(bytes.View());
    TStringTable table;
    EXPECT_FALSE(table.Load(in)) << cols << " x " << rows;
    EXPECT_EQ(table.ColCount(), 0) << cols << " x " << rows;
  }
}

}  // namespace
}  // namespace ventrolo
