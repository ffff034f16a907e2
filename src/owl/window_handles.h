// The window objects behind windows, and showing one as a whole.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace ventrolo {

/// The control's window; a null handle for nullptr or a control without a window (none is made).
ui::WindowHandle GetWindowHandle(const ui::Control* control);
/// The widget of the control's window; null where GetWindowHandle has no window.
QWidget* WindowWidgetOf(const ui::Control* control);
/// The control's parent; else its owner when that is a windowed control; else nullptr.
ui::Control* ControlParentOrOwner(const ui::Control* control);
/// The window object behind the handle (a control that reports the window-object flag); else nullptr.
ui::Control* OWLObjectOfHandle(ui::WindowHandle window);

/// Shows the control (and its parent); a form takes the state asked for.
void ShowWindowObject(ui::Control* control, ui::Showing showing);

}  // namespace ventrolo
