// The circle drawn inside an aromatic ring: a circle in a regular ring, else an ellipse laid along the
// ring's axis of symmetry, at three quarters of the free distance from the centre to the ring's sides.
#pragma once

#include <optional>
#include <span>

#include "base/geometry.h"

namespace ventrolo {

/// An ellipse with the half-axes of Rect about Centre, turned by Angle (radians) as `RotatePointSinCos` turns.
struct TRingCircle {
  TRRect Rect;
  TRPoint Centre;
  float Angle = 0.0f;
};

/// The circle for the ring's atom positions in ring order, walked either way; none with fewer than 3 points.
std::optional<TRingCircle> CalcRingCircle(std::span<const TRPoint> polygon);

}  // namespace ventrolo
