#include "chem/convert/explicit_atoms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/geometry.h"
#include "base/numbers.h"
#include "chem/molecule/molecule.h"
#include "chem/query/substructure_match.h"

namespace ventrolo {
namespace {

constexpr float kDefaultDistance = 50.0f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;
/// 120 degrees as the single-precision value the placement has always used.
constexpr float kThirdTurn = 2.0944f;

struct Point {
  float X, Y;
};

/// The point at distance d from the atom, in the direction of the reference turned by the angle.
Point Toward(const TAtom& atom, const TAtom& reference, float angle, float d) {
  Point p{};
  PointAtDistanceAngle(p.X, p.Y, static_cast<float>(reference.X), static_cast<float>(reference.Y),
                       static_cast<float>(atom.X), static_cast<float>(atom.Y), angle, d);
  return p;
}

int FirstOccupiedNeighbour(const TAtom& atom) {
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (entry.IsOccupied()) return entry.Atom;
  }
  return 0;
}

/// Count positions over gap number g, each a step of gap / (count + 1) further, from the reference.
void SpreadOverGap(const TAtom& atom, const TAtom& reference, float start, float gap, int count, float d,
                   std::vector<Point>& positions) {
  const float step = gap / static_cast<float>(count + 1);
  for (int k = 0; k < count; ++k) positions.push_back(Toward(atom, reference, start + (k + 1) * step, d));
}

/// The first largest gap and the sum of the gaps before it.
void LargestGap(const std::vector<float>& gaps, std::size_t& index, float& before) {
  index = static_cast<std::size_t>(std::max_element(gaps.begin(), gaps.end()) - gaps.begin());
  before = 0;
  for (std::size_t k = 0; k < index; ++k) before += gaps[k];
}

}  // namespace

void NormaliseRGroupSymbols(TMolecule* molecule) {
  if (!molecule) return;
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    if (IsRGroupLabel(molecule->GetAtomLabel(atom))) molecule->SetAtomSymbol(atom, atom_symbol::kAttachment);
  }
}

int CountHNeighbours(const TMolecule* molecule, int atom) {
  if (!molecule || !molecule->IsValidAtom(atom)) return 0;
  int count = 0;
  for (const TNeighbourEntry& entry : molecule->Atom(atom)->Neighbours) {
    // Every hydrogen symbol counts, a deuterium or tritium drawn as an isotope of H too.
    if (entry.IsOccupied() && molecule->GetAtomSymbol(entry.Atom) == atom_symbol::kHydrogen) ++count;
  }
  return count;
}

float MeanNeighbourDistance(const TMolecule& molecule, const TAtom& atom) {
  float sum = 0;
  int count = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    const TAtom* other = entry.IsOccupied() ? molecule.Atom(entry.Atom) : nullptr;
    if (!other) continue;
    sum += std::hypot(static_cast<float>(other->X - atom.X), static_cast<float>(other->Y - atom.Y));
    ++count;
  }
  const float mean = count ? sum / static_cast<float>(count) : 0;
  return mean > 0 ? mean : kDefaultDistance;
}

std::vector<float> NeighbourGaps(const TMolecule& molecule, int atom) {
  std::vector<float> angles;
  if (!molecule.IsValidAtom(atom)) return angles;
  const TAtom& centre = *molecule.Atom(atom);
  const int referenceAtom = FirstOccupiedNeighbour(centre);
  if (referenceAtom == 0 || !molecule.IsValidAtom(referenceAtom)) return angles;
  const TAtom& reference = *molecule.Atom(referenceAtom);
  // The reference is the first occupied entry; the places count the occupied entries only.
  for (const TNeighbourEntry& entry : centre.Neighbours) {
    if (!entry.IsOccupied() || entry.Atom == referenceAtom || !molecule.IsValidAtom(entry.Atom)) continue;
    const TAtom& other = *molecule.Atom(entry.Atom);
    angles.push_back(VertexAngle(static_cast<float>(reference.X), static_cast<float>(reference.Y),
                                 static_cast<float>(centre.X), static_cast<float>(centre.Y),
                                 static_cast<float>(other.X), static_cast<float>(other.Y)));
  }
  angles.push_back(kTwoPi);
  std::sort(angles.begin(), angles.end());
  std::vector<float> gaps(angles.size());
  for (std::size_t k = 0; k < angles.size(); ++k) gaps[k] = k == 0 ? angles[0] : angles[k] - angles[k - 1];
  return gaps;
}

bool AddExplicitAtoms(TMolecule* molecule, int atom, int count, std::string_view symbol) {
  if (!molecule || !molecule->IsValidAtom(atom) || count < 1) return false;
  const TAtom parent = *molecule->Atom(atom);
  const float d = static_cast<float>(TrueRound(MeanNeighbourDistance(*molecule, parent)));
  const int neighbours = AtomNeighbourCount(parent);
  std::vector<Point> positions;
  if (neighbours == 0) {
    for (int k = 0; k < count; ++k) {
      const float angle = static_cast<float>(k) * kTwoPi / static_cast<float>(count);
      positions.push_back({parent.X + d * std::cos(angle), parent.Y + d * std::sin(angle)});
    }
  } else {
    const TAtom& reference = *molecule->Atom(FirstOccupiedNeighbour(parent));
    const std::vector<float> gaps = NeighbourGaps(*molecule, atom);
    std::size_t largest = 0;
    float before = 0;
    LargestGap(gaps, largest, before);
    const bool ring = molecule->HasRingBond(parent);
    const bool triple = molecule->GetBondCode(atom, reference.AtomNo) == bond_code::kChainTriple;
    if (!ring && neighbours == 1 && count == 1 && !triple) {
      positions.push_back(Toward(parent, reference, kThirdTurn, d));
    } else if (!ring && neighbours >= 2) {
      // Half of the atoms over the largest gap, the others over the gap opposite its middle.
      const int second = count / 2;
      const int first = count - second;
      SpreadOverGap(parent, reference, before, gaps[largest], first, d, positions);
      float opposite = NormalizeAngle2Pi(before + gaps[largest] / 2 + kPi);
      std::size_t other = gaps.size() - 1;
      float sum = 0;
      for (std::size_t k = 0; k < gaps.size(); ++k) {
        if (sum + gaps[k] >= opposite) {
          other = k;
          break;
        }
        sum += gaps[k];
      }
      float otherBefore = 0;
      for (std::size_t k = 0; k < other; ++k) otherBefore += gaps[k];
      if (second > 0) SpreadOverGap(parent, reference, otherBefore, gaps[other], second, d, positions);
    } else {
      SpreadOverGap(parent, reference, before, gaps[largest], count, d, positions);
    }
  }
  for (const Point& position : positions) {
    TAtom& added = molecule->AddAtom(symbol);
    added.RingSystemNo = parent.RingSystemNo;
    added.FragmentNo = parent.FragmentNo;
    added.X = TrueRound(position.X);
    added.Y = TrueRound(position.Y);
    molecule->SetBondCode(atom, added.AtomNo, BondWrite::Replace, bond_code::kChainSingle);
    // The count is a byte: it stops at 0 rather than wrapping.
    TAtom& record = *molecule->Atom(atom);
    if (record.HCount > 0) --record.HCount;
  }
  return true;
}

}  // namespace ventrolo
