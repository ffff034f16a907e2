#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile_switches.h"
#include "chem/molfile/properties_block.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {
namespace {

namespace pk = property_key;

std::unique_ptr<TPropertiesBlock> ReadBlock(std::string_view text, bool v3000 = false) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  TCTFLineReader reader;
  return TPropertiesBlock::Read(*file, v3000, reader);
}

std::vector<std::pair<int, int>> PairsOf(const TMolProperty& property) {
  std::vector<std::pair<int, int>> pairs;
  std::int32_t number = 0;
  std::int32_t value = 0;
  for (int i = 0; property.GetPair(i, number, value);) pairs.emplace_back(number, value);
  return pairs;
}

TEST(Properties, NineChargesFillALineAndStartAnother) {
  TCTab table;
  for (int atom = 1; atom <= 9; ++atom) table.AddPropertyValue(pk::kCharge, atom, atom % 2 ? 1 : -1);
  ASSERT_EQ(table.Properties->Count(), 2);
  EXPECT_EQ(table.Properties->At(0).FirstLine().substr(6, 3), "  8");
  EXPECT_EQ(table.Properties->At(1).FirstLine(), "M  CHG  1   9   1");
  table.AddPropertyValue(pk::kCharge, 3, -2);
  EXPECT_EQ(PairsOf(table.Properties->At(0))[2], (std::pair{3, -2}));
  EXPECT_EQ(table.Properties->At(0).FirstLine().substr(6, 3), "  8");
}

TEST(Properties, EntriesAreReadPastAWrongCount) {
  const TMolProperty property("M  CHG  1   1   1   2  -1");
  EXPECT_EQ(PairsOf(property), (std::vector<std::pair<int, int>>{{1, 1}, {2, -1}}));
}

TEST(Properties, IndexedListsSplitAtTheirLimit) {
  TCTab table;
  for (int atom = 1; atom <= 20; ++atom) table.AddIndexedInt(pk::kSgroupAtoms, 1, atom);
  ASSERT_EQ(table.Properties->Count(), 2);
  EXPECT_EQ(table.Properties->At(0).FirstLine().substr(10, 3), " 15");
  EXPECT_EQ(table.Properties->At(1).FirstLine().substr(10, 3), "  5");
  for (double value : {1.0, -2.5, 3.0, 4.0, 5.0}) table.AddIndexedReal(pk::kSgroupBracket, 1, value);
  EXPECT_EQ(table.Properties->Count(), 4);
  std::int32_t number = 0;
  double value = 0;
  int i = 1;
  ASSERT_TRUE(table.Properties->At(2).GetIndexedReal(i, number, value));
  EXPECT_EQ(value, -2.5);
  // Entries are written 4 wide but read from their last 3 columns: atom 1234 reads back as 234.
  const TMolProperty wide = TMolProperty::CreateIndexedInt(pk::kSgroupAtoms, 1, 1234);
  EXPECT_EQ(wide.FirstLine(), "M  SAL   1  11234");
  std::int32_t atom = 0;
  i = 0;
  ASSERT_TRUE(wide.GetIndexedInt(i, number, atom));
  EXPECT_EQ(atom, 234);
}

TEST(Properties, AtomListsReadBackWhateverTheirLength) {
  const TMolProperty list = TMolProperty::CreateAtomList(4, {"C", "N", "Cl"}, true);
  EXPECT_EQ(list.FirstLine(), "M  ALS   4  3 T C   N   Cl  ");
  std::int32_t atom = 0;
  bool exclude = false;
  std::vector<std::string> symbols;
  ASSERT_TRUE(list.GetAtomList(atom, exclude, symbols, true));
  EXPECT_EQ(atom, 4);
  EXPECT_TRUE(exclude);
  EXPECT_EQ(symbols, (std::vector<std::string>{"C ", "N ", "CL"}));
  symbols.clear();
  const std::vector<std::string> six{"C", "N", "O", "S", "P", "F"};
  ASSERT_TRUE(TMolProperty::CreateAtomList(1, six, false).GetAtomList(atom, exclude, symbols, false));
  EXPECT_EQ(symbols, six);
  // A count that the line does not hold fails.
  symbols.clear();
  EXPECT_FALSE(TMolProperty("M  ALS   1  3 F C   N   ").GetAtomList(atom, exclude, symbols, false));
  EXPECT_FALSE(TMolProperty("M  ALS   1  0 F ").GetAtomList(atom, exclude, symbols, false));
}

TEST(Properties, TheBlockEndsAtItsEndLineOrBeforeSDData) {
  auto block = ReadBlock("M  CHG  1   1   1\n\nM  END\nleft\n");
  EXPECT_EQ(block->Count(), 2);
  std::unique_ptr<TTextFile> file = TTextFile::OnText("M  CHG  1   1   1\n> <name>\n");
  TCTFLineReader reader;
  EXPECT_EQ(TPropertiesBlock::Read(*file, false, reader)->Count(), 1);
  std::string line;
  ASSERT_TRUE(reader.ReadCTFLine(*file, line));
  EXPECT_EQ(line, "> <name>");
  auto body = ReadBlock("M  V30 BEGIN CTAB\nM  V30 END CTAB\nM  END\n", true);
  EXPECT_EQ(body->Count(), 2);
}

TEST(Properties, AliasesSkipBlocksAndTheirFailures) {
  auto block = ReadBlock("A    2\nOMe\nS  SKP  2\nx\ny\nM  END\n");
  ASSERT_EQ(block->Count(), 3);
  EXPECT_EQ(block->At(1).LineCount(), 3);
  std::int32_t atom = 0;
  std::string text;
  block->FindAlias(2)->GetAlias(atom, text);
  EXPECT_EQ(text, "OMe");
  EXPECT_THROW(ReadBlock("S  SKP  3\nx\n"), EFail);
  MolfileSwitches().AliasLineRecovery = true;
  auto recovered = ReadBlock("A    1\nA    2\nEt\nM  END\n");
  EXPECT_EQ(recovered->Count(), 3);
}

}  // namespace
}  // namespace ventrolo
