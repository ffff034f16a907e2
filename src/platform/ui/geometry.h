// Points and rectangles of the window layer are those of the whole program, in device-independent pixels.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace ventrolo::ui {

inline TRect RectOfSize(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return {left, top, left + width, top + height};
}

}  // namespace ventrolo::ui
