// The string resources of the property panel and its value edits.
#pragma once

#include "base/resources.h"

namespace ventrolo {

/// The top line of a list whose objects hold different values.
inline constexpr ResId kIdsMixedValue{12090};
/// Shown by a field that leaves the property of each object as it is.
inline constexpr ResId kIdsUnsetValue{8210};
/// The pen style that draws no line, and the thinnest pen width.
inline constexpr ResId kIdsNoLine{12091};
inline constexpr ResId kIdsHairline{12092};
/// The arrow body of a single stroke.
inline constexpr ResId kIdsNoArrowBody{12040};
/// The hydrogen sides of an atom label: automatic, right, left, below, above.
inline constexpr ResId kIdsHydrogenSideFirst{8222};
/// The entries of a table cell's alignment and fit lists.
inline constexpr ResId kIdsAlignLeft{65087};
inline constexpr ResId kIdsAlignCentre{65056};
inline constexpr ResId kIdsAlignRight{65057};
inline constexpr ResId kIdsAlignAcrossDefault{65058};
inline constexpr ResId kIdsAlignTop{65059};
inline constexpr ResId kIdsAlignMiddle{65060};
inline constexpr ResId kIdsAlignBottom{65061};
inline constexpr ResId kIdsAlignDownDefault{65062};
inline constexpr ResId kIdsFitCell{65063};
inline constexpr ResId kIdsFitContents{65064};
inline constexpr ResId kIdsFitNone{65065};
/// The first entry of the element list: the element that stands for no particular element, carbon.
inline constexpr ResId kIdsDefaultElement{12093};
/// The radicals by spin multiplicity: none, singlet, doublet, triplet.
inline constexpr ResId kIdsRadicalFirst{8227};

}  // namespace ventrolo
