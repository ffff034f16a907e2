// A device context on a self-painted window: it draws on the window's retained image, in client pixels at
// the screen's pixel ratio, limited to the client area. Feedback drawn outside a paint message, repaint-now
// and XOR rubber bands all go there; what was drawn reaches the screen when the context goes, through the
// widget, which only ever copies the image.
#pragma once

#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

class WindowDC {
 public:
  explicit WindowDC(WindowHandle window);
  ~WindowDC();
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  /// Null for a control or a window that is gone. Valid until the window is resized or destroyed.
  TDeviceContext* Context() const { return context_.get(); }
  explicit operator bool() const { return context_ != nullptr; }
  WindowHandle Window() const { return window_; }

 private:
  WindowHandle window_;
  std::unique_ptr<TDeviceContext> context_;
};

}  // namespace ventrolo::ui
