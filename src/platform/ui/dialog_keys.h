// Keyboard handling of dialogs. Two forms serve: IsDialogKey works on a dialog's windows by handle
// (Return presses the default button, Escape the Cancel button, the arrows move through a radio group);
// the objects of this layer are asked instead. Each key-down goes to the form's KeyPreview first; a key that
// the focused control does not want (Tab, the arrows, Enter, Escape, by its answer to kWmGetDialogCode) then
// goes to the form's DialogKey; a character that it does not want, and any character typed with Alt, to its
// DialogChar. Forms and windowed controls hand both on to their children until one takes it: the default push button
// takes Enter, the cancel button Escape, the control whose caption marks the character takes the character.
// What nobody takes goes on to the control, and Tab then moves the focus along the tab order.
#pragma once

#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// Answers true when the key, pressed on `target`, was a dialog key of `dialog` and has been handled.
bool IsDialogKey(WindowHandle dialog, WindowHandle target, const TKeyEvent& event);

/// The push button of the dialog that Return presses: the focused push button, else the one with the
/// default style; a null handle when there is none.
WindowHandle DefaultButtonOf(WindowHandle dialog);

/// Asked for each key and character of a windowed control before the control has it; true when a form
/// took it.
bool PreviewDialogKey(WinControl& control, const TKeyEvent& event);
bool PreviewDialogChar(WinControl& control, const TCharEvent& event);

/// Whether the character is the accelerator of the caption: the one after a single "&", in any case.
bool IsAccelerator(char character, std::string_view caption);

}  // namespace ventrolo::ui
