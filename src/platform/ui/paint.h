// Painting of self-painted windows. Each such window keeps an image the size of its client area at the
// screen's pixel ratio. kWmPaint asks the window to bring the invalid part of that image up to date;
// the widget only ever copies the image to the screen. Drawing at other times (feedback while dragging,
// repaint-now) goes to the same image and is flushed to the screen afterwards.
#pragma once

#include <cstdint>

#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// Pixels of a retained image: 32-bit premultiplied ARGB in native byte order, rows of bytesPerLine.
/// Valid until the window is resized or destroyed.
struct ImageView {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int bytesPerLine = 0;
  /// Device pixels per client pixel.
  double pixelRatio = 1.0;

  bool IsNull() const { return bits == nullptr; }
};

struct PaintInfo {
  /// The part of the client area that must be painted, in client pixels.
  TRect paintRect;
  ImageView image;
};

/// Inside kWmPaint: the area to paint, which counts as valid from here on.
PaintInfo BeginPaint(WindowHandle window);
/// The retained image of a self-painted window; null for a control or a window not yet shown.
ImageView RetainedImageOf(WindowHandle window);
/// Copies the given client area of the retained image to the screen, without asking for kWmPaint.
void FlushRetainedImage(WindowHandle window, const TRect& rect);
/// The colour that the default background erase fills with, as 0xRRGGBB.
void SetBackgroundColour(WindowHandle window, std::uint32_t rgb);

}  // namespace ventrolo::ui
