// The world frame of a spectrum. Curve nodes, labels, marks, regions, delta items and projection nodes keep
// their positions in it, and every layout maps it onto the current plot rectangle, one scale and one offset
// per axis. Stored positions depend on it, so it never changes. Its top lies above its bottom, and one unit
// beyond an edge counts as outside.
#pragma once

#include "base/geometry.h"

namespace ventrolo {

inline constexpr TRRect kViewFrame{0.0f, 0.0f, 100.0f, 100.0f};

}  // namespace ventrolo
