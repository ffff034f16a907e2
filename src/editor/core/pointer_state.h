// What a tool learns of the buttons and keys at a pointer or wheel event. The window that holds the
// editor turns its toolkit's event into this, so that the tools see typed fields and no key word.
#pragma once

namespace ventrolo {

/// The buttons held and the modifier keys down at a pointer event, as the tools see them.
struct TPointerState {
  bool leftButton = false;
  bool rightButton = false;
  bool middleButton = false;
  bool shift = false;
  bool control = false;

  bool operator==(const TPointerState&) const = default;
};

}  // namespace ventrolo
