// How a host window places its bars: it hands the free part of its client area to each bar in turn, every
// bar takes its band at its edge, and what is left is the host's own area.
#pragma once

#include <span>

#include "base/geometry.h"
#include "platform/ui/window.h"

namespace ventrolo {

/// Sends each bar window the docking message with the rectangle; answers what the bars left.
TRect DockBarsInRect(std::span<const ui::WindowHandle> bars, TRect free, bool repaint = false);

}  // namespace ventrolo
