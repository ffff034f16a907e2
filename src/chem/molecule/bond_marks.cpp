#include "chem/molecule/bond_marks.h"

#include <utility>

#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

bool IsOtherThanStereoMark(std::int32_t code) {
  const int mark = BondStereoOfCode(code);
  return mark != 0 && !IsStereoMark(mark);
}

/// Some bond of the atom other than the one to `except` carries one of the two marks.
bool HasOtherBondMarked(const TAtom& atom, int except, StereoMark first, StereoMark second) {
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied() || entry.Atom == except) continue;
    const StereoMark mark = BondMarkOfCode(entry.Code);
    if (mark == first || mark == second) return true;
  }
  return false;
}

}  // namespace

bool SetBondStereoMark(TMolecule& molecule, int a, int b, std::int32_t code) {
  const std::int32_t old = molecule.GetBondCode(a, b);
  // A query bond (negative code) has no mark to replace and keeps its kind.
  if (old <= 0 || code < 0 || IsOtherThanStereoMark(old) || IsOtherThanStereoMark(code)) return false;
  const std::int32_t marked = WithOrderDigit(code, old % kMarkFactor);
  molecule.SetBondCode(a, b, BondWrite::Replace, marked);
  return true;
}

void MakeBothEndsMarks(TMolecule& molecule) {
  for (int i = 1; i <= molecule.Count(); ++i) {
    // A rewrite replaces the entry in place, so the walk over the table goes on behind it.
    ForEachEntry(std::as_const(molecule), i, [&](int j, const TNeighbourEntry& entry) {
      if (j < i) return;
      const StereoMark mark = BondMarkOfCode(entry.Code);
      if (mark < StereoMark::HashFrom || mark > StereoMark::WedgeTo) return;
      const bool wedge = mark == StereoMark::WedgeFrom || mark == StereoMark::WedgeTo;
      const StereoMark facing = wedge ? StereoMark::WedgeTo : StereoMark::HashTo;
      const StereoMark both = wedge ? StereoMark::WedgeBoth : StereoMark::HashBoth;
      if (HasOtherBondMarked(*molecule.Atom(i), j, facing, both) &&
          HasOtherBondMarked(*molecule.Atom(j), i, facing, both)) {
        molecule.SetBondCode(i, j, BondWrite::Replace, MakeBondCode(both, BondOrderOfCode(entry.Code)));
      }
    });
  }
}

}  // namespace ventrolo
