// The editor's key and button bits (held buttons, Shift, Ctrl) as a typed pointer event.
#pragma once

#include "editor/core/editor_ids.h"
#include "support/window_input.h"

namespace ventrolo::test {

inline ui::TPointerEvent EditorPointer(ui::PointerAction action, TPoint at, std::uint16_t keys) {
  ui::PointerButtons held = 0;
  if ((keys & kKeysLeftButton) != 0) held |= ui::kLeftButton;
  if ((keys & kKeysRightButton) != 0) held |= ui::kRightButton;
  if ((keys & kKeysMiddleButton) != 0) held |= ui::kMiddleButton;
  ui::Modifiers modifiers = 0;
  if ((keys & kKeysShift) != 0) modifiers |= ui::kShiftModifier;
  if ((keys & kKeysControl) != 0) modifiers |= ui::kControlModifier;
  return PointerAt(action, at, held, modifiers);
}

}  // namespace ventrolo::test
