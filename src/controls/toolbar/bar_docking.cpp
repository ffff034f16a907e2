#include "controls/toolbar/bar_docking.h"

namespace ventrolo {

TRect DockBarsInRect(std::span<IDockedBar* const> bars, TRect free, bool repaint) {
  for (IDockedBar* bar : bars) {
    if (bar) bar->DockIn(free, repaint);
  }
  return free;
}

}  // namespace ventrolo
