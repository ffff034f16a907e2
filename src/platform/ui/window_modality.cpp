#include "platform/ui/window_modality.h"

#include <QWidget>

#include "platform/ui/window_record.h"

namespace ventrolo::ui {

std::function<void()> BeforeModalHook = [] {};

void SetWindowModal(WindowHandle window, bool modal) {
  if (QWidget* widget = detail::WidgetOf(window); widget && widget->isWindow()) {
    widget->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  }
}

bool IsOwnerOf(WindowHandle owner, WindowHandle window) {
  if (!owner || owner == window) return false;
  for (WindowHandle current = window; current;) {
    const WindowHandle up = ParentOf(current) ? ParentOf(current) : OwnerOf(current);
    if (up == owner) return true;
    current = up;
  }
  return false;
}

}  // namespace ventrolo::ui
