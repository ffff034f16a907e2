// The keyboard of a dialog: Return presses the default button, Escape the Cancel button, and the arrow
// keys move through a group of radio buttons. Tab and Shift+Tab move through the tab order by the
// widgets' own handling. A dialog gives each key-down message of its windows to this first.
#pragma once

#include "platform/ui/window.h"

namespace ventrolo::ui {

/// Answers true when the message was a dialog key of `dialog` and has been handled.
bool IsDialogMessage(WindowHandle dialog, WindowHandle target, const Message& message);

/// The push button of the dialog that Return presses: the focused push button, else the one with the
/// default style; a null handle when there is none.
WindowHandle DefaultButtonOf(WindowHandle dialog);

}  // namespace ventrolo::ui
