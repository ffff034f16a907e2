#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ports/port/line_procs.h"
#include "ports/port/list_port.h"
#include "ports/port/shaded_fills.h"
#include "recording_device.h"

namespace ventrolo {
namespace {

TEST(LineProcs, PolylinesGoInRunsThatShareTheirJoiningPoints) {
  test::TRecordingDevice device;
  TDeviceRecord record{.DC = &device};
  std::vector<TPoint> points;
  for (int i = 0; i < 129; ++i) points.push_back({i, i % 2});
  PlainPolylineProc(record, {}, points);
  ASSERT_EQ(device.Calls.size(), 2u);
  EXPECT_EQ(device.Calls[0].Points.size(), 128u);
  EXPECT_EQ(device.Calls[1].Points.size(), 2u);
  EXPECT_EQ(device.Calls[1].Points[0], (TPoint{127, 1}));
}

TEST(LineProcs, PrinterLinesGoSegmentBySegmentAndLeaveThePosition) {
  test::TRecordingDevice device;
  device.MoveTo({7, 7});
  device.Calls.clear();
  TDeviceRecord record{.DC = &device};
  const std::array<TPoint, 3> points = {TPoint{0, 0}, {5, 0}, {5, 5}};
  PrinterPolylineProc(record, {}, points);
  EXPECT_EQ(device.Names(), (std::vector<std::string>{"MoveTo", "LineTo", "LineTo", "MoveTo"}));
  EXPECT_EQ(device.CurrentPosition(), (TPoint{7, 7}));
}

// The dash pattern, walked along x: a pen of width 1 has the unit 2, so dashes of 6 steps and gaps of 4.
TEST(LineProcs, DashesOfAThinWidePenAreSixStepsWithGapsOfFour) {
  test::TRecordingDevice device;
  TDeviceRecord record{.DC = &device};
  const std::array<TPoint, 2> points = {TPoint{0, 0}, {30, 0}};
  DashLineProc(record, {1, kPenDash, 0}, points);
  std::vector<std::pair<std::string, int>> moves;
  for (const auto& call : device.Calls) moves.push_back({call.Name, call.Points[0].X});
  const std::vector<std::pair<std::string, int>> expected = {{"MoveTo", 0},  {"LineTo", 5},  {"MoveTo", 9},
                                                             {"LineTo", 15}, {"MoveTo", 19}, {"LineTo", 25},
                                                             {"MoveTo", 29}, {"LineTo", 30}};
  EXPECT_EQ(moves, expected);
}

TEST(LineProcs, ADashGoesOnRoundACorner) {
  test::TRecordingDevice device;
  TDeviceRecord record{.DC = &device};
  const std::array<TPoint, 3> points = {TPoint{0, 0}, {3, 0}, {3, 20}};
  DashLineProc(record, {1, kPenDash, 0}, points);
  ASSERT_GE(device.Calls.size(), 3u);
  EXPECT_EQ(device.Calls[1].Name, "LineTo");
  EXPECT_EQ(device.Calls[1].Points[0], (TPoint{3, 0}));  // the corner itself
  // The next segment starts inside the dash, so it draws on from the corner.
  EXPECT_EQ(device.Calls[2].Name, "LineTo");
  EXPECT_EQ(device.Calls[2].Points[0], (TPoint{3, 0}));
  EXPECT_EQ(device.Calls[3].Points[0], (TPoint{3, 1}));
}

TEST(ShadedFills, ShadingChannels) {
  std::int32_t r = 255, g = 0, b = 0;
  EXPECT_EQ(ShadeRGB(r, g, b, 128), 64);
  EXPECT_EQ(MakeRGB(r, g, b), RGBColor(255, 255, 255));
  r = 10, g = 20, b = 30;
  EXPECT_EQ(ShadeRGB(r, g, b, 0), 0);
  r = 100, g = 100, b = 100;
  EXPECT_EQ(ShadeRGB(r, g, b, -500), 64);
  EXPECT_EQ(MakeRGB(r, g, b), 0u);
  TColor grey = RGBColor(128, 128, 128);
  HalfShadeColor(grey, -128);
  EXPECT_EQ(grey, RGBColor(64, 64, 64));
  EXPECT_EQ(DeviceShadedFill(8), nullptr);
}

TEST(ListPort, RecordsOutlinesAndReplaysThemWithTheirOwnPens) {
  TListPort recorder;
  recorder.Pen().SetSolid(0, RGBColor(0, 0, 255));
  recorder.FrameRect(0, 0, 10, 10);
  recorder.TextOut(0, 0, "not recorded");
  const std::array<TPoint, 3> triangle = {TPoint{0, 0}, {5, 0}, {0, 5}};
  recorder.Polygon(triangle);
  EXPECT_EQ(recorder.Count(), 5u);

  TListPort replay;
  replay.Pen().SetSolid(0, RGBColor(255, 0, 0));
  recorder.DrawAll(replay);
  EXPECT_EQ(replay.Count(), 5u);
  EXPECT_EQ(replay.At(0).PenInfo.Color, RGBColor(0, 0, 255));
  EXPECT_EQ(replay.Pen().Info().Color, RGBColor(255, 0, 0));
  EXPECT_EQ(dynamic_cast<const TStdPolyline&>(replay.At(4)).Points.size(), 3u);

  for (int i = 0; i < 1; ++i) recorder.Line(i, i, i, i);
  recorder.DeleteRange(2, 4);
  EXPECT_EQ(recorder.Count(), 3u);
  EXPECT_EQ(dynamic_cast<const TStdGraphShape&>(recorder.At(2)).Kind, TStdGraphShape::TKind::Line);
}

}  // namespace
}  // namespace ventrolo
