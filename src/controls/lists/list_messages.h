// The messages and timers by which drop-down lists and popup menus meet the controls that open them.
#pragma once

#include <cstdint>

#include "base/resources.h"
#include "platform/ui/message.h"

namespace ventrolo {

/// Posted by a list window to itself: close once the message that decided it is handled.
inline constexpr ui::MessageId kMsgCloseList = 0x64;
/// Posted to a popup menu: close it (and its submenus).
inline constexpr ui::MessageId kMsgCloseMenu = 0x604;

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
