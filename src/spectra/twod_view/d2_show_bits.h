// The bits of a 2D spectrum's shared show mask, by their position, as the view, its style and the commands
// that annotate it read and set them.
#pragma once

namespace ventrolo {

/// The rulers.
inline constexpr int kRaisedBit = 16;
inline constexpr int kGridBit = 12;
/// The label sets.
inline constexpr int kLabelsBit = 9;
inline constexpr int kLabelGridBit = 10;
inline constexpr int kFullGridLinesBit = 5;
inline constexpr int kDiagonalBit = 6;
inline constexpr int kLabelIntensityBit = 4;
inline constexpr int kLabelIntegralBit = 11;
inline constexpr int kLabelAssignmentsBit = 14;
inline constexpr int kLabelAnnotationsBit = 24;
inline constexpr int kIntegralOutlinesBit = 23;

}  // namespace ventrolo
