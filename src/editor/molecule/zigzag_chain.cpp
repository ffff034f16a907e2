#include "editor/molecule/zigzag_chain.h"

#include <algorithm>
#include <cmath>

namespace ventrolo {
namespace {

/// How far one bond of a 120-degree zigzag advances along its axis: cos 30 degrees of its length.
constexpr float kAdvanceShare = 0.8660254f;
/// How far every second atom lies off the axis: sin 30 degrees of the bond length.
constexpr float kOffsetShare = 0.5f;
/// No chain holds more bonds than this, however far the pointer went.
constexpr int kMostBonds = 500;

}  // namespace

std::vector<TRPoint> ZigzagChainPoints(const TZigzagChain& chain) {
  const float length = RPointDist(chain.Start, chain.Toward);
  if (!(length > 0.0f) || !(chain.BondLength > 0.0f)) return {};
  const TRPoint along{(chain.Toward.X - chain.Start.X) / length, (chain.Toward.Y - chain.Start.Y) / length};
  // Page y grows downwards: the left of the axis on screen is (y, -x).
  TRPoint off{along.Y, -along.X};
  if (chain.Neighbour) {
    const TRPoint n = *chain.Neighbour - chain.Start;
    if (n.X * off.X + n.Y * off.Y > 0.0f) off = off * -1.0f;
  }
  const float step = kAdvanceShare * chain.BondLength;
  const int bonds = std::clamp(static_cast<int>(std::lround(chain.Reach / step)), 1, kMostBonds);
  std::vector<TRPoint> points;
  points.reserve(static_cast<std::size_t>(bonds));
  for (int index = 1; index <= bonds; ++index) {
    const float side = index % 2 == 1 ? kOffsetShare * chain.BondLength : 0.0f;
    points.push_back(chain.Start + along * (step * static_cast<float>(index)) + off * side);
  }
  return points;
}

}  // namespace ventrolo
