#include "spectra/curve_markers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

#include "base/numbers.h"
#include "metrics_port.h"
#include "spectra/oned/sp_curve.h"
#include "spectra/register_spectra.h"
#include "spectra/view_frame.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

class CurveMarkersTest : public ::testing::Test {
 protected:
  CurveMarkersTest() { RegisterSpectra(); }
  ~CurveMarkersTest() override { FreeSpectra(); }

  Sandbox sandbox_;
};

/// A curve over the world frame laid out on a plot of the frame's own size, so that nodes are pixels.
std::unique_ptr<TBaseSpectrum> Curve(std::uint32_t mode, std::initializer_list<std::array<float, 3>> nodes) {
  auto curve = std::make_unique<TBaseSpectrum>();
  curve->DrawMode = mode;
  curve->Nodes = std::make_unique<TSpVisNodesColl>();
  for (const auto& [x, y, flags] : nodes) curve->Nodes->AddNode(x, y, static_cast<std::uint8_t>(flags));
  curve->Layout(kViewFrame);
  return curve;
}

TEST_F(CurveMarkersTest, CurvesDrawTheirPiecesAndMarkersInsideThePlot) {
  const float l = kViewFrame.Left, t = kViewFrame.Top, r = kViewFrame.Right, b = kViewFrame.Bottom;
  const float mx = (l + r) / 2, my = (t + b) / 2;
  // Out of the plot and back: two pieces, each ending on the border.
  auto out = Curve(kCurvePolyline, {{l, my, 0}, {mx, t - 10, 0}, {r, my, 0}});
  ASSERT_EQ(out->Segments.size(), 2u);
  EXPECT_EQ(out->Segments[0].back().Y, RoundSingleClamped(t));
  EXPECT_EQ(out->Segments[1].front().Y, RoundSingleClamped(t));
  // A break flag splits a line that stays inside; a line wholly outside has no pieces.
  EXPECT_EQ(Curve(kCurvePolyline, {{l, my, 0}, {mx, my, 0}, {r, my, kNodeBreak}})->Segments.size(), 1u);
  EXPECT_EQ(Curve(kCurvePolyline, {{l, my, 0}, {mx, my, 0}, {r, my, kNodeBreak}, {r, b, 0}})->Segments.size(), 2u);
  EXPECT_TRUE(Curve(kCurvePolyline, {{l, t - 20, 0}, {r, t - 10, 0}})->Segments.empty());

  // Markers: the line first with bit 0x02, then one marker for each distinct point inside, the right and
  // bottom edges outside; the drawer is the one registered under the mode without its low bits.
  const TRect plot = RRectToRect(kViewFrame);
  for (const std::uint32_t mode :
       {std::uint32_t{kMarkerSquare}, std::uint32_t{kMarkerSquare + 2}, std::uint32_t{kMarkerSquare + 7}}) {
    auto curve = Curve(mode, {{mx, my, 0}, {mx, my, 0}, {l + 10, my, 0}, {r, my, 0}});
    EXPECT_EQ(curve->MarkerDrawer(), FindSpCurveDrawer(kMarkerSquare)) << mode;
    TMetricsPort port(300);
    curve->Paint(port);
    const std::size_t lines = (mode & kMarkerWithLines) ? 1 : 0;
    ASSERT_GE(port.Shapes.size(), lines + 2) << mode;
    if (lines) {
      EXPECT_EQ(port.Shapes[0].Points.size(), 4u);
    }
    std::set<std::int32_t> xs;
    for (std::size_t i = lines; i < port.Shapes.size(); ++i) {
      std::int32_t sum = 0;
      for (const TPoint& p : port.Shapes[i].Points) sum += p.X;
      xs.insert(sum / static_cast<std::int32_t>(port.Shapes[i].Points.size()) / 10);
    }
    EXPECT_EQ(xs.size(), 2u) << mode;  // the twice-drawn middle point once, the point on the right edge not
    EXPECT_FALSE(xs.count(plot.Right / 10)) << mode;
  }
  // An id that no drawer has draws dots; polylines, dots and crosses have no drawer.
  EXPECT_EQ(Curve(8 * 99, {{mx, my, 0}})->MarkerDrawer(), FindSpCurveDrawer(kMarkerPoint));
  EXPECT_EQ(Curve(kCurvePolylineAlt, {{mx, my, 0}})->MarkerDrawer(), nullptr);
  // Crosses at 300 dpi reach 6 units from their point.
  auto crosses = Curve(kCurveCrosses, {{mx, my, 0}, {mx, my, 0}});
  TMetricsPort port(300);
  crosses->Paint(port);
  ASSERT_EQ(port.Shapes.size(), 2u);
  const TPoint at{RoundSingleClamped(mx), RoundSingleClamped(my)};
  EXPECT_EQ(port.Shapes[0].Points[0], (TPoint{at.X - 6, at.Y - 6}));
}

