// Inside the window layer: the widgets' key codes as the virtual key codes of keyboard messages.
#pragma once

namespace ventrolo::ui::detail {

/// 0 for a key that has no virtual key code. The keypad's operators have codes of their own, apart from the
/// same characters on the main block.
int VirtualKeyOf(int qtKey, bool keypad = false);
/// The widgets' key code of a virtual key; 0 when there is none.
int QtKeyOf(int virtualKey);

}  // namespace ventrolo::ui::detail
