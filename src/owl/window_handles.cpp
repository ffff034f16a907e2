#include "owl/window_handles.h"

#include <algorithm>

#include "owl/owl_dispatch.h"
#include "platform/ui/form.h"

namespace ventrolo {

ui::WindowHandle GetWindowHandle(const ui::Control* control) {
  const auto* windowed = dynamic_cast<const ui::WinControl*>(control);
  return windowed ? windowed->HandleIfAllocated() : ui::WindowHandle();
}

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

namespace {

void ApplyPlacement(ui::WindowHandle window, ZPlacement insertAfter) {
  switch (insertAfter.kind) {
    case ZPlacement::Kind::Top:
      ui::SetZOrder(window, ui::ZOrder::Top);
      break;
    case ZPlacement::Kind::Bottom:
      ui::SetZOrder(window, ui::ZOrder::Bottom);
      break;
    case ZPlacement::Kind::After:
      ui::PlaceBehind(window, insertAfter.sibling);
      break;
  }
}

}  // namespace

int OWLSetWindowPos(ui::WindowHandle window, ZPlacement insertAfter, int x, int y, int width, int height,
                    WindowPosFlags flags) {
  ui::Control* control = ui::ControlOfWindow(window);
  if (!control) {
    if (!ui::IsWindow(window)) return 0;
    const TRect now = ui::WindowRect(window);
    const int left = (flags & kPosNoMove) ? now.Left : x;
    const int top = (flags & kPosNoMove) ? now.Top : y;
    const int w = (flags & kPosNoSize) ? now.Width() : width;
    const int h = (flags & kPosNoSize) ? now.Height() : height;
    if ((flags & (kPosNoMove | kPosNoSize)) != (kPosNoMove | kPosNoSize)) {
      ui::MoveWindow(window, ui::RectOfSize(left, top, w, h));
    }
    if ((flags & kPosNoZOrder) == 0) ApplyPlacement(window, insertAfter);
    if (flags & kPosShowWindow) ui::ShowWindow(window, {.activate = false});
    if (flags & kPosHideWindow) ui::HideWindow(window);
    return 1;
  }
  if (flags & kPosShowWindow) {
    control->Show();
    return control->Visible() ? -1 : 0;
  }
  if (flags & kPosHideWindow) {
    control->Hide();
    return control->Visible() ? 0 : -1;
  }
  const TRect bounds = control->Bounds();
  const bool noSize = (flags & kPosNoSize) != 0;
  const bool noMove = (flags & kPosNoMove) != 0;
  if (!noSize && !noMove) {
    control->SetBounds(ui::RectOfSize(x, y, width, height));
  } else if (noSize && !noMove) {
    control->SetBounds(ui::RectOfSize(x, y, bounds.Width(), bounds.Height()));
  } else if (!noSize && noMove) {
    control->SetBounds(ui::RectOfSize(bounds.Left, bounds.Top, width, height));
  }
  if (flags & kPosNoZOrder) return -1;
  if (control->Parent()) {
    switch (insertAfter.kind) {
      case ZPlacement::Kind::Top:
        control->BringToFront();
        break;
      case ZPlacement::Kind::Bottom:
        control->SendToBack();
        break;
      case ZPlacement::Kind::After:
        // Placed right behind the control that owns the sibling window, when there is one.
        if (ui::Control* sibling = ui::ControlOfWindow(insertAfter.sibling);
            sibling && sibling->Parent() == control->Parent()) {
          ApplyPlacement(window, insertAfter);
        }
        break;
    }
    return -1;
  }
  ApplyPlacement(window, insertAfter);
  return 1;
}

bool OWLSetWindowPlacement(ui::WindowHandle window, const WindowPlacement& placement) {
  if (!ui::IsWindow(window)) return false;
  ui::Control* control = ui::ControlOfWindow(window);
  if (control) {
    control->SetBounds(placement.normalPosition);
  } else {
    ui::MoveWindow(window, placement.normalPosition);
    ui::ShowWindow(window, placement.showing);
  }
  if (control) ShowWindowObject(control, placement.showing);
  return true;
}

}  // namespace ventrolo
