#include "ports/window/screen_saver.h"

#include "platform/ui/window_dc.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

TScreenSaver::~TScreenSaver() { Release(); }

void TScreenSaver::Release() {
  pixels_.reset();
  saved_rect_ = {};
}

void TScreenSaver::Save(const TRect& rect) {
  Release();
  const ui::WindowDC window(window_);
  if (!window) return;
  TDeviceContext& dc = *window.Context();
  const TRect device = DeviceRectOf(dc, rect);
  pixels_ = dc.GrabPixels(device);
  if (!pixels_) return;
  // What the device held of the rectangle: a part beyond the window is not saved.
  saved_rect_ = {std::max(device.Left, 0), std::max(device.Top, 0), 0, 0};
  saved_rect_.Right = saved_rect_.Left + static_cast<std::int32_t>(pixels_->Width() / pixels_->PixelRatio() + 0.5);
  saved_rect_.Bottom = saved_rect_.Top + static_cast<std::int32_t>(pixels_->Height() / pixels_->PixelRatio() + 0.5);
}

void TScreenSaver::Restore() {
  if (!pixels_) return;
  const ui::WindowDC window(window_);
  if (!window) return;
  window.Context()->Blit(saved_rect_, *pixels_, {0, 0});
}

}  // namespace ventrolo
