// Operations on windows by handle that keep the objects of the window layer in step: a window that
// belongs to a control is shown, moved and stacked through the control's properties, so the control's
// idea of itself and the real window never drift apart. Other windows are handled directly.
#pragma once

#include <cstdint>

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace ventrolo {

/// The control's window; a null handle for nullptr or a control without a window (none is made).
ui::WindowHandle GetWindowHandle(const ui::Control* control);
/// The control's parent; else its owner when that is a windowed control; else nullptr.
ui::Control* ControlParentOrOwner(const ui::Control* control);
/// The window object behind the handle (a control that reports the window-object flag); else nullptr.
ui::Control* OWLObjectOfHandle(ui::WindowHandle window);

/// Shows the control (and its parent); a form takes the state asked for.
void ShowWindowObject(ui::Control* control, ui::Showing showing);

/// Where OWLSetWindowPos puts a window in the stacking order.
struct ZPlacement {
  enum class Kind : std::uint8_t { Top, Bottom, After };
  Kind kind = Kind::Top;
  ui::WindowHandle sibling;

  static ZPlacement Top() { return {Kind::Top, {}}; }
  static ZPlacement Bottom() { return {Kind::Bottom, {}}; }
  static ZPlacement After(ui::WindowHandle window) { return {Kind::After, window}; }
};

using WindowPosFlags = std::uint32_t;
inline constexpr WindowPosFlags kPosNoSize = 0x0001;
inline constexpr WindowPosFlags kPosNoMove = 0x0002;
inline constexpr WindowPosFlags kPosNoZOrder = 0x0004;
inline constexpr WindowPosFlags kPosShowWindow = 0x0040;
inline constexpr WindowPosFlags kPosHideWindow = 0x0080;

/// -1 on success for a control's window, else the result of the plain call (non-zero on success).
int OWLSetWindowPos(ui::WindowHandle window, ZPlacement insertAfter, int x, int y, int width, int height,
                    WindowPosFlags flags);

struct WindowPlacement {
  ui::Showing showing{.state = ui::ShowState::Normal};
  TRect normalPosition;
};
bool OWLSetWindowPlacement(ui::WindowHandle window, const WindowPlacement& placement);

}  // namespace ventrolo
