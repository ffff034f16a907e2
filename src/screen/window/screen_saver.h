// Keeps a copy of a window's pixels under a rectangle, so that something drawn over it for a moment (a
// hint or marker shown while the pointer rests) can be taken away again by putting the pixels back, without
// redrawing the window.
#pragma once

#include <optional>

#include "base/base_object.h"
#include "base/geometry.h"
#include "graphics/raster_image.h"
#include "platform/ui/window.h"

namespace ventrolo {

class TScreenSaver : public TBaseObject {
 public:
  explicit TScreenSaver(ui::WindowHandle window) : window_(window) {}
  ~TScreenSaver() override;

  /// Copies the pixels under the rectangle (client pixels of the window); a copy saved before goes first.
  /// The saver stays inactive when the pixels cannot be read.
  void Save(const TRect& rect);
  /// Puts the saved pixels back; the copy stays, so this may be done again. Nothing while inactive.
  void Restore();
  void Release();

  bool Active() const { return pixels_.has_value(); }
  const TRect& SavedRect() const { return saved_rect_; }

 private:
  ui::WindowHandle window_;
  std::optional<TRasterImage> pixels_;
  TRect saved_rect_;
};

}  // namespace ventrolo
