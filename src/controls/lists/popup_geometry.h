// Where popups stand: the top-level window above which a popup of a control opens, and a window's client
// area on the screen.
#pragma once

#include "base/geometry.h"
#include "platform/ui/window.h"

namespace ventrolo {

inline ui::WindowHandle TopLevelOf(ui::WindowHandle window) {
  while (window && ui::ParentOf(window)) window = ui::ParentOf(window);
  return window;
}

inline TRect ScreenClientRect(ui::WindowHandle window) {
  const TRect client = ui::ClientRect(window);
  const TPoint origin = ui::ClientToScreen(window, {0, 0});
  return {origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height()};
}

}  // namespace ventrolo