TEST_F(CurveMarkersTest, MarkersAtTheEndsOfTheCoordinateRangeStopThereInsteadOfWrappingRound) {
  // A damaged frame puts points next to the ends of the 32-bit range; every drawer's outline stays ordered.
  constexpr std::int32_t kLow = INT32_MIN + 1, kHigh = INT32_MAX;
  for (const std::int32_t id :
       {kMarkerCross, kMarkerPoint, kMarkerCircle, kMarkerSquare, kMarkerRhomb, kMarkerTriangle, kMarkerRadiusCircle}) {
    TSpCurveBaseDrawer* drawer = FindSpCurveDrawer(id);
    ASSERT_NE(drawer, nullptr) << id;
    TMetricsPort port(300);
    drawer->Prepare(port);
    for (const TPoint at : {TPoint{kLow, kLow}, TPoint{kHigh, kHigh}}) {
      drawer->Draw(port, at.X, at.Y);
      std::int32_t left = INT32_MAX, right = INT32_MIN;
      for (const TPoint& p : port.Shapes.back().Points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
      }
      EXPECT_TRUE(left <= at.X && at.X <= right) << id << " at " << at.X;
    }
  }
}

TEST_F(CurveMarkersTest, RegistryFindsDrawersByIdAndKeepsTheFirst) {
  ASSERT_EQ(SpCurveDrawers().Count(), 11);
  EXPECT_NE(dynamic_cast<TSpCurveCrossDrawer*>(FindSpCurveDrawer(kMarkerCross)), nullptr);
  EXPECT_EQ(FindSpCurveDrawer(12), nullptr);
  EXPECT_NE(dynamic_cast<TSpCurveRadiusCircleDrawer*>(FindSpCurveDrawer(kMarkerRadiusCircle)), nullptr);
  // A curve's point style keeps flags in its low bits; an id without a drawer falls back to the dot.
  EXPECT_EQ(CurveMarkerDrawer(kMarkerFilledSquare | 3)->Id, kMarkerFilledSquare);
  EXPECT_EQ(CurveMarkerDrawer(200)->Id, kMarkerPoint);

  TSpCurveBaseDrawer* first = FindSpCurveDrawer(kMarkerCircle);
  std::unique_ptr<TSpCurveBaseDrawer> second = std::make_unique<TSpCurveSquareDrawer>(0);
  second->Id = kMarkerCircle;
  EXPECT_FALSE(RegisterSpCurveDrawer(second));
  ASSERT_NE(second, nullptr);  // still the caller's
  EXPECT_EQ(FindSpCurveDrawer(kMarkerCircle), first);
  EXPECT_EQ(TSpCurveCircleDrawer(5).Id, 0);
}

TEST_F(CurveMarkersTest, SizesFollowTheResolution) {
  TMetricsPort at72(72);
  TSpCurveRadiusCircleDrawer wide(3);
  wide.Prepare(at72);
  EXPECT_EQ(wide.Size, 4);  // 1.5 points are 2 pixels, then the radius less 1
  wide.Draw(at72, 50, 50);
  EXPECT_EQ(at72.Shapes.back().Points, (std::vector<TPoint>{{45, 45}, {55, 55}}));

  TMetricsPort at300(300);
  at300.Pen().SetSolid(1, 0x123456);
  TSpCurveTriangleDrawer filled(1);
  filled.Prepare(at300);
  EXPECT_EQ(filled.Size, 6);
  EXPECT_EQ(at300.Brush().Info().Kind, kBrushSolid);
  EXPECT_EQ(at300.Brush().Info().Color, 0x123456u);
  filled.Draw(at300, 100, 100);
  // r = 7, t = 5 (4.9 rounded), the base 6 below the centre.
  EXPECT_EQ(at300.Shapes.back().Points, (std::vector<TPoint>{{100, 93}, {105, 106}, {95, 106}, {100, 93}}));
  TSpCurveTriangleDrawer hollow(0);
  hollow.Prepare(at300);
  EXPECT_EQ(at300.Brush().Info().Kind, kBrushNone);
}

TEST_F(CurveMarkersTest, SampleRowIsCentred) {
  TMetricsPort port(72);
  TSpCurveCrossDrawer cross;
  cross.Prepare(port);
  cross.DrawSample(port, {0, 0, 100, 20}, true);
  // Ten markers of two lines each and nine joining lines; the first at Left + 5.
  ASSERT_EQ(port.Shapes.size(), 29u);
  EXPECT_EQ(port.Shapes[0].Points, (std::vector<TPoint>{{5, 10}, {15, 10}}));
  EXPECT_EQ(port.Shapes[1].Points[0], (TPoint{3, 8}));
  port.Shapes.clear();
  cross.DrawSample(port, {0, 0, 9, 20}, true);
  EXPECT_TRUE(port.Shapes.empty());
}

TEST_F(CurveMarkersTest, SheetOfAllMarkers) {
  const TempFolder folder;
  EXPECT_TRUE(SaveSheet(folder.Path(), "markers-300.png", 700, 11 * 50 + 20, 300, [](TGraphPort& port) {
    port.Pen().SetSolid(1, 0x802000);
    std::int32_t y = 35;
    for (const TSpCurveBaseDrawer* registered : SpCurveDrawers()) {
      const std::unique_ptr<TSpCurveBaseDrawer> drawer = registered->Clone();
      drawer->Prepare(port);
      drawer->Draw(port, 40, y);
      drawer->DrawSample(port, {100, y - 20, 680, y + 20}, true);
      y += 50;
    }
  }));
}

}  // namespace
}  // namespace ventrolo::test
