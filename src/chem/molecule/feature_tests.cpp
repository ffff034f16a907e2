// Whole-molecule feature tests and small repairs that formats and calculations ask for.
#include <algorithm>

#include "chem/elements/element_table.h"
#include "chem/molecule/bond_marks.h"
#include "chem/molecule/molecule.h"
#include "chem/molecule/valence_fit.h"
#include "chem/perception/ring.h"

namespace ventrolo {

namespace {

constexpr int kDeuteriumMass = 2;
constexpr int kTritiumMass = 3;

StereoCentreTest gStereoCentreTest = nullptr;

template <typename Test>
bool AnyAtom(std::span<const std::unique_ptr<TAtom>> atoms, Test test) {
  return std::any_of(atoms.begin(), atoms.end(), [&](const auto& atom) { return test(*atom); });
}

template <typename Test>
bool AnyCode(std::span<const std::unique_ptr<TAtom>> atoms, Test test) {
  return AnyAtom(atoms, [&](const TAtom& atom) {
    return std::any_of(atom.Neighbours.begin(), atom.Neighbours.end(),
                       [&](const TNeighbourEntry& entry) { return entry.IsOccupied() && test(entry.Code); });
  });
}

bool MarkBetween(std::int32_t code, int low, int high) {
  const int mark = BondStereoOfCode(code);
  return mark >= low && mark <= high;
}

/// The directed form of an undirected stereo mark, or None when the mark is directed already.
StereoMark DirectedForm(StereoMark mark) {
  switch (mark) {
    case StereoMark::HashBoth:
      return StereoMark::HashFrom;
    case StereoMark::WedgeBoth:
      return StereoMark::WedgeFrom;
    case StereoMark::Wedge2Both:
      return StereoMark::Wedge2From;
    default:
      return StereoMark::None;
  }
}

}  // namespace

void SetStereoCentreTest(StereoCentreTest test) { gStereoCentreTest = test; }

bool TMolecule::IsStereoCentreCached(int atom) const {
  if (StereoCentreFlags) {
    return atom >= 0 && static_cast<std::size_t>(atom) < StereoCentreFlags->size() && (*StereoCentreFlags)[atom] != 0;
  }
  return gStereoCentreTest && IsValidAtom(atom) && gStereoCentreTest(*this, atom);
}

void TMolecule::FitAllHydrogens() {
  for (auto& atom : Slots()) FitAtomHydrogens(*atom);
}

bool TMolecule::ElementIsMetal(const TAtom& atom) const {
  const TElement* element = FindElement(atom.Symbol, false);
  return element && IsMetalByNumber(element->AtomicNumber);
}

void TMolecule::HydrogenIsotopesToSymbols() {
  for (auto& atom : Slots()) {
    if (atom->Symbol != atom_symbol::kHydrogen || atom->Isotope <= 0) continue;
    if (atom->Isotope == kDeuteriumMass) atom->Symbol = atom_symbol::kDeuterium;
    if (atom->Isotope == kTritiumMass) atom->Symbol = atom_symbol::kTritium;
    atom->Isotope = 0;
  }
}

bool TMolecule::OrientStereoMarks() {
  bool changed = false;
  for (int a = 1; a <= Count(); ++a) {
    for (int k = 1; k <= kMaxNeighbours; ++k) {
      const TNeighbourEntry entry = Atom(a)->Entry(k);
      if (!entry.IsOccupied()) continue;
      const StereoMark directed = DirectedForm(BondMarkOfCode(entry.Code));
      if (directed == StereoMark::None) continue;
      const std::int32_t code = MakeBondCode(directed, BondOrderOfCode(entry.Code));
      const bool fromHere = IsStereoCentreCached(a);
      changed |= SetBondStereoMark(*this, fromHere ? a : entry.Atom, fromHere ? entry.Atom : a, code);
    }
  }
  return changed;
}

bool TMolecule::RingBondsAromatic(const TRing* ring) const {
  if (!ring || ring->Count == 0) return false;
  for (int position = 1; position <= ring->Count; ++position) {
    int a = 0;
    int b = 0;
    if (!ring->GetBond(position, a, b) || !GetBondAromatic(a, b)) return false;
  }
  return true;
}

bool TMolecule::HasFloatCoords() const {
  return AnyAtom(Slots(), [](const TAtom& atom) { return atom.HasExactCoords; });
}

void TMolecule::SetFloatCoordsFlag(bool value) {
  for (auto& atom : Slots()) atom->HasExactCoords = value;
}

bool TMolecule::HasIsotopes() const {
  return AnyAtom(Slots(), [](const TAtom& atom) { return atom.Isotope > 0; });
}

bool TMolecule::HasRadicals() const {
  return AnyAtom(Slots(), [](const TAtom& atom) { return atom.Radical != 0; });
}

bool TMolecule::HasSecondHashMarks() const {
  return AnyCode(Slots(), [](std::int32_t code) {
    const StereoMark mark = BondMarkOfCode(code);
    return mark == StereoMark::Wedge2From || mark == StereoMark::Wedge2Both || mark == StereoMark::Wedge2To;
  });
}

bool TMolecule::HasZeroOrderMarks() const {
  return AnyCode(Slots(), [](std::int32_t code) {
    return MarkBetween(code, static_cast<int>(StereoMark::ZeroOrderFrom2),
                       static_cast<int>(StereoMark::ZeroOrderBothLast));
  });
}

bool TMolecule::HasAromaticBonds() const {
  return AnyCode(Slots(), [](std::int32_t code) { return BondOrderOfCode(code) == bond_order::kAromatic; });
}

bool TMolecule::HasMark19() const { return AnyCode(Slots(), IsOrder4MarkCode); }

bool TMolecule::HasBlankAtom() const { return AnyAtom(Slots(), IsBlankAtom); }

bool TMolecule::HasBadExplicitValence() const {
  return AnyAtom(Slots(), [](const TAtom& atom) {
    const int valence = atom.ExplicitValence - 1;
    return valence > 0 && (!IsValenceAllowed(atom.Symbol, valence) || AtomValence(atom) != valence);
  });
}

bool TMolecule::NeedsLayout() const {
  int atOrigin = 0;
  for (const auto& atom : Slots()) {
    if (atom->NoCoords) return true;
    if (atom->X == 0 && atom->Y == 0 && ++atOrigin >= 2) return true;
  }
  return false;
}

}  // namespace ventrolo
