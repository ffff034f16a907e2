// Short names for the buttons and keys that the tests hold while they point.
#pragma once

#include "editor/core/pointer_state.h"

namespace ventrolo::test {

inline constexpr TPointerState kNoKeys{};
inline constexpr TPointerState kWithShift{.shift = true};
inline constexpr TPointerState kWithControl{.control = true};
inline constexpr TPointerState kLeftHeld{.leftButton = true};

/// The same keys with the left button held, as during a drag.
constexpr TPointerState LeftHeld(TPointerState keys) {
  keys.leftButton = true;
  return keys;
}

}  // namespace ventrolo::test
