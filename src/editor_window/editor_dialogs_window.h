// The editor's questions as the program's own dialogs, menus and clipboard.
#pragma once

namespace ventrolo {

/// Makes the window layer's dialogs answer the edit logic's questions (SetEditorDialogs).
void RegisterEditorDialogs();

}  // namespace ventrolo
