#include "screen/window/screen_saver.h"

#include "platform/ui/paint.h"
#include "ports/port/dc_port.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {

TScreenSaver::~TScreenSaver() { Release(); }

void TScreenSaver::Release() {
  pixels_.reset();
  saved_rect_ = {};
}

void TScreenSaver::Save(const TRect& rect) {
  Release();
  const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(window_);
  if (!dc) return;
  // Only the part inside the window can be saved.
  const std::optional<TRect> inside = IntersectRects(OrderedRectCopy(rect), ui::ClientRect(window_));
  if (!inside) return;
  pixels_ = dc->GrabPixels(DeviceRectOf(*dc, *inside));
  if (pixels_) saved_rect_ = *inside;
}

void TScreenSaver::Restore() {
  if (!pixels_) return;
  const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(window_);
  if (!dc) return;
  dc->Blit(DeviceRectOf(*dc, saved_rect_), *pixels_, {0, 0});
  ui::FlushRetainedImage(window_, saved_rect_);
}

}  // namespace ventrolo
