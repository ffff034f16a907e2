// A window that lends the keyboard focus to the controls of a line (a combo box, a button with a list) and
// gets it back once the user is done with them.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace ventrolo {

class IFocusLender {
 public:
  virtual ~IFocusLender() = default;
  /// The line control gives the keyboard focus back.
  virtual void FocusReturned() = 0;
};

/// Tells the lender, once the current handler has unwound, that the focus comes back; nothing when the lender
/// (or its window) is gone by then or listens to no such news.
inline void ReturnFocusLater(ui::Control* lender) {
  auto* windowed = dynamic_cast<ui::WinControl*>(lender);
  if (!windowed || !windowed->HandleAllocated()) return;
  const ui::WindowHandle window = windowed->HandleIfAllocated();
  ui::PostCall(window, [window] {
    if (auto* target = dynamic_cast<IFocusLender*>(ui::ControlOfWindow(window))) target->FocusReturned();
  });
}

}  // namespace ventrolo
