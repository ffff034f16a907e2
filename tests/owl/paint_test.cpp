#include <gtest/gtest.h>

#include "graphics/raster_image.h"
#include "owl/scroller.h"
#include "owl/window.h"
#include "owl_fixture.h"
#include "platform/ui/paint.h"

namespace ventrolo::test {
namespace {

constexpr TColor kRed = RGBColor(255, 0, 0);

/// Paints a red square at (10, 10) of its contents.
class Square : public TWindow {
 public:
  Square() : TWindow(nullptr, "square") { SetBounds(ui::RectOfSize(0, 0, 200, 150)); }
  void Paint(TDeviceContext& dc, TPaintInfo& info) override {
    ++paints;
    area = info.paintRect;
    dc.SetPen({TDevicePenStyle::Null, 0, 0});
    dc.SetBrush({TDeviceBrushStyle::Solid, kRed});
    dc.FillRect(ui::RectOfSize(10, 10, 20, 20));
  }
  int paints = 0;
  TRect area;
};

TColor PixelAt(TWindow& window, int x, int y) {
  const TRasterImage* image = ui::RetainedImageOf(window.HandleIfAllocated());
  if (!image) return RGBColor(1, 2, 3);
  const double ratio = ui::PixelRatioOf(window.HandleIfAllocated());
  return image->Pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

TEST_F(OwlTest, PaintDrawsIntoTheRetainedImageInClientPixels) {
  Square window;
  ASSERT_TRUE(window.CreateElement());
  window.Show();
  ui::UpdateWindow(window.HandleIfAllocated());
  ui::Application::Instance()->ProcessMessages();
  ASSERT_GE(window.paints, 1);
  EXPECT_FALSE(window.area.IsEmpty());
  EXPECT_EQ(PixelAt(window, 15, 15), kRed);
  EXPECT_EQ(PixelAt(window, 5, 5), RGBColor(255, 255, 255));  // the window's own colour
}

TEST_F(OwlTest, TheScrollerMovesTheDrawingOrigin) {
  Square window;
  window.SetScroller(std::make_unique<TScroller>(&window, 1, 1, 100, 100));
  ASSERT_TRUE(window.CreateElement());
  window.Show();
  ui::Application::Instance()->ProcessMessages();
  window.Scroller()->ScrollTo(5, 5);
  ui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(PixelAt(window, 7, 7), kRed);
  EXPECT_EQ(PixelAt(window, 27, 27), RGBColor(255, 255, 255));
}

}  // namespace
}  // namespace ventrolo::test
