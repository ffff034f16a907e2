// The buttons and keys that a tool sees (held buttons, Shift, Ctrl) as the toolkit's typed pointer event.
#pragma once

#include "editor/core/pointer_state.h"
#include "support/window_input.h"

namespace ventrolo::test {

inline ui::TPointerEvent EditorPointer(ui::PointerAction action, TPoint at, TPointerState keys) {
  ui::PointerButtons held = 0;
  if (keys.leftButton) held |= ui::kLeftButton;
  if (keys.rightButton) held |= ui::kRightButton;
  if (keys.middleButton) held |= ui::kMiddleButton;
  ui::Modifiers modifiers = 0;
  if (keys.shift) modifiers |= ui::kShiftModifier;
  if (keys.control) modifiers |= ui::kControlModifier;
  return PointerAt(action, at, held, modifiers);
}

}  // namespace ventrolo::test
