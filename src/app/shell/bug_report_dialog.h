// The bug-report settings: whether "Report a Bug" opens the bug page or mails a prepared report, and the
// page and the address it uses.
#pragma once

#include "platform/ui/control.h"

namespace ventrolo {

/// Runs the dialog; OK stores what it shows.
void EditBugReportSettings(ui::Control* owner);

}  // namespace ventrolo
