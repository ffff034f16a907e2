#include "controls/toolbar/bar_docking.h"

#include "controls/toolbar/toolbar_messages.h"

namespace ventrolo {

TRect DockBarsInRect(std::span<const ui::WindowHandle> bars, TRect free, bool repaint) {
  for (const ui::WindowHandle bar : bars) {
    if (bar) ui::SendMessage(bar, kMsgDockInRect, repaint ? 1 : 0, reinterpret_cast<ui::LParam>(&free));
  }
  return free;
}

}  // namespace ventrolo
