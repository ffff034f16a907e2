// The settings of manual atom numbering: prefix, numbering system, suffix and start number, asked for in a
// dialog and given to the caller's options when it closes with OK.
#pragma once

#include "editor/molecule/manual_numbering.h"

namespace ventrolo {

/// Shows the options; OK refuses, with an error box, a start number that is no whole number from 0 to
/// 9999. False, and the options as they were, after Cancel.
bool EditManualNumbering(TManualNumOptions& options);

}  // namespace ventrolo
