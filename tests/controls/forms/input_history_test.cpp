#include "controls/forms/input_history.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings_values.h"

namespace ventrolo {
namespace {

using Entries = std::vector<std::string>;

Entries Stored(std::string_view id) {
  Entries entries;
  TQORInputHistory::LoadList(id, entries);
  return entries;
}

TEST(InputHistory, AddMovesEqualEntryToTopIgnoringCase) {
  for (const char* text : {"y", "ABC", "x"}) TQORInputHistory::Add("Names", text);
  EXPECT_EQ(Stored("Names"), (Entries{"x", "ABC", "y"}));
  TQORInputHistory::Add("Names", "abc");
  EXPECT_EQ(Stored("Names"), (Entries{"abc", "x", "y"}));
  EXPECT_EQ(TQORInputHistory::GetLast("Names"), "abc");
}

TEST(InputHistory, KeepsTenAndIgnoresBlankTextsAndEmptyIds) {
  for (int i = 1; i <= 11; ++i) TQORInputHistory::Add("Ten", std::to_string(i));
  Entries stored = Stored("Ten");
  ASSERT_EQ(stored.size(), kMaxHistoryEntries);
  EXPECT_EQ(stored.front(), "11");
  EXPECT_EQ(stored.back(), "2");

  TQORInputHistory::Add("Ten", "  \t");
  TQORInputHistory::Add("", "lost");
  EXPECT_EQ(Stored("Ten").front(), "11");
  EXPECT_TRUE(Stored("").empty());
  EXPECT_EQ(TQORInputHistory::GetLast("Missing"), "");
}

TEST(InputHistory, LoadIntoAppendsOnlyNewEntries) {
  for (const char* text : {"c", "b", "a"}) TQORInputHistory::Add("Into", text);
  Entries target{"B", "z"};
  TQORInputHistory::LoadInto("Into", target);
  EXPECT_EQ(target, (Entries{"B", "z", "a", "c"}));
}

TEST(InputHistory, ForeignValueLeavesListAlone) {
  TMemStream stream;
  stream.WriteStr("nope");
  stream.SeekTo(0);
  ASSERT_TRUE(UserRegWriteStrings(kUserHistoryKey, "Foreign", stream));
  Entries list{"kept"};
  TQORInputHistory::LoadList("Foreign", list);
  EXPECT_EQ(list, (Entries{"kept"}));
  TQORInputHistory::Add("Foreign", "new");  // replaced whole
  EXPECT_EQ(Stored("Foreign"), (Entries{"new"}));
}

}  // namespace
}  // namespace ventrolo
