// The timers and strings of the drop-down lists and popup menus.
#pragma once

#include <cstdint>

#include "base/resources.h"

namespace ventrolo {

/// Polls the cursor while a list window is open.
inline constexpr std::uintptr_t kListHoverTimerId = 7;
inline constexpr int kListHoverPeriodMs = 200;
/// Scrolls a popup menu while the pointer is held above or below its rows.
inline constexpr std::uintptr_t kMenuScrollTimerId = 8;
inline constexpr int kMenuScrollPeriodMs = 50;
/// Watches, while a menu that holds no mouse capture is open, for a press elsewhere.
inline constexpr std::uintptr_t kMenuWatchTimerId = 11;
inline constexpr int kMenuWatchPeriodMs = 60;

/// String resource of the top line of a cell list.
inline constexpr ResId kIdsMixedValue{12090};

}  // namespace ventrolo
