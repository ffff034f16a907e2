#include <gtest/gtest.h>

#include "controls/toolbar/toolbar_description.h"
#include "system/resources.h"

namespace ventrolo::test {
namespace {

TEST(ToolbarDescription, RecordsRoundTripWithTheirKinds) {
  const std::vector<TToolRecord> records = {{0, 0xFFF6, ""}, {12, 101, "New"},   {5, 2301, ""},
                                            {6, 2302, ""},   {300, 310, "Grid"}, {1500, 402, "Bond"}};
  const std::string data = WriteToolRecords(records);
  EXPECT_EQ(data.size(), 4u + (4 + 4) + 4 + 4 + (4 + 5) + (4 + 5) + 2);
  const std::vector<TToolRecord> back = ReadToolRecords(data);
  ASSERT_EQ(back.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(back[i].Kind, records[i].Kind);
    EXPECT_EQ(back[i].Id, records[i].Id);
    EXPECT_EQ(back[i].Hint, records[i].Hint);
  }
  EXPECT_EQ(static_cast<std::int16_t>(back[0].Id), -10);
  EXPECT_EQ(KindOfRecord(0), TToolRecordKind::Spacer);
  EXPECT_EQ(KindOfRecord(5), TToolRecordKind::DropDown);
  EXPECT_EQ(KindOfRecord(6), TToolRecordKind::RememberedDropDown);
  EXPECT_EQ(KindOfRecord(199), TToolRecordKind::Button);
  EXPECT_EQ(KindOfRecord(200), TToolRecordKind::CheckButton);
  EXPECT_EQ(KindOfRecord(900), TToolRecordKind::CheckButton);
  EXPECT_EQ(KindOfRecord(901), TToolRecordKind::GroupButton);
}

TEST(ToolbarDescription, EndsAtTheMarkOrWhereARecordIsCutShort) {
  EXPECT_TRUE(ReadToolRecords(WriteToolRecords({})).empty());
  EXPECT_TRUE(ReadToolRecords(std::string("\xFF\xFF\x0C\x00\x65\x00New\0", 11)).empty());
  const std::string whole = WriteToolRecords({{12, 101, "New"}, {13, 102, "Open"}});
  // Without the end mark the byte count ends the list.
  EXPECT_EQ(ReadToolRecords(whole.substr(0, whole.size() - 2)).size(), 2u);
  // A hint whose zero is missing, and a head cut in half, end the list after the records before them.
  EXPECT_EQ(ReadToolRecords(whole.substr(0, 8 + 6)).size(), 1u);
  EXPECT_EQ(ReadToolRecords(whole.substr(0, 8 + 3)).size(), 1u);
  EXPECT_TRUE(ReadToolRecords("").empty());
}

TEST(ToolbarDescription, GroupsComeFromTheKind) {
  const std::pair<std::uint16_t, std::uint16_t> cases[] = {{901, 1},  {1000, 1}, {1001, 2},   {1500, 2},
                                                           {2000, 2}, {2001, 3}, {32767, 33}, {32768, 0}};
  for (const auto& [kind, group] : cases) EXPECT_EQ(GroupOfKind(kind), group) << kind;
}

TEST(ToolbarDescription, TheProgramsBarsAreEmbedded) {
  const std::optional<std::string_view> main = sys::FindResource(kToolbarResourceType, "MAINBAR");
  ASSERT_TRUE(main);
  const std::vector<TToolRecord> records = ReadToolRecords(*main);
  ASSERT_FALSE(records.empty());
  for (const TToolRecord& record : records) {
    if (!RecordHasText(record.Kind)) continue;
    EXPECT_FALSE(record.Hint.empty());
    EXPECT_TRUE(sys::FindResource(kToolBitmapResourceType, record.Kind)) << "no picture for kind " << record.Kind;
  }
  EXPECT_TRUE(sys::FindResource(kToolBitmapResourceType, 300 + kCheckedBitmapOffset));
  EXPECT_TRUE(sys::FindResource(kToolbarResourceType, 2301));
}

}  // namespace
}  // namespace ventrolo::test
