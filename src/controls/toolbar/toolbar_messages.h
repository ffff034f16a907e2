// The messages by which toolbars and lines meet their host and the frame.
#pragma once

#include "platform/ui/message.h"

namespace ventrolo {

/// The timer that notices the mouse leaving a bar.
inline constexpr std::uintptr_t kHoverTimerId = 7;
inline constexpr int kHoverTimerPeriodMs = 50;

// Commands of the customise menu.
inline constexpr std::uint16_t kCmdToggleCellLayout = 11230;
inline constexpr std::uint16_t kCmdShowHideButton = 11232;
inline constexpr std::uint16_t kCmdResetHidden = 11233;
inline constexpr std::uint16_t kCmdFrameOption = 11234;
inline constexpr std::uint16_t kCmdGrayScale = 11235;
inline constexpr std::uint16_t kCmdColoredHilight = 11236;

}  // namespace ventrolo
