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
/// The arrow body of a single stroke.
inline constexpr ResId kIdsNoArrowBody{12040};
/// The hydrogen sides of an atom label: automatic, right, left, below, above.
inline constexpr ResId kIdsHydrogenSideFirst{8222};
/// The radicals by spin multiplicity: none, singlet, doublet, triplet.
inline constexpr ResId kIdsRadicalFirst{8227};

}  // namespace ventrolo
