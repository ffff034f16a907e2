#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/metafile_context.h"
#include "graphics/metafile_records.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

struct Record {
  std::uint16_t function = 0;
  std::vector<std::int16_t> words;
};

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

/// The records after the header, the closing one included; every size must fit the data.
std::vector<Record> Records(const std::vector<std::uint8_t>& bytes) {
  std::vector<Record> records;
  for (std::size_t at = wmf::kHeaderBytes; at < bytes.size();) {
    const std::uint32_t words = Le32(bytes, at);
    EXPECT_GE(words, 3u);
    EXPECT_LE(at + 2 * words, bytes.size());
    if (words < 3 || at + 2 * words > bytes.size()) break;
    Record record{static_cast<std::uint16_t>(bytes[at + 4] | bytes[at + 5] << 8), {}};
    for (std::size_t i = 6; i < 2 * words; i += 2)
      record.words.push_back(static_cast<std::int16_t>(bytes[at + i] | bytes[at + i + 1] << 8));
    records.push_back(record);
    at += 2 * words;
  }
  return records;
}

/// The functions of the records, without the set-up that every recording starts with.
std::vector<std::uint16_t> Functions(const std::vector<Record>& records) {
  std::vector<std::uint16_t> functions;
  for (const Record& r : records) {
    if (r.function != wmf::kSetBkMode && r.function != wmf::kSetTextAlign) functions.push_back(r.function);
  }
  return functions;
}

const TDevicePen kThin{TDevicePenStyle::Solid, 0, 0};
const TDevicePen kWide{TDevicePenStyle::InsideFrame, 8, 0xFF};

TEST(MetafileContext, HeaderCountsTheRecordsAndTheObjectSlots) {
  TMetafileContext dc(300);
  dc.SetPen(kThin);
  dc.SetBrush({});
  dc.Rectangle({10, 10, 90, 60});
  const std::vector<std::uint8_t> bytes = dc.Finish();
  ASSERT_EQ(bytes.size() % 2, 0u);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 1);
  EXPECT_EQ(bytes[2] | bytes[3] << 8, 9);
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 0x0300);
  EXPECT_EQ(Le32(bytes, 6), bytes.size() / 2);
  EXPECT_EQ(bytes[10] | bytes[11] << 8, 2);
  const std::vector<Record> records = Records(bytes);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().function, wmf::kEof);
  std::uint32_t largest = 0;
  for (const Record& r : records) largest = std::max<std::uint32_t>(largest, 3 + r.words.size());
  EXPECT_EQ(Le32(bytes, 12), largest);
  // Rectangles give their corners bottom, right, top, left.
  EXPECT_EQ(records[records.size() - 2].words, (std::vector<std::int16_t>{60, 90, 10, 10}));
  EXPECT_TRUE(dc.Finished());
  EXPECT_TRUE(dc.Finish().empty());
}

TEST(MetafileContext, ObjectsAreMadeOnceAndDeletedWhenNoStateHoldsThem) {
  TMetafileContext dc(300);
  dc.SetPen(kThin);
  dc.SetPen(kThin);
  dc.SetPen(kWide);
  dc.SaveState();
  dc.SetPen(kThin);
  dc.RestoreState();
  const std::vector<Record> records = Records(dc.Finish());
  using namespace wmf;
  EXPECT_EQ(Functions(records), (std::vector<std::uint16_t>{kCreatePenIndirect, kSelectObject, kCreatePenIndirect,
                                                            kSelectObject, kDeleteObject, kSaveDC, kCreatePenIndirect,
                                                            kSelectObject, kRestoreDC, kDeleteObject, kEof}));
  // Slot 0 is freed by the wide pen and taken again by the third pen, which goes with the restored state.
  std::vector<std::int16_t> slots;
  for (const Record& r : records) {
    if (r.function == kSelectObject || r.function == kDeleteObject) slots.push_back(r.words[0]);
  }
  EXPECT_EQ(slots, (std::vector<std::int16_t>{0, 1, 0, 0, 0}));
  // The wide pen: inside frame, 8 wide, red.
  EXPECT_EQ(records[4].words, (std::vector<std::int16_t>{6, 8, 0, 0xFF, 0}));
}

TEST(MetafileContext, RecordsCoordinatesAfterTheMappingAndNotesWhatDoesNotFit) {
  TMetafileContext dc(300);
  dc.SetMapping({{0, 0}, {1, 1}, {5, 0}, {2, 2}});
  dc.MoveTo({10, 20});
  dc.LineTo({30, 40});
  EXPECT_FALSE(dc.Overflowed());
  dc.LineTo({20000, 0});
  EXPECT_TRUE(dc.Overflowed());
  const std::vector<Record> records = Records(dc.Finish());
  const std::vector<std::uint16_t> functions = Functions(records);
  ASSERT_EQ(functions.size(), 4u);
  // y before x.
  EXPECT_EQ(records[2].words, (std::vector<std::int16_t>{40, 25}));
  EXPECT_EQ(records[3].words, (std::vector<std::int16_t>{80, 65}));
  EXPECT_EQ(records[4].words, (std::vector<std::int16_t>{0, 32767}));
}

TEST(MetafileContext, LongPolylinesGoInSeveralRecordsThatShareTheirEnds) {
  TMetafileContext dc(300);
  std::vector<TPoint> points;
  for (int i = 0; i < 40000; ++i) points.push_back({i % 1000, i / 1000});
  dc.Polyline(points);
  const std::vector<Record> records = Records(dc.Finish());
  std::vector<std::int16_t> counts;
  for (const Record& r : records) {
    if (r.function == wmf::kPolyline) counts.push_back(r.words[0]);
  }
  EXPECT_EQ(counts, (std::vector<std::int16_t>{32767, 7234}));
  EXPECT_FALSE(dc.Overflowed());
}

TEST(MetafileContext, TextCarriesItsFontAndAdvances) {
  ventrolo::test::Sandbox sandbox;
  TMetafileContext dc(300);
  TFontRequest request;
  request.Height = -42;
  request.Weight = kFontWeightBold;
  request.Face = "Times New Roman";
  dc.SetFont(TDeviceFont::Create(request));
  const int advances[] = {20, 21, 22};
  dc.DrawText({5, 7}, "abc", advances);
  const std::vector<Record> records = Records(dc.Finish());
  const auto font = std::find_if(records.begin(), records.end(),
                                 [](const Record& r) { return r.function == wmf::kCreateFontIndirect; });
  ASSERT_NE(font, records.end());
  EXPECT_EQ(font->words[0], -42);
  EXPECT_EQ(font->words[4], kFontWeightBold);
  std::string face;
  for (std::size_t i = 9; i < font->words.size(); ++i) {
    face += static_cast<char>(font->words[i] & 0xFF);
    face += static_cast<char>((font->words[i] >> 8) & 0xFF);
  }
  EXPECT_EQ(face.substr(0, face.find('\0')), "Times New Roman");
  const auto text =
      std::find_if(records.begin(), records.end(), [](const Record& r) { return r.function == wmf::kExtTextOut; });
  ASSERT_NE(text, records.end());
  // y, x, length, options, "abc" padded to two words, then the advances.
  EXPECT_EQ(text->words, (std::vector<std::int16_t>{7, 5, 3, 0, 'a' | 'b' << 8, 'c', 20, 21, 22}));
}

}  // namespace
}  // namespace ventrolo
