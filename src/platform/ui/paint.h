// Painting of self-painted windows. Each such window keeps an image the size of its client area at the
// screen's pixel ratio. The paint event asks the window to bring the invalid part of that image up to date;
// the widget only ever copies the image to the screen. Drawing at other times (feedback while dragging,
// repaint-now) goes to the same image and is flushed to the screen afterwards.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/device_context.h"
#include "graphics/raster_image.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

struct PaintInfo {
  /// The part of the client area that must be painted, in client pixels.
  TRect paintRect;
};

/// The retained image of a self-painted window, in device pixels; nullptr for a control or a window
/// that has not been shown yet.
TRasterImage* RetainedImageOf(WindowHandle window);
/// Device pixels per client pixel of the window's screen.
double PixelRatioOf(WindowHandle window);
/// Device pixels per client pixel of the primary screen; 1 without one.
double ScreenPixelRatio();
/// A device context on the retained image whose logical units are client pixels; nullptr when the
/// window has no image.
std::unique_ptr<TDeviceContext> CreateWindowContext(WindowHandle window);
/// A device context on an image of device pixels whose logical units are client pixels, ratio device pixels
/// each; what the window contexts and the menu painters draw on.
std::unique_ptr<TDeviceContext> CreateScaledContext(TRasterImage& image, double ratio);
/// Copies the given client area of the retained image to the screen, without asking for a paint.
void FlushRetainedImage(WindowHandle window, const TRect& rect);
/// The colour that the default background erase fills with, as 0xRRGGBB.
void SetBackgroundColour(WindowHandle window, std::uint32_t rgb);

}  // namespace ventrolo::ui
