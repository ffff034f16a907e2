#include "platform/ui/window_dc.h"

#include "platform/graphics/gui_application.h"
#include "platform/graphics/painter_device.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

WindowDC::WindowDC(WindowHandle window) : window_(window) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record || record->destroyed || record->kind != WindowKind::Window) return;
  detail::EnsureRetainedImage(*record);
  if (record->image.isNull()) return;
  auto device =
      std::make_unique<TPainterDevice>(record->image, TDeviceTechnology::Raster, ScreenPixelsPerInchOfDesktop());
  if (!device->IsActive()) return;
  const TRect client = ClientRect(window);
  device->SetDeviceClip(TRect{0, 0, client.Width(), client.Height()});
  context_ = std::move(device);
}

WindowDC::~WindowDC() {
  if (!context_) return;
  context_.reset();
  if (IsWindow(window_)) {
    const TRect client = ClientRect(window_);
    FlushRetainedImage(window_, {0, 0, client.Width(), client.Height()});
  }
}

}  // namespace ventrolo::ui
