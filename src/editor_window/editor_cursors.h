// The editor's cursors: each cursor id of the handlers stands for one of the desktop's pointer shapes.
#pragma once

#include <cstdint>

#include "platform/ui/cursors.h"

namespace ventrolo {

/// The shape of a TEditorCursor id; the arrow for an id that names none.
ui::CursorShape CursorShapeOf(std::uint16_t cursorId);
/// Shows the cursor over the window with the handle value; nothing without a window.
void ShowEditorCursor(std::uint32_t window, std::uint16_t cursorId);

}  // namespace ventrolo
