#include <gtest/gtest.h>

#include <cmath>

#include "base/mem_stream.h"
#include "base/write_marker.h"
#include "spectra/twod/calc_spectrum.h"
#include "spectra/twod/d2_units.h"

namespace ventrolo::test {
namespace {

TD2CalcParams ReadTagged(const std::string& entries) {
  TMemStream stream;
  stream.WriteByte(0x77);
  stream.Write(entries.data(), entries.size());
  stream.WriteByte(0);
  stream.SeekTo(0);
  TD2CalcParams params;
  params.Mode = 0xFFFF;
  ReadCalcParams(stream, params);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
  return params;
}

TEST(CalcParamsTest, TaggedEntriesAreReadOrSkippedByTheirLength) {
  const TD2CalcParams empty = ReadTagged({});
  EXPECT_EQ(empty.Mode, 0);
  EXPECT_EQ(empty.Level, -300.0f);

  // Tag 1 with 0x8001: bit 15 wins over bit 0. Tags 9, 19 and 40 are skipped whole. A Single of length 8
  // takes its first four bytes.
  const std::string entries = std::string("\x01\x02\x01\x80", 4) + std::string("\x09\x03xyz", 5) +
                              std::string("\x13\x01q", 3) + std::string("\x28\x02zz", 4) +
                              std::string("\x16\x08\x00\x00\x80\x3F\xFF\xFF\xFF\xFF", 10) +
                              std::string(
                                  "\x1A\x05\x30"
                                  "abcd",
                                  7) +
                              std::string("\x17\x02\xFE\xFF", 4);
  const TD2CalcParams read = ReadTagged(entries);
  EXPECT_EQ(read.Dims[0].Flags, 0x8000);
  EXPECT_EQ(read.Level, 1.0f);
  EXPECT_EQ(read.ShortText1, "abcd");
  EXPECT_EQ(read.Number, -2);
  EXPECT_EQ(read.Dims[1].DimByte, 0);

  TD2CalcParams full;
  full.Mode = 0x0408;
  full.Text8 = std::string(300, 'x');
  full.ShortText2 = "short";
  full.Dims[1] = {0x0004, 7, 512, 4000, 400, 6.5f, 1.5f, 2.5f, 9, -3};
  TMemStream stream;
  WriteCalcParams(stream, full);
  stream.SeekTo(0);
  TD2CalcParams back;
  ReadCalcParams(stream, back);
  EXPECT_EQ(back.Text8, std::string(254, 'x'));
  EXPECT_EQ(back.ShortText2, "short");
  EXPECT_EQ(back.Dims[1].Frequency, 400);
  EXPECT_EQ(back.Dims[1].Centre, 6.5f);
  EXPECT_EQ(back.Dims[1].DimData, -3);
  EXPECT_EQ(back.Mode, 0x0408);
}

TEST(CalcParamsTest, RangesOfADimensionInEachUnit) {
  TD2CalcParams params;
  params.TimeEnd = 12;
  params.Dims[0] = {0x8000, 0, 256, 1000, 500, 250, 3, 0, 0, 0};
  params.Dims[1] = {0, 0, 1024, 3000, 0, 1500, 8, 0, 0, 0};
  EXPECT_EQ(DimRange(params, kUnitPpmOrTime, 1), (TRange{0, 12}));
  EXPECT_EQ(DimRange(params, kUnitPpm, 1), (TRange{-0.5f, 1.5f}));
  EXPECT_EQ(DimRange(params, kUnitPoints, 2), (TRange{0, 1023}));
  EXPECT_EQ(DimRange(params, kUnitSeconds, 2), (TRange{0, 8}));
  // No frequency: the range stays in Hz instead of dividing by zero.
  EXPECT_EQ(DimRange(params, kUnitPpmOrTime, 2), (TRange{0, 3000}));
  // The first axis shows dimension 2 and runs from its upper end.
  EXPECT_EQ(FirstAxisRange(params, kUnitHz), (TRange{3000, 0}));
  const TRRect all = MapRectToUnits(params, kUnitHz, kUnitHz, PointRect(params));
  EXPECT_FLOAT_EQ(all.Left, 3000);
  EXPECT_FLOAT_EQ(all.Right, 0);
  // A time-domain second axis runs from its upper end down.
  EXPECT_FLOAT_EQ(all.Top, 750);
  EXPECT_FLOAT_EQ(all.Bottom, -250);
  // Points take the mapping of the rectangle they are given; a part of the data maps as the whole does.
  const auto [corner, opposite] =
      MapPointsToUnits(params, kUnitHz, kUnitHz, {{1023, 0}, {0, 255}}, TRRect{100, 10, 400, 200});
  EXPECT_FLOAT_EQ(corner.X, 3000);
  EXPECT_FLOAT_EQ(corner.Y, 750);
  EXPECT_FLOAT_EQ(opposite.X, 0);
  EXPECT_FLOAT_EQ(opposite.Y, -250);
  const TRPoint middle = MapPointToUnits(params, kUnitPoints, kUnitHz, {511.5f, 127.5f}, PointRect(params));
  EXPECT_FLOAT_EQ(middle.X, 511.5f);
  EXPECT_FLOAT_EQ(middle.Y, 250);
}

TEST(CalcDataTest, KindsAndTheDerivedMatrices) {
  TD2CalcParams params;
  params.Mode = 0x80FF;
  const std::vector<float> cells = {3, 0, -4, 1};
  auto data = CreateCalcSpectrumData(params, 2, 2, cells);
  EXPECT_TRUE(data->Unprocessed);
  data->SetKind(300);
  EXPECT_EQ(data->Params.Mode, 0x80FF);
  TD2ProcessedData& holder = data->ProcessedHolder();
  holder.RI().SetMatrixSize(2, 2);
  holder.RI().SetValue(0, 0, 4);
  holder.RI().SetValue(1, 0, 3);
  data->SetKind(512);
  EXPECT_FALSE(data->Unprocessed);
  EXPECT_EQ(data->GetKind(), 512);
  TD2AnalysisMatrix& magnitude = data->CurrentMatrix();
  EXPECT_FLOAT_EQ(magnitude.GetValue(0, 0), 5);
  EXPECT_FLOAT_EQ(magnitude.GetValue(1, 0), 5);
  data->SetKind(1024);
  EXPECT_FLOAT_EQ(data->CurrentMatrix().GetValue(1, 0), 25);
  EXPECT_EQ(KindIndex(0), 7);
  EXPECT_EQ(KindIndex(300), 7);
}

TEST(CalcDataTest, StoredDataSetsLoadOnFirstUse) {
  TD2CalcParams params;
  params.Dims[0].Flags = TD2DimParams::kFlagBit0;
  const std::vector<float> cells = {1, 2, 3, 4, 5, 6};
  auto data = CreateCalcSpectrumData(params, 3, 2, cells);
  auto stored = std::make_unique<TMemStream>();
  data->Store(*stored);

  TD2CalcSpectrumData read;
  read.Params = params;
  read.PendingStream = std::move(stored);
  EXPECT_NEAR(read.RawMatrix().GetValue(2, 1), 6, 6 / 16382.0);
  EXPECT_EQ(read.LoadStatus(), 0);
  EXPECT_EQ(read.Version, TD2CalcSpectrumData::kVersionNew);
  EXPECT_EQ(read.Params.Dims[0].Flags, TD2DimParams::kFlagBit0);

  // The older version: an empty second block, and bit 0 brings the reversed flag.
  auto older = std::make_unique<TMemStream>();
  {
    TWriteMarker marker(*older);
    marker.BeginBlock();
    marker.BeginBlock();
    marker.EndBlock();
    older->WriteByte(TD2CalcSpectrumData::kKindWithoutData);
    older->WriteBool(true);
    TD2ProcessedMatrix temporary;
    temporary.SetMatrixSize(1, 1);
    temporary.SetValue(0, 0, 2);
    temporary.Store(D2MatrixForm::Raw, *older);
    marker.EndBlock();
  }
  TD2CalcSpectrumData old;
  old.Params = params;
  old.PendingStream = std::move(older);
  EXPECT_EQ(old.RawMatrix().GetValue(0, 0), 2);
  EXPECT_EQ(old.Version, TD2CalcSpectrumData::kVersionOld);
  EXPECT_EQ(old.Params.Dims[0].Flags, TD2DimParams::kFlagBit0 | TD2DimParams::kFlagReversed);
}

TEST(UnitsTest, TrimmedNumbersAndCaptions) {
  EXPECT_EQ(FormatTrimmedReal(2, 2.5f), "2.5");
  EXPECT_EQ(FormatTrimmedReal(2, 3.0f), "3");
  EXPECT_EQ(FormatTrimmedReal(3, 10.0f), "10");
  EXPECT_EQ(FormatTrimmedReal(1, 0.04f), "0");
  EXPECT_EQ(FormatTrimmedReal(0, 120.0f), "120");
  EXPECT_EQ(UnitDecimals(200), UnitDecimals(kD2Units[0].Code));
  EXPECT_EQ(AxisCaption(kUnitPpm, kDomainFrequency, true, false, true, true), "F2 [ppm]");
  EXPECT_EQ(AxisCaption(kUnitPpm, kDomainFrequency, true, true, true, false), "F1");
  EXPECT_EQ(AxisCaption(kUnitSeconds, kDomainTime, false, false, false, true), "s");
  EXPECT_EQ(AxisCaption(kUnitMinutes, kDomainThird, true, false, false, false), "");
  EXPECT_EQ(AxisCaption(kUnitSeconds, kDomainTime, true, true, true, true), "t2 [s]");
  EXPECT_EQ(AxisCaption(kUnitMinutes, kDomainThird, false, false, true, false), "tR");
  EXPECT_TRUE(SegmentBoxMeetsRect({5, -10}, {5, 40}, {0, 0, 10, 10}));
  EXPECT_FALSE(SegmentBoxMeetsRect({20, -10}, {20, 40}, {0, 0, 10, 10}));
  // The right and bottom edges lie outside, as for every integer rectangle.
  EXPECT_FALSE(SegmentBoxMeetsRect({10, 10}, {12, 12}, {0, 0, 10, 10}));
}

TEST(UnitsTest, ClipKeepsInsideSegmentsAndCutsCrossingOnesNearestTheFirstPointFirst) {
  const TRRect box{10, 0, 0, 10};  // given with its corners out of order
  struct Case {
    TRPoint a, b;
    bool visible;
    TRPoint p1, p2;
  };
  const Case cases[] = {
      {{2, 2}, {8, 8}, true, {2, 2}, {8, 8}},           // inside: unchanged
      {{-5, 5}, {15, 5}, true, {0, 5}, {10, 5}},        // across, left to right
      {{15, 5}, {-5, 5}, true, {10, 5}, {0, 5}},        // across, right to left: the nearer crossing first
      {{5, 5}, {5, 20}, true, {5, 5}, {5, 10}},         // from inside out
      {{5, -20}, {5, 5}, true, {5, 0}, {5, 5}},         // from outside in
      {{-5, -5}, {-1, 20}, false, {-5, -5}, {-1, 20}},  // outside, crossing no edge: unchanged
      {{-5, 15}, {5, 5}, true, {0, 10}, {5, 5}},        // through the corner
      {{-5, 5}, {5, 15}, true, {0, 10}, {0, 10}},       // touching a corner only: that one point
  };
  for (const Case& c : cases) {
    TRPoint p1 = c.a, p2 = c.b;
    EXPECT_EQ(ClipRSegmentToRRect(box, p1, p2), c.visible) << c.a.X << "," << c.a.Y;
    EXPECT_EQ(p1, c.p1) << c.a.X << "," << c.a.Y;
    EXPECT_EQ(p2, c.p2) << c.a.X << "," << c.a.Y;
    // The integer form agrees wherever the segment is seen.
    TPoint q1{static_cast<int>(c.a.X), static_cast<int>(c.a.Y)}, q2{static_cast<int>(c.b.X), static_cast<int>(c.b.Y)};
    if (c.visible && ClipSegmentToRect({0, 0, 10, 10}, q1, q2)) {
      EXPECT_EQ(q1, (TPoint{static_cast<int>(c.p1.X), static_cast<int>(c.p1.Y)}));
      EXPECT_EQ(q2, (TPoint{static_cast<int>(c.p2.X), static_cast<int>(c.p2.Y)}));
    }
  }
}

}  // namespace
}  // namespace ventrolo::test
