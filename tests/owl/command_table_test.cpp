#include "owl/command_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace ventrolo::test {
namespace {

TEST(CommandTable, FindsSingleIdsAndRangesAndNothingBetween) {
  std::vector<CommandId> ran;
  TCommandTable table;
  table.Add(10, [&ran](CommandId id) { ran.push_back(id); });
  table.AddRange(20, 29, [&ran](CommandId id) { ran.push_back(id); });
  table.Add(0xFFFF, [&ran](CommandId id) { ran.push_back(id); });
  for (const CommandId id : {10, 20, 25, 29, 0xFFFF}) {
    const TCommandTable::Entry* entry = table.Find(id);
    ASSERT_NE(entry, nullptr) << id;
    entry->action(id);
  }
  for (const CommandId id : {0, 9, 11, 19, 30, 0xFFFE}) EXPECT_EQ(table.Find(id), nullptr) << id;
  EXPECT_EQ(ran, (std::vector<CommandId>{10, 20, 25, 29, 0xFFFF}));
}

TEST(CommandTable, ANewEntryTakesThePlaceOfThoseItOverlaps) {
  TCommandTable table;
  table.Add(5, {});
  table.AddRange(10, 19, {});
  table.Add(25, {});
  // A derived window answers one command of a range and a neighbour in its own way.
  table.AddRange(
      4, 12, {}, [](CommandId) { return false; }, [](CommandId) { return true; });
  EXPECT_EQ(table.Find(5)->first, 4);
  EXPECT_EQ(table.Find(15), nullptr) << "the old range went whole";
  EXPECT_TRUE(table.Find(12)->IsChecked(12));
  EXPECT_FALSE(table.Find(12)->IsEnabled(12));
  ASSERT_NE(table.Find(25), nullptr);
  EXPECT_TRUE(table.Find(25)->IsEnabled(25)) << "without a test a command can always act";
  EXPECT_FALSE(table.Find(25)->IsChecked(25));
  EXPECT_FALSE(table.Find(25)->HasState());
  table.Remove(8);
  EXPECT_EQ(table.Find(4), nullptr);
  std::vector<CommandId> firsts;
  table.ForEach([&firsts](const TCommandTable::Entry& entry) { firsts.push_back(entry.first); });
  EXPECT_EQ(firsts, std::vector<CommandId>{25});
}

}  // namespace
}  // namespace ventrolo::test
