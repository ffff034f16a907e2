#include "owl/window_handles.h"

#include "owl/owl_dispatch.h"
#include "platform/ui/form.h"

namespace ventrolo {

ui::WindowHandle GetWindowHandle(const ui::Control* control) {
  const auto* windowed = dynamic_cast<const ui::WinControl*>(control);
  return windowed ? windowed->HandleIfAllocated() : ui::WindowHandle();
}

QWidget* WindowWidgetOf(const ui::Control* control) { return ui::WindowWidget(GetWindowHandle(control)); }

ui::Control* ControlParentOrOwner(const ui::Control* control) {
  if (!control) return nullptr;
  if (control->Parent()) return control->Parent();
  auto* owner = dynamic_cast<ui::WinControl*>(control->Owner());
  return owner;
}

ui::Control* OWLObjectOfHandle(ui::WindowHandle window) {
  ui::Control* control = ui::ControlOfWindow(window);
  return control && IsFormObject(control) ? control : nullptr;
}

void ShowWindowObject(ui::Control* control, ui::Showing showing) {
  if (!control) return;
  if (auto* form = dynamic_cast<ui::Form*>(control)) {
    switch (showing.state) {
      case ui::ShowState::Normal:
        form->SetState(ui::WindowState::Normal);
        break;
      case ui::ShowState::Minimized:
        form->SetState(ui::WindowState::Minimized);
        break;
      case ui::ShowState::Maximized:
        form->SetState(ui::WindowState::Maximized);
        break;
      case ui::ShowState::Unchanged:
        break;
    }
  }
  if (control->Parent()) control->Parent()->Show();
  control->SetVisible(true);
}

}  // namespace ventrolo
