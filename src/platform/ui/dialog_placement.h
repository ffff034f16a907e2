// Where the program's own dialogs open: in the middle of the work area of the monitor that holds their
// owner, or of the primary monitor when they have none.
#pragma once

class QWidget;

namespace ventrolo::ui::detail {

/// Call once the dialog has its size, as its show event does.
void CentreOnMonitor(QWidget& dialog);

}  // namespace ventrolo::ui::detail
