#include <gtest/gtest.h>

#include "graphics/raster_context.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "ports/port/recording_device.h"
#include "ports/port/view_prefs.h"
#include "screen/window/ed_scr_port.h"
#include "screen/window/screen_saver.h"
#include "screen/window/window_port.h"
#include "support/ui_environment.h"

namespace ventrolo {
namespace {

const testing::Environment* const kUi = test::RegisterUiEnvironment();

constexpr TColor kWhite = RGBColor(255, 255, 255);
constexpr TColor kRed = RGBColor(255, 0, 0);

class WindowPortsTest : public testing::Test {
 protected:
  void SetUp() override { app_ = &ui::Application::Initialize(); }
  void TearDown() override {
    for (const ui::WindowHandle window : windows_) ui::DestroyWindow(window);
    app_->ProcessMessages();
  }

  ui::WindowHandle MakeWindow(std::int32_t width, std::int32_t height) {
    ui::WindowSpec spec;
    spec.frame = ui::WindowFrame(ui::FrameKind::Popup);
    spec.bounds = {0, 0, width, height};
    windows_.push_back(ui::CreateWindow(spec));
    ui::ShowWindow(windows_.back(), {.activate = false});
    ui::UpdateWindow(windows_.back());
    app_->ProcessMessages();
    return windows_.back();
  }

  /// An editor port of the window, as the editors make it.
  static std::unique_ptr<TGDIPEdScrPort> EditorPort(ui::WindowHandle window) {
    struct TPortOfHandle : TGDIPEdScrPort {
      explicit TPortOfHandle(ui::WindowHandle handle) : TGDIPEdScrPort(nullptr, handle) {}
    };
    return std::make_unique<TPortOfHandle>(window);
  }

