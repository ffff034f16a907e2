#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "spectra/twod/peak_processor.h"
#include "spectra/twod_view/d2_traces.h"
#include "spectra/twod_view/line_port.h"

namespace ventrolo::test {
namespace {

TD2SliceHandler TwoTraceSlice(float upper, float lower) {
  TD2SliceHandler slice(nullptr, D2TraceDirection::Top);
  slice.DataKind = TD2SliceHandler::kTwoTraceKind;
  slice.TwoTraces = true;
  slice.UpperExtent = upper;
  slice.LowerExtent = lower;
  slice.Trace1.emplace(std::vector<float>{1, 2, 3, 2, 1});
  slice.Trace2.emplace(std::vector<float>{-1, -2, -3, -2, -1});
  slice.RangeA1 = 3, slice.RangeB1 = 0, slice.RangeA2 = 0, slice.RangeB2 = -3;
  slice.SetPointCount(5);
  return slice;
}

int Highest(const std::vector<TPoint>& points) {
  int y = points.front().Y;
  for (const TPoint p : points) y = std::min(y, p.Y);
  return y;
}
int Lowest(const std::vector<TPoint>& points) {
  int y = points.front().Y;
  for (const TPoint p : points) y = std::max(y, p.Y);
  return y;
}

TEST(D2SliceTest, TwoTracesSplitTheStripByTheirExtentsOrInTheMiddleWithoutThem) {
  for (const auto& [upper, lower, split] : {std::tuple{30.0f, -10.0f, 75}, {0.0f, 0.0f, 50}}) {
    TD2SliceHandler slice = TwoTraceSlice(upper, lower);
    slice.SetRect({0, 0, 200, 100});
    ASSERT_TRUE(slice.DrawTrace1 && slice.DrawTrace2);
    // Trace 1 keeps a margin above and ends at the split; trace 2 starts at it.
    EXPECT_GE(Highest(slice.Points1), 0);
    EXPECT_LE(Lowest(slice.Points1), split);
    EXPECT_GE(Highest(slice.Points2), split);
    EXPECT_LE(Lowest(slice.Points2), 100);
  }
}

TEST(D2SliceTest, OneTraceTakesTheStripWithMarginsOnBothSides) {
  TD2SliceHandler slice = TwoTraceSlice(30, 5);  // all above zero
  slice.RangeB1 = 1;
  slice.SetRect({0, 0, 200, 100});
  EXPECT_TRUE(slice.DrawTrace1);
  EXPECT_FALSE(slice.DrawTrace2);
  // Range 1..3 widened by 0.2 x 3 on both sides over 100 units.
  EXPECT_NEAR(Highest(slice.Points1), 100 * 0.6 / 3.2, 1);
  EXPECT_NEAR(Lowest(slice.Points1), 100 * 2.6 / 3.2, 1);
  // Index 0 is at the right unless the axis runs reversed.
  EXPECT_EQ(slice.Points1.front().X, 200);
  EXPECT_EQ(slice.Points1.back().X, 0);
}

TEST(D2SliceTest, ACalculatedSpectrumGivesItsWindowExtentsAndTracesAndACopyKeepsThem) {
  TD2CalcParams params;
  params.Dims[0].Points = 5;
  params.Dims[1].Points = 3;
  const std::vector<float> cells(15, 1.0f);
  TD2CalcSpectrumEntry entry;
  entry.CalcData = CreateCalcSpectrumData(params, 3, 5, cells);
  entry.Window = {4.4f, 0, 0, 2};
  entry.EntryMinor1 = -10;
  entry.EntryMinor2 = 30;
  // Two traces along the first axis: the second slot when asked for the first, the third for the second.
  entry.AxisRecord1.Kind = TD2SliceHandler::kTwoTraceKind;
  entry.AxisRecord1.Traces[1] = std::make_shared<TD2MRealArray>(std::vector<float>{1, 2, 3, 2, 1});
  entry.AxisRecord1.Traces[2] = std::make_shared<TD2MRealArray>(std::vector<float>{-1, -2, -3, -2, -1});
  entry.AxisRecord1.Divisor = 2;
  entry.AxisRecord1.Accumulate = false;
  EXPECT_EQ(entry.AxisTrace(16, false), entry.AxisRecord1.Traces[2].get());
  EXPECT_EQ(entry.AxisTrace(32, true), nullptr);

  const TD2EntrySliceSource source(entry);
  TD2SliceHandler slice(&source, D2TraceDirection::Top);
  slice.SetPointCount(5);
  slice.SetRect({0, 0, 100, 100});
  EXPECT_EQ(slice.DataRect, (TRect{0, 0, 4, 2}));
  EXPECT_TRUE(slice.TwoTraces);
  EXPECT_EQ(slice.Divisor, 2);
  EXPECT_FALSE(slice.Accumulate);
  ASSERT_TRUE(slice.Trace2);
  EXPECT_EQ(slice.Trace2->Get(2), -3);
  EXPECT_TRUE(slice.DrawTrace1 && slice.DrawTrace2);
  // Split 75 units from the top by the extents 30 above and -10 below zero.
  EXPECT_LE(Lowest(slice.Points1), 75);
  EXPECT_GE(Highest(slice.Points2), 75);
  // A copy has no source but draws the same.
  TD2SliceHandler copy(slice);
  copy.SetRect({0, 0, 100, 100});
  EXPECT_EQ(copy.Points1, slice.Points1);
  EXPECT_EQ(copy.Points2, slice.Points2);
}

TEST(D2SliceTest, RangesDivideByADivisorOfZeroAsByOne) {
  TD2SliceHandler slice(nullptr, D2TraceDirection::Left);
  slice.Accumulate = false;
  slice.RawA1 = -4, slice.RawB1 = 8;
  slice.UpdateRanges();
  EXPECT_FLOAT_EQ(slice.RangeA1, -4);
  EXPECT_FLOAT_EQ(slice.RangeB1, 8);
  slice.Divisor = 2;
  slice.Accumulate = true;
  slice.RawA1 = -2, slice.RawB1 = 20;
  slice.UpdateRanges();
  EXPECT_FLOAT_EQ(slice.RangeA1, -4);
  EXPECT_FLOAT_EQ(slice.RangeB1, 10);
}

TEST(D2SliceTest, StoresWhatItDrawsWithAndLoadsWithoutSource) {
  TD2SliceHandler slice = TwoTraceSlice(30, -10);
  slice.DataRect = {1, 2, 40, 50};
  slice.Divisor = 3;
  slice.Accumulate = false;
  TMemStream stream;
  slice.Store(stream);
  stream.SeekTo(0);
  auto copy = TD2SliceHandler::Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.Remaining(), 0);
  EXPECT_EQ(copy->DataRect, slice.DataRect);
  EXPECT_FALSE(copy->Accumulate);
  ASSERT_TRUE(copy->Trace2);
  EXPECT_FLOAT_EQ(copy->Trace2->Get(2), -3);
  EXPECT_EQ(copy->Points1.size(), 5u);
  slice.SetRect({0, 0, 200, 100});
  copy->SetRect({0, 0, 200, 100});
  EXPECT_EQ(copy->Points2, slice.Points2);
  // A stored block without data keeps the accumulate switch on.
  const std::string bytes = stream.ToString();
  std::string older = bytes.substr(0, 1) + std::string("\x04\x00\x00\x00", 4) + bytes.substr(1 + 9);
  TMemStream in;
  in.Write(older.data(), older.size());
  in.SeekTo(0);
  EXPECT_TRUE(TD2SliceHandler::Load(in)->Accumulate);
  EXPECT_TRUE(in.IsOK());
}

TEST(D2ProjectionTest, NodesFollowTheStripAndSurviveStoring) {
  TD2Projection projection(D2TraceDirection::Left);
  EXPECT_FALSE(projection.HasNodes());
  projection.Nodes = std::make_unique<TD2NodeList>(std::vector<TD2TraceNode>{{0, 0}, {50, 50}, {100, 100}});
  projection.SetRect({10, 20, 110, 220});
  EXPECT_EQ(projection.Nodes->First()->PX, 13);
  EXPECT_EQ(projection.Nodes->GoTo(2)->PX, 107);
  EXPECT_EQ(projection.Nodes->GoTo(2)->PY, 220);
  TMemStream stream;
  projection.Store(stream);
  stream.SeekTo(0);
  auto copy = TD2Projection::Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(copy->Direction, D2TraceDirection::Left);
  ASSERT_TRUE(copy->HasNodes());
  EXPECT_EQ(copy->Nodes->Count(), 3);
  EXPECT_EQ(copy->Nodes->GoTo(2)->PY, 220);
  // A direction that is neither strip is refused.
  std::string bytes = stream.ToString();
  bytes[8] = 7;
  TMemStream in;
  in.Write(bytes.data(), bytes.size());
  in.SeekTo(0);
  TD2Projection::Load(in);
  EXPECT_FALSE(in.IsOK());
}

TEST(D2ProjectionTest, ATraceIsClippedTwoUnitsInsideItsStripAcrossTheTrace) {
  struct TCase {
    D2TraceDirection Direction;
    std::vector<TD2TraceNode> Nodes;
    std::pair<TPoint, TPoint> Drawn;
  };
  // The strip (10, 20, 110, 220); across the trace the nodes map 3 units in and are clipped 2 units in.
  const std::vector<TCase> cases{
      {D2TraceDirection::Left, {{-50, 50}, {100, 50}}, {{12, 120}, {107, 120}}},
      {D2TraceDirection::Top, {{50, -50}, {50, 100}}, {{60, 22}, {60, 217}}},
  };
  for (const TCase& c : cases) {
    TD2Projection projection(c.Direction);
    projection.Nodes = std::make_unique<TD2NodeList>(c.Nodes);
    projection.SetRect({10, 20, 110, 220});
    TLinePort port;
    projection.Paint(port);
    ASSERT_EQ(port.Lines.size(), 1u);
    EXPECT_EQ(port.Lines[0], c.Drawn);
  }
}

}  // namespace
}  // namespace ventrolo::test
