// The atoms of a zigzag chain that the chain tool draws out of an atom: bonds of one length at 120 degrees
// to each other, the chain's axis along the drag, as many bonds as the drag reaches over (at least one).
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

struct TZigzagChain {
  /// Where the chain starts: the atom it grows out of.
  TRPoint Start;
  /// A point on the chain's axis, away from the start.
  TRPoint Toward;
  /// How far along the axis the chain reaches.
  float Reach = 0;
  float BondLength = 0;
  /// A neighbour of the start atom: the first new atom goes to the other side of the axis, so that the
  /// chain zigzags on from it. Without one the chain bends first to the left of the axis, as seen on screen.
  std::optional<TRPoint> Neighbour;
};

/// The new atoms in order, the start left out; empty when the axis has no direction or no bond length.
std::vector<TRPoint> ZigzagChainPoints(const TZigzagChain& chain);

}  // namespace ventrolo
