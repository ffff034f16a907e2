// Where the hydrogens of an atom go when its implicit hydrogens become atoms: spread around a bare atom,
// opposite a single neighbour, or in the largest free angle between the neighbours.
#include <algorithm>
#include <cmath>

#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"

namespace ventrolo {

namespace {

constexpr float kFullTurn = 6.28318f;
constexpr float kHalfTurn = 3.14159f;
constexpr float kThirdTurn = 2.0944f;
constexpr float kReferenceReach = 1000.0f;

/// The direction from the atom to a point, as an angle on the page.
float DirectionTo(const TEdAtom& atom, float x, float y) { return std::atan2(y - atom.Y, x - atom.X); }

TRPoint PointAt(const TEdAtom& atom, float angle, float distance) {
  return {atom.X + distance * std::cos(angle), atom.Y + distance * std::sin(angle)};
}

float FirstNeighbourDirection(const TEdAtom& atom) {
  const TEdAtom* first = atom.Neighbours.Count() > 0 ? atom.Neighbours.NeighbourAt(0) : nullptr;
  return first != nullptr ? DirectionTo(atom, first->X, first->Y) : 0.0f;
}

/// The largest gap (the first of equal ones) and the sum of the gaps before it.
void LargestGap(const std::vector<float>& gaps, float& gap, float& before) {
  gap = -1.0f;
  before = 0.0f;
  float sum = 0.0f;
  for (float value : gaps) {
    if (value > gap) {
      gap = value;
      before = sum;
    }
    sum += value;
  }
}

}  // namespace

std::vector<TRPoint> TEdAtom::ExplicitHydrogenPositions() const {
  const int neighbours = Neighbours.Count();
  if (neighbours == 0) return HydrogenPositions();
  bool ringBond = false;
  for (int i = 0; i < neighbours; ++i) {
    if (const TEdBond* bond = Neighbours.BondAt(i); bond != nullptr && bond->RingBond) ringBond = true;
  }
  if (ringBond) return HydrogenPositionsInGap();
  if (neighbours == 1) {
    const TEdBond* bond = Neighbours.BondAt(0);
    const bool triple = bond != nullptr && bond->Order == kOrderTriple;
    return Hydrogens == 1 && !triple ? HydrogenPositionOneNeighbour() : HydrogenPositionsInGap();
  }
  return HydrogenPositionsSplit();
}

std::vector<TRPoint> TEdAtom::HydrogenPositions() const {
  const float distance = static_cast<float>(DefaultBondLength(SizeFactor));
  const int count = std::max<int>(Hydrogens, 0);
  const float reference = DirectionTo(*this, X + kReferenceReach, Y);
  std::vector<TRPoint> points;
  for (int i = 0; i < count; ++i)
    points.push_back(
        PointAt(*this, reference + static_cast<float>(i) * kFullTurn / static_cast<float>(count), distance));
  return points;
}

std::vector<TRPoint> TEdAtom::HydrogenPositionOneNeighbour() const {
  const float distance = static_cast<float>(DefaultBondLength(SizeFactor));
  return {PointAt(*this, FirstNeighbourDirection(*this) + kThirdTurn, distance)};
}

std::vector<float> TEdAtom::NeighbourGaps() const {
  const float reference = FirstNeighbourDirection(*this);
  std::vector<float> angles;
  for (int i = 1; i < Neighbours.Count(); ++i) {
    const TEdAtom* other = Neighbours.NeighbourAt(i);
    if (other == nullptr) continue;
    float angle = DirectionTo(*this, other->X, other->Y) - reference;
    while (angle < 0) angle += kFullTurn;
    while (angle >= kFullTurn) angle -= kFullTurn;
    angles.push_back(angle);
  }
  angles.push_back(kFullTurn);
  std::sort(angles.begin(), angles.end());
  for (std::size_t i = angles.size(); i-- > 1;) angles[i] -= angles[i - 1];
  return angles;
}

std::vector<TRPoint> TEdAtom::HydrogenPositionsInGap() const {
  const float distance = static_cast<float>(DefaultBondLength(SizeFactor));
  const int count = std::max<int>(Hydrogens, 0);
  const float reference = FirstNeighbourDirection(*this);
  float gap = 0, before = 0;
  LargestGap(NeighbourGaps(), gap, before);
  std::vector<TRPoint> points;
  for (int i = 0; i < count; ++i)
    points.push_back(
        PointAt(*this, reference + before + static_cast<float>(i + 1) * gap / static_cast<float>(count + 1), distance));
  return points;
}

std::vector<TRPoint> TEdAtom::HydrogenPositionsSplit() const {
  const float distance = static_cast<float>(DefaultBondLength(SizeFactor));
  const int count = std::max<int>(Hydrogens, 0);
  const int inLargest = count - count / 2;
  const float reference = FirstNeighbourDirection(*this);
  const std::vector<float> gaps = NeighbourGaps();
  float gap = 0, before = 0;
  LargestGap(gaps, gap, before);
  std::vector<TRPoint> points;
  for (int i = 0; i < inLargest; ++i)
    points.push_back(PointAt(
        *this, reference + before + static_cast<float>(i + 1) * gap / static_cast<float>(inLargest + 1), distance));
  // The rest go into the gap that lies opposite the middle of the largest one.
  float opposite = before + gap / 2.0f + kHalfTurn;
  while (opposite >= kFullTurn) opposite -= kFullTurn;
  float start = 0.0f;
  float other = gaps.empty() ? kFullTurn : gaps.back();
  for (float value : gaps) {
    if (start + value >= opposite) {
      other = value;
      break;
    }
    start += value;
  }
  const int rest = count / 2;
  for (int i = 0; i < rest; ++i)
    points.push_back(
        PointAt(*this, reference + start + static_cast<float>(i + 1) * other / static_cast<float>(rest + 1), distance));
  return points;
}

}  // namespace ventrolo
