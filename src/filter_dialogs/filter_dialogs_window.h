// The exchange filters' questions as the program's own dialogs.
#pragma once

namespace ventrolo {

/// Makes the window layer's dialogs answer the filters' questions (SetFilterDialogs).
void RegisterFilterDialogs();

}  // namespace ventrolo
