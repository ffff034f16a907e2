// How the program's own dialogs open: in the middle of the work area of the monitor that holds their owner
// (or of the primary monitor when they have none), in front, with the keyboard, also where no window
// manager hands it to them.
#pragma once

class QDialog;
class QWidget;

namespace ventrolo::ui::detail {

/// Call from the dialog's show event, once it has its size.
void PresentDialog(QWidget& dialog);

/// Runs the dialog modally and gives the keyboard back to the window that had it before.
int RunModal(QDialog& dialog);

}  // namespace ventrolo::ui::detail
