// How a host window places its bars: it hands the free part of its client area to each bar in turn, every
// bar takes its band at its edge, and what is left is the host's own area.
#pragma once

#include <span>

#include "base/geometry.h"

namespace ventrolo {

/// A bar that docks at an edge of its host: toolbars and status or control lines.
class IDockedBar {
 public:
  virtual ~IDockedBar() = default;
  /// Takes the bar's band off `free`; `repaint` paints the bar at once.
  virtual void DockIn(TRect& free, bool repaint) = 0;
};

/// A window that docks bars around its own area: a bar whose size changed asks its nearest host to place
/// its bars again, and only a bar with a host offers to be customised.
class IBarHost {
 public:
  virtual ~IBarHost() = default;
  virtual void RelayoutBars() = 0;
};

/// Hands the rectangle to each bar (none for a null one) in turn; answers what the bars left.
TRect DockBarsInRect(std::span<IDockedBar* const> bars, TRect free, bool repaint = false);

}  // namespace ventrolo
