// How the program's own dialogs open: in the middle of the work area of the monitor that holds their owner
// (or of the primary monitor when they have none), in front, with the keyboard, also where no window
// manager hands it to them.
#pragma once

class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace ventrolo::ui::detail {

/// The owner given, or the program's active window when none is.
QWidget* DialogParent(QWidget* owner);

/// Call from the dialog's show event, once it has its size.
void PresentDialog(QWidget& dialog);

/// Return in the field of an editable combo box presses the dialog's default button, as it does in any other
/// field; Qt's combo box keeps it for itself when the text is one of its entries. With the list open,
/// Return still picks the entry.
void ReturnPressesDefault(QComboBox& combo, QPushButton& button);

/// Runs the dialog modally and gives the keyboard back to the window that had it before.
int RunModal(QDialog& dialog);

}  // namespace ventrolo::ui::detail
