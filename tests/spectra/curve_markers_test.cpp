#include "spectra/curve_markers.h"

#include <gtest/gtest.h>

#include "metrics_port.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

class CurveMarkersTest : public ::testing::Test {
 protected:
  CurveMarkersTest() { RegisterSpectra(); }
  ~CurveMarkersTest() override { FreeSpectra(); }

  Sandbox sandbox_;
};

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
