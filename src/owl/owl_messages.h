// The numbered ranges of notifications and the flag bits of the window objects. Declared once here for
// the whole program.
#pragma once

#include <cstdint>

namespace ventrolo {

/// Control IDs and notification codes from here on never reach numbered handlers.
inline constexpr std::uint32_t kNumberedLimit = 4096;

/// Flag bits of a window object.
using OwlFlags = std::uint32_t;
inline constexpr OwlFlags kWbKeyboardHandler = 0x001;
inline constexpr OwlFlags kWbFromResource = 0x002;
inline constexpr OwlFlags kWbAutoCreate = 0x004;
inline constexpr OwlFlags kWbWindowObject = 0x040;
inline constexpr OwlFlags kWbNoEraseBackground = 0x100;

}  // namespace ventrolo
