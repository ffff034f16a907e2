#include "spectra/rotation_port.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/mem_stream.h"
#include "metrics_port.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// A picture of two rows, bottom-up: green, then red beside blue.
constexpr std::uint8_t kPictureBytes[] = {0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
const TPackedImage kPicture{.Width = 2, .Height = 2, .BitsPerPixel = 24, .ColorTable = {}, .Pixels = kPictureBytes};

class RotationPortTest : public ::testing::Test {
 protected:
  RotationPortTest() {
    port_.SetOrientation(TSpecOrientation::Left);
    port_.SetCentre(100, 100);
    port_.SetTarget(&target_);
  }

  Sandbox sandbox_;
  TMetricsPort target_;
  TRotationPort port_;
};

TEST_F(RotationPortTest, OrientationAndAngle) {
  TRotationPort port;
  port.SetOrientation(TSpecOrientation::Left);
  EXPECT_EQ(port.Angle(), 900);
  EXPECT_DOUBLE_EQ(port.SinA(), 1.0);
  EXPECT_NEAR(port.CosA(), 0.0, 1e-15);
  EXPECT_EQ(port.GetOrientation(), TSpecOrientation::Left);
  port.SetOrientation(static_cast<TSpecOrientation>(7));
  EXPECT_EQ(port.Angle(), 0);
  port.SetAngle(450);
  EXPECT_EQ(port.GetOrientation(), TSpecOrientation::Upright);
}

TEST_F(RotationPortTest, PointsTurnAboutTheCentreAndBack) {
  TPoint point{110, 100};
  port_.RotatePoints({&point, 1});
  EXPECT_EQ(point, (TPoint{100, 90}));
  TPoint back{110, 100};
  port_.RotatePoints({&back, 1}, true);
  EXPECT_EQ(back, (TPoint{100, 110}));
  // Upright, even fractional points stay exactly as they are.
  TRotationPort upright;
  upright.SetCentre(3, 4);
  TRPoint fine{1.25f, -7.125f};
  upright.RotateRPoints({&fine, 1});
  EXPECT_EQ(fine.X, 1.25f);
  EXPECT_EQ(fine.Y, -7.125f);
}

TEST_F(RotationPortTest, ShapesReachTheTargetTurned) {
  const std::vector<TPoint> points{{110, 100}, {120, 100}, {120, 110}};
  port_.Polyline(points);
  EXPECT_EQ(points[0], (TPoint{110, 100}));  // the caller's points stay
  ASSERT_EQ(target_.Shapes.size(), 1u);
  EXPECT_EQ(target_.Shapes[0].Points, (std::vector<TPoint>{{100, 90}, {100, 80}, {110, 80}}));

  port_.Rectangle(110, 100, 130, 110);
  EXPECT_EQ(target_.Shapes.back().Points, (std::vector<TPoint>{{100, 70}, {110, 90}}));
  port_.RoundRect(110, 100, 130, 110, 4, 2);
  EXPECT_EQ(target_.Shapes.back().Points, (std::vector<TPoint>{{100, 70}, {110, 90}}));

  // An arc turns its box and both ray points, so it stays inside the turned rectangle.
  port_.Arc(110, 100, 130, 110, 130, 105, 110, 105);
  const auto& arc = target_.Shapes.back().Points;
  EXPECT_EQ(arc[0], (TPoint{100, 70}));
  EXPECT_EQ(arc[1], (TPoint{110, 90}));
  EXPECT_EQ(arc[2], (TPoint{105, 70}));
  EXPECT_EQ(arc[3], (TPoint{105, 90}));

  // A picture turns with its box: the top row, red beside blue, becomes the left column, blue above red.
  port_.StretchDib({110, 100, 130, 110}, kPicture);
  ASSERT_EQ(port_.Target(), &target_);
  ASSERT_EQ(target_.Pictures.size(), 1u);
  const auto& picture = target_.Pictures[0];
  EXPECT_EQ(picture.Box, (TRect{100, 70, 110, 90}));
  EXPECT_EQ(picture.Width, 2);
  // Bottom-up rows of 8 bytes: bottom row red, green; top row blue, green.
  const std::vector<std::uint8_t> turned{0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
  EXPECT_EQ(picture.Pixels, turned);
}

TEST_F(RotationPortTest, TextIsTurnedAboutItsTopLeftCorner) {
  // The font taken over from the target is measured, even when it is the one a new port has.
  EXPECT_EQ(port_.Font().Height(), target_.Font().Height());
  EXPECT_GT(port_.Font().Height(), 0);
  port_.Font().SetInfo({.Size = 20, .Style = 0, .Color = 0, .Name = "Arial"});
  port_.TextOut(110, 100, "13C");
  ASSERT_EQ(target_.Texts.size(), 1u);
  EXPECT_EQ(target_.Texts[0].At, (TPoint{100, 90}));
  EXPECT_EQ(target_.Texts[0].Escapement, 900);
  EXPECT_EQ(target_.Font().Escapement(), 0);

  // In a rectangle the text is placed upright first: centred, then its corner turned.
  const std::int32_t width = port_.TextWidth("ppm");
  const std::int32_t height = port_.Font().Height();
  port_.TextInRect({100, 100, 300, 200}, "ppm", kAlignCentre | kAlignMiddle);
  const TPoint corner{100 + (200 - width) / 2, 100 + (100 - height) / 2};
  TPoint turned = corner;
  port_.RotatePoints({&turned, 1});
  EXPECT_EQ(target_.Texts.back().At, turned);

  // Formatted text reaches the target run by run, turned.
  port_.BeginFormText();
  port_.WriteText("CDCl");
  port_.EndFormText();
  port_.LayoutText(kParagraphLeft, 1000, "");
  port_.DrawFormText(110, 100);
  EXPECT_EQ(target_.Texts.back().Text, "CDCl");
  EXPECT_EQ(target_.Texts.back().Escapement, 900);
}

TEST_F(RotationPortTest, ClipRectIsTurnedBack) {
  TMetricsPort target(300, {0, 0, 200, 100});
  TRotationPort port;
  port.SetOrientation(TSpecOrientation::Left);
  port.SetCentre(100, 100);
  port.SetTarget(&target);
  TRect clip;
  port.GetClipRect(clip);
  EXPECT_EQ(clip, (TRect{100, 0, 200, 200}));
  port.SetTarget(nullptr);
  port.Line(0, 0, 10, 10);
  EXPECT_TRUE(target.Shapes.empty());
}

TEST_F(RotationPortTest, StoredAngleAndCentreReadBack) {
  TRotationPort port;
  port.SetOrientation(TSpecOrientation::Right);
  port.SetCentre(12.5f, 40);
  TMemStream stream;
  port.Store(stream);
  stream.SeekTo(0);
  TRotationPort read;
  read.Load(stream);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(read.Angle(), -900);
  EXPECT_EQ(read.Centre().X, 12.5f);
  EXPECT_EQ(read.Centre().Y, 40.0f);
}

TEST_F(RotationPortTest, SheetOfTurnedShapesAndText) {
  const TempFolder folder;
  EXPECT_TRUE(SaveSheet(folder.Path(), "turned.png", 900, 900, 300, [](TGraphPort& target) {
    TRotationPort port;
    port.SetCentre(450, 450);
    for (const TSpecOrientation orientation : {TSpecOrientation::Upright, TSpecOrientation::Left}) {
      port.SetOrientation(orientation);
      port.SetTarget(&target);
      const TColor colour = orientation == TSpecOrientation::Upright ? 0x808080 : 0xC00000;
      port.Pen().SetSolid(3, colour);
      port.Brush().SetNone();
      port.Rectangle(500, 300, 850, 420);
      port.Arc(500, 300, 850, 420, 850, 360, 500, 360);
      port.Font().SetInfo({.Size = 24, .Style = 0, .Color = colour, .Name = "Arial"});
      port.TextInRect({500, 300, 850, 420}, "13C NMR", kAlignCentre | kAlignMiddle);
      // Formatted text and a picture below the box: a two-by-two picture, red over blue over green.
      port.BeginFormText();
      port.WriteText("CDCl");
      port.Font().AddStyle(kFontSubscript);
      port.WriteText("3");
      port.EndFormText();
      port.LayoutText(kParagraphLeft, 400, "");
      port.DrawFormTextClipped({500, 440, 850, 520}, kAlignLeft | kAlignTop);
      port.StretchDib({700, 440, 850, 520}, kPicture);
      port.SetTarget(nullptr);
    }
  }));
}

}  // namespace
}  // namespace ventrolo::test
