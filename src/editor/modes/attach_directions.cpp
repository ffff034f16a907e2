#include "editor/modes/attach_directions.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"

namespace ventrolo {

namespace {

constexpr double kPi = 3.14159;
constexpr double kFullTurn = 2.0 * kPi;
constexpr double kThirdTurn = kFullTurn / 3.0;
/// Gaps this close to the widest one count as equally wide.
constexpr double kGapTolerance = 3.0 * kPi / 180.0;

double AngleTo(const TEdAtom& from, const TEdAtom& to) {
  return std::atan2(static_cast<double>(to.Y) - from.Y, static_cast<double>(to.X) - from.X);
}

std::vector<float> GapBisectors(const TEdAtom& atom) {
  const double reference = AngleTo(atom, *atom.Neighbours.NeighbourAt(0));
  std::vector<double> angles{0.0, kFullTurn};
  for (int i = 1; i < atom.Neighbours.Count(); ++i) {
    const TEdAtom* other = atom.Neighbours.NeighbourAt(i);
    if (other == nullptr) continue;
    double relative = std::fmod(AngleTo(atom, *other) - reference + kFullTurn, kFullTurn);
    if (relative < 0) relative += kFullTurn;
    angles.push_back(relative);
  }
  std::sort(angles.begin(), angles.end());
  double widest = 0;
  for (std::size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
  std::vector<float> directions;
  for (std::size_t i = 1; i < angles.size() && directions.size() < kMaxAttachDirections; ++i) {
    if (angles[i] - angles[i - 1] >= widest - kGapTolerance)
      directions.push_back(static_cast<float>(reference + (angles[i] + angles[i - 1]) / 2.0));
  }
  return directions;
}

}  // namespace

std::vector<float> TemplateAttachDirections(const TEdAtom& atom, bool straight) {
  const int bonds = atom.BondCount();
  if (bonds > kMaxBondsForAttachment) return {};
  if (bonds == 0) return {0.0f, static_cast<float>(kThirdTurn), static_cast<float>(2.0 * kThirdTurn)};
  const TEdAtom* neighbour = atom.Neighbours.NeighbourAt(0);
  if (neighbour == nullptr) return {};
  if (bonds == 1) {
    const double reference = AngleTo(atom, *neighbour);
    const TEdBond* bond = atom.Neighbours.BondAt(0);
    if (straight || (bond != nullptr && bond->Order == kOrderTriple)) return {static_cast<float>(reference + kPi)};
    return {static_cast<float>(reference + kThirdTurn), static_cast<float>(reference + 2.0 * kThirdTurn)};
  }
  return GapBisectors(atom);
}

}  // namespace ventrolo
