// Remembered window rectangles of dialogs, under "Common Settings\Dialogs\" + name as "left top right bottom"
// in screen pixels.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"

namespace ventrolo {

inline constexpr std::string_view kDialogsKey = "Common Settings\\Dialogs";
inline constexpr std::string_view kDialogBoundsValue = "Bounds";

/// Nothing for an empty name, an absent value, or one that is no rectangle of positive size.
std::optional<TRect> ReadDialogBounds(std::string_view name);
/// Writes nothing for an empty name or an empty rectangle.
bool WriteDialogBounds(std::string_view name, const TRect& bounds);

}  // namespace ventrolo
