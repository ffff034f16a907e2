// Reading the bonds of a molecule straight from its neighbour tables, for the perception code. Every loop
// scans all entries of a table and passes over the empty ones, since deleting atoms leaves gaps.
#pragma once

#include <array>
#include <vector>

#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

inline int AtomCountOf(const TMolecule& molecule) { return molecule.Count(); }

/// Calls visit(neighbour, entry) for every occupied entry of an atom whose neighbour is a valid atom.
template <class Visit>
void ForEachEntry(const TMolecule& molecule, int atom, Visit&& visit) {
  if (!molecule.IsValidAtom(atom)) return;
  const TAtom* record = molecule.Items()[static_cast<std::size_t>(atom) - 1].get();
  if (!record) return;
  const int count = molecule.Count();
  for (const TNeighbourEntry& entry : record->Neighbours)
    if (entry.Atom >= 1 && entry.Atom <= count) visit(entry.Atom, entry);
}

/// Calls visit(neighbour) for every neighbour joined by a non-zero bond code.
template <class Visit>
void ForEachBondedNeighbour(const TMolecule& molecule, int atom, Visit&& visit) {
  ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry& entry) {
    if (entry.Code != 0) visit(neighbour);
  });
}

/// Whether an atom's table lists the other atom with a non-zero code.
inline bool TableBonds(const TMolecule& molecule, int a, int b) {
  bool bonded = false;
  ForEachBondedNeighbour(molecule, a, [&](int neighbour) { bonded = bonded || neighbour == b; });
  return bonded;
}

/// Up to a table's worth of distinct neighbours (or positions) of an atom, as a small value to loop over.
struct TNeighbourList {
  std::array<int, kMaxNeighbours> Atoms{};
  int Count = 0;
  const int* begin() const { return Atoms.data(); }
  const int* end() const { return Atoms.data() + Count; }
};

}  // namespace ventrolo
