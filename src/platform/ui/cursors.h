// The pointer's shape over a window. The shapes are the standard ones of the desktop, so that the pointer
// looks as the user expects whatever the theme.
#pragma once

#include <cstdint>

#include "platform/ui/window.h"

namespace ventrolo::ui {

enum class CursorShape : std::uint8_t {
  Arrow,
  Cross,
  SizeAll,
  PointingHand,
  OpenHand,
  ClosedHand,
  IBeam,
  Forbidden,
  DragCopy,
  SizeDiagonal,
  Wait,
};

/// The shape shown while the pointer is over the window; the window keeps it until told another.
void SetWindowCursor(WindowHandle window, CursorShape shape);
/// The shape set last; Arrow for a window that has none.
CursorShape WindowCursor(WindowHandle window);

}  // namespace ventrolo::ui
