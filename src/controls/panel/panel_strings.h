// The string resources of the property panel and its value edits.
#pragma once

#include "base/resources.h"
#include "controls/lists/list_messages.h"

namespace ventrolo {

/// Shown by a field that leaves the property of each object as it is.
inline constexpr ResId kIdsUnsetValue{8210};
/// The pen style that draws no line, and the thinnest pen width.
inline constexpr ResId kIdsNoLine{12091};
inline constexpr ResId kIdsHairline{12092};

}  // namespace ventrolo
