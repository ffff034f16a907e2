// The timers and control IDs by which status and control lines meet their controls.
#pragma once

#include <cstdint>

#include "controls/lists/list_messages.h"
#include "controls/toolbar/toolbar_messages.h"

namespace ventrolo {

/// Polls the cursor while a control of the line shows its hot look.
inline constexpr std::uintptr_t kLineHotTimerId = kHoverTimerId;
inline constexpr int kLineHotTimerPeriodMs = kHoverTimerPeriodMs;
/// Shows the hint of the hot control once the mouse rests on it.
inline constexpr std::uintptr_t kLineHintTimerId = 9;
inline constexpr int kLineHintDelayMs = 500;
/// Polls, while the chevron window is open, for a click elsewhere or another active window.
inline constexpr std::uintptr_t kChevronWatchTimerId = 10;
inline constexpr int kChevronWatchPeriodMs = 60;

/// The control ID of the combo box inside a line combo control.
inline constexpr std::int32_t kLineComboId = 100;

}  // namespace ventrolo
