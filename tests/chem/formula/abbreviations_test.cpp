#include "chem/formula/abbreviations.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

std::unique_ptr<TSubStrings> Table(std::string_view text) {
  auto table = std::make_unique<TSubStrings>();
  table->LoadText(text);
  return table;
}

TEST(Abbreviations, ReadTwoWordsALine) {
  auto table = Table("Me CH3\nbad line here\n\nO@Ac\tCOCH3\r\nlonely\n");
  ASSERT_EQ(table->Count(), 2);
  EXPECT_EQ(table->At(1)->Joined, "OAc");
  EXPECT_EQ(table->At(1)->Reversed, "AcO");
  EXPECT_EQ(table->At(1)->Expansion, "COCH3");
  EXPECT_THROW(TSubStrItem("one"), EFail);
  EXPECT_THROW(TSubStrItem("a b c"), EFail);
  EXPECT_GE(LoadExpandTable().Count(), 30);
}

TEST(Abbreviations, RewriteWithoutRewritingWhatTheyInserted) {
  auto owned = Table("Et C2H5\nC2 XX\nH5 YY\n");
  const TSubStrings& table = *owned;
  std::string text = "OEt";
  ExpandAbbreviations(table, text, 1024);
  EXPECT_EQ(text, "OC2H5");  // the inserted C2 and H5 stay as they are
  std::string both = "EtOEt";
  ExpandAbbreviations(table, both, 1024);
  EXPECT_EQ(both, "C2H5OC2H5");
  std::string fits = "EtEtEt";
  ExpandAbbreviations(table, fits, 10);
  EXPECT_EQ(fits, "C2H5C2H5Et");
}

TEST(Abbreviations, MapPositionsBetweenSegmentOrders) {
  TSubStrItem item("O@Ac COCH3");
  EXPECT_EQ(MapExpandedPosition(item, 0, false), 2);  // "O" stands last in "AcO"
  EXPECT_EQ(MapExpandedPosition(item, 2, false), 1);
  EXPECT_EQ(MapExpandedPosition(item, 2, true), 0);
  EXPECT_EQ(MapExpandedPosition(item, 7, false), 7);
}

}  // namespace
}  // namespace ventrolo