  ui::Application* app_ = nullptr;
  std::vector<ui::WindowHandle> windows_;
};

TEST_F(WindowPortsTest, ThePageMapsOntoTheClientAreaAndBack) {
  auto port = EditorPort(MakeWindow(705, 705));
  TPoint page[] = {{14099, 7050}};
  port->LogicalToDevice(page);
  EXPECT_EQ(page[0], (TPoint{705, 353}));
  TPoint pixel[] = {{352, 352}};
  port->DeviceToLogical(pixel);
  EXPECT_EQ(pixel[0], (TPoint{7040, 7040}));

  port->SetLogicalExtent(0, -5);
  EXPECT_EQ(port->LogicalExtent(), (TPoint{1, 1}));
  EXPECT_TRUE(port->Flags() & kPortEditorScreen);
}

TEST_F(WindowPortsTest, APassStartsInPixelsAndSwitchesOnlyOnce) {
  const ui::WindowHandle window = MakeWindow(705, 705);
  auto port = EditorPort(window);
  TRasterImage image(705, 705);
  const auto dc = CreateRasterContext(image);
  port->BeginDraw(dc.get());
  EXPECT_FALSE(port->LogicalMapping());
  port->UseLogicalMapping();
  EXPECT_EQ(port->Resolution(), kLogicalPageResolution);
  TRect clip;
  port->GetClipRect(clip);
  EXPECT_EQ(clip.Right, 14100);
  const TMapping once = dc->Mapping();
  port->UseLogicalMapping();
  EXPECT_EQ(dc->Mapping(), once);
  port->EndDraw();

  port->BeginDraw(dc.get());
  EXPECT_FALSE(port->LogicalMapping());
  EXPECT_TRUE(dc->Mapping().IsIdentity());
  port->EndDraw();
}

TEST_F(WindowPortsTest, TheBufferStartsOnAMultipleOfEightBeforeTheClipBox) {
  TRasterImage image(100, 60);
  const auto dc = CreateRasterContext(image);
  dc->SetDeviceClip(TRect{13, 4, 53, 40});
  auto port = TWindowPort::CreateForHandle({});
  port->BeginDraw(dc.get());
  ASSERT_TRUE(port->BeginBuffered(false));
  EXPECT_EQ(port->BufferDeviceRect(), (TRect{8, 0, 53, 40}));
  EXPECT_TRUE(port->BeginBuffered(true));
  EXPECT_EQ(port->BufferDeviceRect(), (TRect{8, 0, 53, 40}));
  port->EndDraw();
  EXPECT_FALSE(port->Buffered());
}

TEST_F(WindowPortsTest, OnlyWhatWasFlushedReachesTheWindow) {
  TRasterImage image(80, 80);
  const auto dc = CreateRasterContext(image);
  auto port = TWindowPort::CreateForHandle({});
  port->BeginDraw(dc.get());
  ASSERT_TRUE(port->BeginBuffered(true));
  port->Pen().SetNone();
  port->Brush().SetSolid(kRed);
  port->FillRect({10, 10, 20, 20});
  EXPECT_EQ(image.Pixel(15, 15), kWhite);
  port->FlushBuffer();
  EXPECT_EQ(image.Pixel(15, 15), kRed);
  port->FillRect({40, 40, 50, 50});
  port->EndBuffered();
  EXPECT_EQ(image.Pixel(45, 45), kWhite);
  // Drawing goes on, straight onto the window.
  port->FillRect({60, 60, 70, 70});
  EXPECT_EQ(image.Pixel(65, 65), kRed);
  port->EndDraw();
}

/// Thin antialiased lines at many slopes, in page units of 300 an inch shown at 96 pixels an inch.
void DrawFanOfLines(TWindowPort& port, TDeviceContext& dc) {
  dc.SetMapping({.WindowExt = {300, 300}, .ViewportExt = {96, 96}});
  port.RereadClipRect();
  port.Pen().SetAll(kPenSolid, 0, RGBColor(0, 0, 0));
  for (std::int32_t i = 0; i < 24; ++i) port.Line(7 + 3 * i, 11, 640 - 17 * i, 370 + 5 * i);
}

TEST_F(WindowPortsTest, AWholeDeviceBufferDrawsLinesCrossingTheClipAsAFullPaintDoes) {
  constexpr TColor kGrey = RGBColor(128, 128, 128);
  constexpr TRect kClip{37, 21, 91, 77};
  TRasterImage full(200, 140);
  full.Fill(kWhite);
  {
    const auto dc = CreateRasterContext(full);
    auto port = TWindowPort::CreateForHandle({});
    port->BeginDraw(dc.get());
    ASSERT_TRUE(port->BeginBuffered({.WholeDevice = true}));
    DrawFanOfLines(*port, *dc);
    port->FlushBuffer();
    port->EndDraw();
  }
  // A buffer over the clip alone would cut the lines at its edge and move some of their pixels.
  TRasterImage partial(200, 140);
  partial.Fill(kGrey);
  const auto dc = CreateRasterContext(partial);
  dc->SetDeviceClip(kClip);
  auto port = TWindowPort::CreateForHandle({});
  port->BeginDraw(dc.get());
  ASSERT_TRUE(port->BeginBuffered({.WholeDevice = true}));
  TRect drawnFor;
  port->GetClipRect(drawnFor);
  EXPECT_EQ(drawnFor, kClip) << "the port draws for the clip alone";
  port->Pen().SetNone();
  port->Brush().SetSolid(kWhite);
  port->FillRect({0, 0, 200, 140});
  DrawFanOfLines(*port, *dc);
  port->FlushBuffer();
  port->EndDraw();
  int differing = 0;
  for (std::int32_t y = 0; y < 140; ++y) {
    for (std::int32_t x = 0; x < 200; ++x) {
      const bool inside = x >= kClip.Left && x < kClip.Right && y >= kClip.Top && y < kClip.Bottom;
      if (partial.Pixel(x, y) != (inside ? full.Pixel(x, y) : kGrey)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "inside the clip the pixels of the full paint, outside it the old ones";
}

TEST_F(WindowPortsTest, TheClientAreaLimitsThePortUnlessTold) {
  const ui::WindowHandle window = MakeWindow(40, 40);
  for (const bool clip : {true, false}) {
    TRasterImage image(80, 80);
    const auto dc = CreateRasterContext(image);
    auto port = TWindowPort::CreateForHandle(window);
    port->SetClipToClient(clip);
    port->BeginDraw(dc.get());
    port->Pen().SetNone();
    port->Brush().SetSolid(kRed);
    port->FillRect({0, 0, 80, 80});
    port->EndDraw();
    EXPECT_EQ(image.Pixel(30, 30), kRed);
    EXPECT_EQ(image.Pixel(60, 60), clip ? kWhite : kRed) << "clip to client " << clip;
  }
}

TEST_F(WindowPortsTest, XorFeedbackOnTheWindowRestoresEveryPixel) {
  ViewPref().Antialiasing = 1;
  const ui::WindowHandle window = MakeWindow(120, 90);
  auto port = EditorPort(window);
  const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(window);
  ASSERT_TRUE(dc);
  port->BeginDraw(dc.get());
  port->Pen().SetSolid(0, kRed);
  port->Brush().SetSolid(RGBColor(0, 128, 255));
  port->Ellipse(10, 10, 80, 70);
  const std::optional<TRasterImage> before = dc->GrabPixels({0, 0, 120, 90});
  ASSERT_TRUE(before);
  EXPECT_EQ(before->Pixel(45, 40), RGBColor(0, 128, 255));

  port->Pen().SetSolid(2, kWhite);
  port->RealizePen();
  EXPECT_EQ(port->LineProc(), SmoothLineProc);
  port->SetRop(kRopXor);
  port->Line(5, 7, 113, 83);
  EXPECT_NE(port->LineProc(), SmoothLineProc);
  port->Brush().SetNone();
  port->Rectangle(20, 15, 100, 60);
  EXPECT_NE(dc->GrabPixels({0, 0, 120, 90}), before);
  port->Line(5, 7, 113, 83);
  port->Rectangle(20, 15, 100, 60);
  EXPECT_EQ(dc->GrabPixels({0, 0, 120, 90}), before);
  port->SetRop(kRopCopy);
  port->Line(0, 0, 1, 1);
  EXPECT_EQ(port->LineProc(), SmoothLineProc);
  port->EndDraw();
}

TEST_F(WindowPortsTest, SmoothPolylinesGoInRunsThatShareTheirEnds) {
  ViewPref().Antialiasing = 1;
  auto port = EditorPort(MakeWindow(200, 200));
  test::TRecordingDevice device;
  port->SetClipToClient(false);
  port->BeginDraw(&device);
  std::vector<TPoint> points;
  for (std::int32_t i = 0; i < 300; ++i) points.push_back({i % 200, i / 2});
  port->Pen().SetSolid(1, kRed);
  port->Polyline(points);
  ASSERT_EQ(device.Calls.size(), 3u);
  EXPECT_EQ(device.Calls[0].Points.size(), 128u);
  EXPECT_EQ(device.Calls[1].Points.front(), points[127]);
  EXPECT_EQ(device.Calls[2].Points.front(), points[254]);
  EXPECT_EQ(device.Calls[2].Points.back(), points[299]);

  device.Calls.clear();
  for (const std::int32_t width : {0, 3}) {
    port->Pen().SetAll(kPenNone, width, kRed);
    port->Polyline(points);
  }
  EXPECT_TRUE(device.Calls.empty());
  port->EndDraw();
}

TEST_F(WindowPortsTest, PlacedTextDrawsOnlyTheCharactersThatHaveAdvances) {
  ViewPref().Antialiasing = 1;
  auto port = EditorPort(MakeWindow(200, 60));
  TRasterImage short_text(200, 60);
  TRasterImage long_text(200, 60);
  for (auto* image : {&short_text, &long_text}) {
    const auto dc = CreateRasterContext(*image);
    port->BeginDraw(dc.get());
    port->Font().Define("Arial", 24, 0, RGBColor(0, 0, 0));
    const std::int32_t advances[] = {12, 12};
    port->TextOutDx(10, 10, image == &short_text ? "AB" : "ABCDEF", advances);
    port->EndDraw();
  }
  EXPECT_EQ(short_text, long_text);
}

TEST_F(WindowPortsTest, TheSaverPutsBackWhatWasUnderAMarker) {
  const ui::WindowHandle window = MakeWindow(60, 60);
  TScreenSaver saver(window);
  saver.Restore();
  EXPECT_FALSE(saver.Active());

  auto fill = [&](const TRect& rect, TColor color) {
    const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(window);
    TDeviceContext& context = *dc;
    context.SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = color});
    context.FillRect(rect);
  };
  auto pixel = [&](TPoint at) {
    const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(window);
    return dc->GrabPixels({at.X, at.Y, at.X + 1, at.Y + 1})->Pixel(0, 0);
  };
  fill({0, 0, 60, 60}, RGBColor(0, 0, 255));
  saver.Save({10, 10, 30, 30});
  ASSERT_TRUE(saver.Active());
  fill({0, 0, 60, 60}, kRed);
  saver.Restore();
  EXPECT_EQ(pixel({15, 15}), RGBColor(0, 0, 255));
  EXPECT_EQ(pixel({40, 40}), kRed);
  fill({10, 10, 30, 30}, kRed);
  saver.Restore();
  EXPECT_EQ(pixel({29, 29}), RGBColor(0, 0, 255));

  saver.Save({40, 40, 50, 50});
  EXPECT_EQ(saver.SavedRect(), (TRect{40, 40, 50, 50}));
  fill({0, 0, 60, 60}, kWhite);
  saver.Restore();
  EXPECT_EQ(pixel({45, 45}), kRed);
  EXPECT_EQ(pixel({15, 15}), kWhite);
}

// A window's image kept at twice its client pixels: a line's or a menu's text must keep the size that the
// layout measured in client pixels, or it comes out twice as large as its field.
TEST(ClientPort, TextsMeasureInClientPixelsWhateverThePixelRatio) {
  ui::Application::Initialize();
  for (const double ratio : {1.0, 1.5, 2.0}) {
    TRasterImage image(static_cast<int>(200 * ratio), static_cast<int>(40 * ratio));
    const std::unique_ptr<TDeviceContext> dc = ui::CreateScaledContext(image, ratio);
    TClientPort port;
    port.Font().Define("Arial", 16, 0, kRed);
    const std::int32_t unbound = port.Font().TextWidth("Page 1 of 1");
    port.BeginDraw(dc.get());
    EXPECT_EQ(port.Resolution(), 96) << ratio;
    EXPECT_NEAR(port.Font().TextWidth("Page 1 of 1"), unbound, 1) << ratio;
    port.EndDraw();
  }
}

}  // namespace
}  // namespace ventrolo
