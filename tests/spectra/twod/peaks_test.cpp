#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "spectra/twod/d2_units.h"
#include "spectra/twod/grid.h"
#include "spectra/twod/peaks.h"
#include "spectra/twod/real_peaks.h"
#include "spectra/twod/stream_forms.h"
#include "support/stored_bytes.h"

namespace ventrolo::test {
namespace {

template <typename T>
void ReadBack(T& object, T& into) {
  TMemStream stream;
  object.Store(stream);
  stream.SeekTo(0);
  into.Load(stream);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
}

std::unique_ptr<TD2ExtPeakInfo> IntegerPeak(std::int32_t x, std::int32_t y, bool integral) {
  auto peak = std::make_unique<TD2ExtPeakInfo>();
  peak->X = x;
  peak->Y = y;
  peak->XValue = 1.5f;
  peak->YValue = 7.25f;
  peak->Intensity = -5;
  if (integral) {
    peak->Integral = std::make_unique<TD2IntInfo>();
    peak->Integral->ValueB = 3;
    peak->Integral->Region.AddXY(1, 2);
    peak->Integral->Region.AddXY(4, 2);
  }
  return peak;
}

TEST(PeakListTest, OrderTransposeAndTheOlderListConverted) {
  TD2PeaksList older;
  older.Insert(IntegerPeak(5, 3, true));
  older.Insert(IntegerPeak(5, 7, false));
  older.Insert(IntegerPeak(6, 0, false));
  EXPECT_EQ(older.At(0)->X, 6);
  EXPECT_EQ(older.At(1)->Y, 7);
  older.Transpose();
  const TD2ExtPeakInfo* integrated = older.At(2);
  EXPECT_EQ(integrated->X, 5);
  EXPECT_EQ(integrated->Integral->Region.At(1)->X, 2);

  // A list of the older writer: its peaks only in the integer list.
  TD2RealPeaksList fromOlder;
  fromOlder.IntPeaks.Insert(IntegerPeak(5, 3, true));
  TD2RealPeaksList read;
  ReadBack(fromOlder, read);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_TRUE(read.IntPeaks.IsEmpty());
  const TD2ExtRealPeakInfo& peak = *read.At(0);
  EXPECT_EQ(peak.X, 5);
  EXPECT_EQ(peak.AnchorY, 3);
  EXPECT_EQ(peak.Tag, 0);
  EXPECT_TRUE(peak.PeakId.IsNull());
  EXPECT_EQ(peak.Integral->Region.Bounds, (TRRect{1, 2, 4, 2}));
  EXPECT_EQ(read.GetMaxIntensity(), 5);
}

TEST(PeakListTest, RealPeaksKeepNamesIdsIntegralsAndTheCachedMaximum) {
  TD2RealPeaksList list;
  auto peak = std::make_unique<TD2ExtRealPeakInfo>();
  peak->X = 10;
  peak->Y = 4;
  peak->AnchorX = 11;
  peak->Name = "H7";
  peak->PeakId = sys::NewGUID();
  peak->Tag = 9;
  peak->Integral = std::make_unique<TD2RealIntInfo>();
  peak->Integral->ValueB2 = 0.5f;
  peak->Integral->Region.AddVertex(0, 0);
  peak->Integral->Region.AddVertex(3, 1);
  const sys::TGUID id = peak->PeakId;
  list.Insert(std::move(peak));
  auto second = std::make_unique<TD2ExtRealPeakInfo>();
  second->X = 12;
  second->Y = 1;
  list.Insert(std::move(second));
  EXPECT_EQ(list.At(0)->X, 12);
  list.SetMaxIntensity(40);
  list.SetDataRect({5, 9, 1, 2});
  TD2RealPeaksList read;
  ReadBack(list, read);
  ASSERT_EQ(read.Count(), 2);
  const TD2ExtRealPeakInfo& named = *read.At(1);
  EXPECT_EQ(named.Name, "H7");
  EXPECT_EQ(named.PeakId, id);
  EXPECT_EQ(named.Tag, 9);
  EXPECT_EQ(named.AnchorX, 11);
  EXPECT_EQ(named.Integral->ValueB2, 0.5f);
  EXPECT_EQ(read.GetMaxIntensity(), 40);
  EXPECT_EQ(read.DataRect, (TRect{1, 2, 5, 9}));
  EXPECT_EQ(Stored(read), Stored(list));
}

TEST(PeakListTest, PeakTexts) {
  TD2ExtRealPeakInfo peak;
  peak.Intensity = 12.5f;
  peak.XValue = 7.123f;
  peak.YValue = 120.5f;
  EXPECT_EQ(peak.FormatPeakText({}), "");
  EXPECT_EQ(peak.FormatPeakText({.ShowIntensity = true}), "12.5");
  peak.Name = "C3";
  EXPECT_EQ(peak.FormatPeakText({}), "C3");
  // ppm on both axes: the factors have no effect.
  EXPECT_EQ(peak.FormatPeakText({.UnitA = kUnitPpm,
                                 .UnitB = kUnitPpm,
                                 .ShowFirst = true,
                                 .ShowSecond = true,
                                 .FactorB = 1000,
                                 .FactorA = 1000}),
            "C3(120.5, 7.12)");
  // Swapped, the first position is the first axis's; minutes drop the first factor as ppm do.
  peak.Name.clear();
  struct TCase {
    TPeakTextOptions Options;
    std::string Text;
  };
  const std::vector<TCase> cases{
      {{.UnitA = kUnitHz, .UnitB = kUnitHz, .ShowFirst = true, .FactorB = 2, .FactorA = 10}, "241"},
      {{.UnitA = kUnitHz, .UnitB = kUnitHz, .ShowFirst = true, .Swapped = true, .FactorB = 2, .FactorA = 10}, "71.2"},
      {{.UnitA = kUnitMinutes, .UnitB = kUnitHz, .ShowSecond = true, .FactorA = 10}, "7.12"},
      {{.ShowIntensity = true, .IntensityFactor = 0.5f}, "6.25"}};
  for (const TCase& c : cases) EXPECT_EQ(peak.FormatPeakText(c.Options), c.Text) << c.Text;
}

TEST(PeakListTest, APeakStoredWithoutItsAnchorIsAnchoredAtItsPosition) {
  TMemStream stream;
  stream.WriteLong(4);  // an empty anchor block
  for (const float value : {3.5f, 8.0f, 1.0f, 2.0f, 9.0f}) stream.WriteSingle(value);
  stream.SeekTo(0);
  TD2RealPeakInfo peak;
  peak.AnchorX = peak.AnchorY = -1;
  peak.Load(stream);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(peak.AnchorX, 3.5f);
  EXPECT_EQ(peak.AnchorY, 8.0f);
  EXPECT_EQ(peak.Intensity, 9.0f);
}

TEST(PeakListTest, RangeAreasCopyTheirListsAndGuidListsLeaveOutTheNilIdentifier) {
  TD2PPArea area;
  auto ranges = std::make_unique<TD2RangesColl>();
  ranges->Insert(std::make_unique<TD2PPRange>(TD2PPRange{1.5f, 2.5f, 7}));
  area.SetRanges(1, std::move(ranges));
  area.SetRanges(2, nullptr);
  const TD2PPArea copy(area);
  ASSERT_NE(copy.GetRanges(1), nullptr);
  EXPECT_NE(copy.GetRanges(1), area.GetRanges(1));
  EXPECT_EQ(copy.GetRanges(1)->GetRange(0)->To, 2.5f);
  EXPECT_EQ(copy.GetRanges(2), nullptr);
  EXPECT_EQ(copy.AxisRanges(true), copy.GetRanges(1));
  EXPECT_EQ(copy.OtherAxisRanges(true), nullptr);

  // Written as a count and 16 bytes each; the nil identifier and a repeated one are left out on reading.
  std::array<std::uint8_t, sys::TGUID::kStoredSize> bytes{};
  bytes[0] = 0x42;
  const sys::TGUID some = sys::TGUID::FromBytes(bytes);
  TMemStream stream;
  stream.WriteDWord(3);
  for (const sys::TGUID& guid : {some, sys::TGUID{}, some}) {
    const auto raw = guid.ToBytes();
    stream.Write(raw.data(), raw.size());
  }
  stream.SeekTo(0);
  TGUIDsCollection read;
  ReadGUIDList(stream, &read);
  ASSERT_TRUE(stream.IsOK());
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(*read.At(0), some);
  TMemStream again;
  WriteGUIDList(again, &read);
  EXPECT_EQ(again.GetSize(), 4 + 16);
  again.SeekTo(0);
  SkipGUIDList(again);
  EXPECT_TRUE(again.AtEnd());
}

TEST(GridTest, LinesRoundToTenthsAndOlderGridsComeFromPositions) {
  TD2Grid grid;
  grid.Lines[0].AddPlainLine(true, 0xFF, 1.24f, 2);
  grid.Lines[0].AddLine(true, false, 1.16f, 0, 0);
  ASSERT_EQ(grid.Lines[0].Count(), 1);
  EXPECT_TRUE(grid.Lines[0].At(0)->LineFlag);
  EXPECT_FALSE(grid.Lines[0].At(0)->HasColor);
  // 1.25 rounds to 1.2 (halves to even), 1.35 to 1.4.
  grid.Lines[0].AddPlainLine(false, 0, 1.25f, 0);
  EXPECT_EQ(grid.Lines[0].Count(), 1);
  grid.Lines[0].AddPlainLine(true, 0x00FF00, 1.35f, 0);
  grid.Lines[0].AddPlainLine(false, 0, -3, 0);
  ASSERT_EQ(grid.Lines[0].Count(), 3);
  grid.Lines[1].AddPlainLine(false, 0, 8, 0);

  TD2Grid read;
  ReadBack(grid, read);
  EXPECT_EQ(Stored(read), Stored(grid));
  EXPECT_EQ(read.Lines[0].At(2)->Color, 0x00FF00u);

  // Only the positions: plain lines without colour.
  TMemStream older;
  WriteEmptyBlock(older);
  for (const TD2Gridlines& lines : grid.Lines) {
    TD2SortedMRealCollection positions;
    for (const TD2Gridline* line : lines) positions.AddValue(line->Position);
    positions.Store(older);
  }
  older.SeekTo(0);
  TD2Grid fromPositions;
  fromPositions.Load(older);
  ASSERT_EQ(fromPositions.Lines[0].Count(), 3);
  EXPECT_FALSE(fromPositions.Lines[0].At(2)->HasColor);
  EXPECT_FALSE(fromPositions.Lines[0].At(0)->LineFlag);
  EXPECT_EQ(fromPositions.Lines[1].Count(), 1);
}

}  // namespace
}  // namespace ventrolo::test
