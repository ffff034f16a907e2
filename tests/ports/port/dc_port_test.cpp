#include <gtest/gtest.h>

#include <array>

#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "ports/port/view_prefs.h"
#include "recording_device.h"

namespace ventrolo {
namespace {

constexpr TColor kWhite = RGBColor(255, 255, 255);
constexpr TColor kBlack = RGBColor(0, 0, 0);

class DCPortTest : public testing::Test {
 protected:
  DCPortTest() : image_(200, 120), dc_(CreateRasterContext(image_)) { port_.BeginDraw(dc_.get()); }
  ~DCPortTest() override { port_.EndDraw(); }

  TRasterImage image_;
  std::unique_ptr<TDeviceContext> dc_;
  TDCPort port_;
};

TEST_F(DCPortTest, RectangleOnTheFastPathIncludesItsRightAndBottomEdges) {
  port_.Pen().SetSolid(0, kBlack);
  port_.Brush().SetSolid(RGBColor(255, 0, 0));
  port_.Rectangle(0, 0, 10, 10);
  EXPECT_TRUE(port_.FastPath());
  EXPECT_EQ(image_.Pixel(10, 10), kBlack);
  EXPECT_EQ(image_.Pixel(10, 0), kBlack);
  EXPECT_EQ(image_.Pixel(11, 5), kWhite);
  EXPECT_EQ(image_.Pixel(5, 5), RGBColor(255, 0, 0));
}

TEST_F(DCPortTest, ProceduresAreChosenByPenAndBrush) {
  port_.Pen().SetAll(kPenDash, 0, kBlack);
  port_.RealizePen();
  EXPECT_EQ(port_.LineProc(), PlainPolylineProc);
  port_.Pen().SetAll(kPenDash, 4, kBlack);
  port_.RealizePen();
  EXPECT_EQ(port_.LineProc(), DashLineProc);
  EXPECT_FALSE(port_.FastPath());
  port_.Pen().SetAll(kPenNone, 4, kBlack);
  port_.RealizePen();
  EXPECT_EQ(port_.LineProc(), NullLineProc);
  port_.Brush().SetKind3(8, kBlack, 40);
  port_.RealizeBrush();
  EXPECT_EQ(port_.FillProc(), PolygonFillProc);
  port_.Brush().SetKind3(2, kBlack, 40);
  port_.RealizeBrush();
  EXPECT_NE(port_.FillProc(), PolygonFillProc);
  EXPECT_FALSE(port_.FastPath());

  TPrnPort printer(600);
  printer.Pen().SetSolid(0, kBlack);
  printer.RealizePen();
  EXPECT_EQ(printer.LineProc(), PrinterPolylineProc);
  EXPECT_TRUE(printer.FastPath());
  EXPECT_EQ(printer.Resolution(), 600);
}

TEST_F(DCPortTest, AnUnfilledPolygonShowsEverySideClosedOrNot) {
  port_.Pen().SetSolid(0, kBlack);
  port_.Brush().SetNone();
  const std::array<TPoint, 4> open{TPoint{10, 10}, {40, 10}, {40, 40}, {10, 40}};
  port_.Polygon(open);
  EXPECT_EQ(image_.Pixel(10, 25), kBlack);  // the side back to the first point
  EXPECT_EQ(image_.Pixel(25, 10), kBlack);
  EXPECT_EQ(image_.Pixel(25, 25), kWhite);
  const std::array<TPoint, 5> closed{TPoint{60, 10}, {90, 10}, {90, 40}, {60, 40}, {60, 10}};
  port_.Polygon(closed);
  EXPECT_EQ(image_.Pixel(60, 25), kBlack);
}

TEST_F(DCPortTest, RopAnswersThePreviousMode) {
  EXPECT_EQ(port_.SetRop(kRopXor), kRopCopy);
  EXPECT_EQ(port_.SetRop(kRopXor), kRopXor);
  EXPECT_EQ(port_.SetRop(kRopCopy), kRopXor);
  TDCPort detached;
  EXPECT_EQ(detached.SetRop(kRopXor), 0);
}

TEST_F(DCPortTest, PrimitivesOutsideTheClipAreNotDrawnNorRecorded) {
  const TRect clip{10, 10, 50, 50};
  port_.SetClipRect(&clip);
  port_.SetRecording(true);
  port_.Rectangle(100, 100, 150, 110);
  TRect recorded;
  port_.GetRecordedRect(recorded);
  EXPECT_TRUE(recorded.IsEmpty());
  port_.Line(20, 20, 20, 20);  // a zero-length line still counts
  port_.GetRecordedRect(recorded);
  EXPECT_EQ(recorded, (TRect{19, 19, 22, 22}));
  port_.SetClipRect(nullptr);
  EXPECT_EQ(port_.Device().ClipRect, (TRect{0, 0, 200, 120}));
}

TEST_F(DCPortTest, FiveFontsInTurnKeepFourInTheCache) {
  for (std::int32_t size : {16, 18, 20, 22, 24}) {
    port_.Font().SetSize(size);
    port_.TextOut(0, 0, "x");
  }
  EXPECT_EQ(port_.FontCacheSize(), kFontCacheLimit);
  port_.Font().SetSize(16);  // the first was evicted
  port_.TextOut(0, 0, "x");
  EXPECT_EQ(port_.FontCacheSize(), kFontCacheLimit);
  port_.Font().SetSize(24);
  port_.Font().AddStyle(kFontSuperscript);
  const TDCFontStyle* before = port_.CurFontStyle();
  port_.Font().SetSize(20);
  port_.Font().RemoveStyle(kFontSuperscript);
  port_.TextOut(0, 0, "x");
  EXPECT_NE(port_.CurFontStyle(), before);
}

TEST_F(DCPortTest, TextLandsInItsRectangleByAlignment) {
  port_.Font().Define("Arial", 20, 0, kBlack);
  const TRect box{20, 20, 180, 100};
  port_.SetRecording(true);
  port_.TextInRect(box, "Hg", kAlignCentre | kAlignMiddle);
  TRect drawn;
  port_.GetRecordedRect(drawn);
  const std::int32_t width = port_.TextWidth("Hg");
  const std::int32_t height = port_.Font().Height();
  EXPECT_EQ(drawn.Left, 20 + (160 - width) / 2);
  EXPECT_EQ(drawn.Top, 20 + (80 - height) / 2);
  port_.ClearRecordedRect();
  port_.TextInRect(box, "Hg", 0);
  port_.GetRecordedRect(drawn);
  EXPECT_EQ(drawn.Left, 20);
  EXPECT_EQ(drawn.Top, 20);
}

TEST_F(DCPortTest, WriteTextAdvancesEvenWhenClippedAway) {
  const TRect clip{0, 0, 10, 10};
  port_.SetClipRect(&clip);
  port_.MoveTextCursor(50, 80);
  port_.WriteText("abc");
  std::int32_t x = 0, y = 0;
  port_.GetTextCursor(x, y);
  EXPECT_EQ(x, 50 + port_.TextWidth("abc"));
  port_.Font().AddStyle(kFontSuperscript);
  port_.NewLine();
  port_.GetTextCursor(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 80 + 2 * port_.Font().RealHeight());
}

// Rubber bands are drawn and taken away by drawing them again: every pixel must come back, also with
// antialiasing switched on and with text that the clip cuts at its top-left.
TEST_F(DCPortTest, XorFeedbackDrawnTwiceRestoresEveryPixel) {
  ASSERT_TRUE(ViewPref().Antialiasing);
  image_.Fill(RGBColor(200, 220, 240));
  for (int x = 0; x < 200; x += 7) {
    for (int y = 0; y < 120; ++y) image_.SetPixel(x, y, RGBColor(x, y, 0));
  }
  const TRasterImage before = image_;
  const TRect clip{30, 30, 190, 110};
  port_.SetClipRect(&clip);
  port_.SetRop(kRopXor);
  port_.Font().Define("Arial", 28, kFontItalic, kWhite);
  auto draw = [&] {
    port_.Pen().SetSolid(0, kWhite);
    port_.FrameRect(10, 10, 150, 90);
    port_.Line(5, 100, 195, 3);
    port_.Pen().SetAll(kPenDash, 3, RGBColor(255, 0, 0));
    const std::array<TPoint, 4> band = {TPoint{40, 40}, {120, 45}, {100, 100}, {40, 40}};
    port_.Polyline(band);
    port_.Ellipse(60, 35, 170, 105);
    port_.Arc(60, 35, 170, 105, 170, 70, 115, 35);
    port_.TextOut(20, 20, "Clipped text");
    port_.TextInRect({40, 60, 180, 100}, "Benzene", kAlignCentre | kAlignMiddle);
  };
  draw();
  EXPECT_FALSE(image_ == before);
  draw();
  EXPECT_TRUE(image_ == before);
}

TEST(DCPortText, TextMeasuresAlikeOnScreenPrinterAndMeasuringPort) {
  const std::string text = "Tetrahydrofuran, 2-methyl- (C5H10O)";
  TRasterImage image(10, 10);
  auto dc = CreateRasterContext(image, 96);
  TDCPort screen;
  screen.BeginDraw(dc.get());
  screen.SetResolution(300);
  TPrnPort printer(300);
  TDCPort measuring;
  measuring.SetResolution(300);
  for (TDCPort* port : std::initializer_list<TDCPort*>{&screen, &printer, &measuring}) {
    port->Font().Define("Times New Roman", 24, kFontBold, 0);
  }
  EXPECT_EQ(screen.TextWidth(text), printer.TextWidth(text));
  EXPECT_EQ(screen.DeviceTextWidth(text), printer.DeviceTextWidth(text));
  EXPECT_EQ(measuring.DeviceTextWidth(text), printer.DeviceTextWidth(text));
  EXPECT_GT(printer.TextWidth(text), 0);
  screen.EndDraw();
}

TEST(DCPortText, EscapedTextIsClipTestedWithItsBoxTurned) {
  TRect box{100, 100, 160, 120};
  TDCPort::RotateRectPoints(box, 0.0f, 1.0f);  // 90 degrees counter-clockwise
  EXPECT_EQ(box, (TRect{100, 40, 120, 100}));
}

TEST(DCPortProcedures, ArcsWithWidePatternedPensFollowTheArc) {
  test::TRecordingDevice device;
  TDCPort port;
  port.BeginDraw(&device);
  port.Pen().SetAll(kPenDash, 4, 0);
  port.Arc(0, 0, 200, 200, 200, 100, 100, 0);
  EXPECT_GT(device.Calls.size(), 3u);
  for (const auto& call : device.Calls) EXPECT_TRUE(call.Name == "MoveTo" || call.Name == "LineTo");
  device.Calls.clear();
  port.SetRop(kRopXor);
  port.Arc(0, 0, 200, 200, 200, 100, 100, 0);
  EXPECT_EQ(device.Names(), std::vector<std::string>{"Arc"});
  port.EndDraw();
}

TEST(DCPortProcedures, RoundRectOnTheFastPathTakesCornerEllipses) {
  test::TRecordingDevice device;
  TDCPort port;
  port.BeginDraw(&device);
  port.RoundRect(0, 0, 100, 50, 10, 5);
  ASSERT_EQ(device.Names(), std::vector<std::string>{"RoundRect"});
  EXPECT_EQ(device.Calls[0].Points[1], (TPoint{101, 51}));
  EXPECT_EQ(device.Calls[0].Points[2], (TPoint{20, 10}));
  port.EndDraw();
}

}  // namespace
}  // namespace ventrolo
