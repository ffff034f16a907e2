// Points and rectangles of the window layer are those of the whole program, in device-independent pixels.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "platform/ui/message.h"

namespace ventrolo::ui {

inline TRect RectOfSize(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return {left, top, left + width, top + height};
}

/// The client point of a mouse message: two signed 16-bit values in lParam.
inline TPoint MousePointOf(const Message& message) {
  return {SignedLoWord(static_cast<std::uintptr_t>(message.lParam)),
          SignedHiWord(static_cast<std::uintptr_t>(message.lParam))};
}

}  // namespace ventrolo::ui
