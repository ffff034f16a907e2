#include "owl/resource_ids.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace ventrolo {
namespace {

TEST(ResourceIds, TextFormsReadAsNumbersOrNames) {
  EXPECT_EQ(StrToResId("#12"), TResId(12));
  EXPECT_EQ(StrToResId("# 12"), TResId(12));
  EXPECT_EQ(StrToResId("#70000"), TResId::Named("#70000"));
  EXPECT_EQ(StrToResId("#x"), TResId::Named("#x"));
  EXPECT_TRUE(StrToResId(" ").IsEmpty());
  EXPECT_EQ(StrToResId(" OPEN").Name(), " OPEN");
  EXPECT_TRUE(TResId::Named("").IsEmpty());
  EXPECT_EQ(ResIdToStr(TResId()), "#0");
  EXPECT_EQ(ResIdToStr(TResId(5)), "#5");
  EXPECT_EQ(ResIdToStr(TResId::Named("OPEN")), "OPEN");
}

TEST(ResourceIds, NumbersComeBeforeNamesAndNamesCompareByBytes) {
  EXPECT_LT(CompareResId(TResId(5), TResId(120)), 0);
  EXPECT_LT(CompareResId(TResId(60000), TResId::Named("A")), 0);
  EXPECT_LT(CompareResId(TResId::Named("OPEN"), TResId::Named("Open")), 0);
  EXPECT_EQ(CompareResId(TResId::Named("X"), TResId::Named("X")), 0);
}

TEST(ResourceIds, ListsAreSortedSetsWithATextForm) {
  const auto ids = WinIdListFromText("OPEN|#3||#1|#3|Open");
  EXPECT_EQ(TWinIDColl::ToText(ids.get()), "#1|#3|OPEN|Open");
  ids->AddResId(TResId::Named("OPEN"));
  ids->RemoveId(3);
  EXPECT_EQ(ids->Count(), 3);
  EXPECT_TRUE(ids->Contains(TResId(1)));
  EXPECT_EQ(TWinIDColl::ToText(nullptr), "");
  EXPECT_EQ(TWinIDColl::ToText(WinIdListFromText("||").get()), "");
}

TEST(ResourceIds, TheExternalIndexFindsByNameThenTypeAndReadsFromItsFile) {
  test::TempFolder folder;
  test::WriteFile(folder / "data.bin", "0123456789");
  ExternalResourceIndex index;
  index.Add({TResId::Named("LOGO"), TResId(2), 4, 3, folder / "data.bin"});
  index.Add({TResId::Named("LOGO"), TResId(3), 2, 0, folder / "data.bin"});
  index.Add({TResId::Named("GONE"), TResId(2), 4, 0, folder / "missing.bin"});
  const ExternalResourceEntry* entry = index.Find(TResId(2), TResId::Named("LOGO"));
  ASSERT_NE(entry, nullptr);
  std::string data;
  ASSERT_TRUE(entry->ReadData(data));
  EXPECT_EQ(data, "3456");
  EXPECT_EQ(index.Find(TResId(4), TResId::Named("LOGO")), nullptr);
  EXPECT_FALSE(index.Find(TResId(2), TResId::Named("GONE"))->ReadData(data));
  const ExternalResourceEntry shortRead{TResId::Named("X"), TResId(2), 20, 5, folder / "data.bin"};
  EXPECT_FALSE(shortRead.ReadData(data));
}

}  // namespace
}  // namespace ventrolo
