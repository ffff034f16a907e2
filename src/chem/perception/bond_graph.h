// Reading the bonds of a molecule straight from its neighbour tables, for the perception code. Every loop
// scans all entries of a table and passes over the empty ones, since deleting atoms leaves gaps.
#pragma once

#include <vector>

#include "chem/molecule/molecule.h"

namespace ventrolo {

inline int AtomCountOf(const TMolecule& molecule) { return molecule.Count(); }

/// Calls visit(neighbour, entry) for every occupied entry of an atom whose neighbour is a valid atom.
template <class Visit>
void ForEachNeighbour(const TMolecule& molecule, int atom, Visit&& visit) {
  const TAtom* record = molecule.Atom(atom);
  if (!record) return;
  const int count = molecule.Count();
  for (const TNeighbourEntry& entry : record->Neighbours)
    if (entry.Atom >= 1 && entry.Atom <= count) visit(entry.Atom, entry);
}

/// Calls visit(neighbour) for every neighbour joined by a non-zero bond code.
template <class Visit>
void ForEachBondedNeighbour(const TMolecule& molecule, int atom, Visit&& visit) {
  ForEachNeighbour(molecule, atom, [&](int neighbour, const TNeighbourEntry& entry) {
    if (entry.Code != 0) visit(neighbour);
  });
}

/// Whether an atom's table lists the other atom with a non-zero code.
inline bool TableBonds(const TMolecule& molecule, int a, int b) {
  bool bonded = false;
  ForEachBondedNeighbour(molecule, a, [&](int neighbour) { bonded = bonded || neighbour == b; });
  return bonded;
}

/// The cyclic parts of a molecule: atoms joined by bonds that lie on some cycle share a component number
/// (from 1); an atom on no cycle has 0. A shortest path between two atoms of one component never leaves
/// it, so a breadth-first ring search may stay inside the start atom's component.
class TRingComponents {
 public:
  explicit TRingComponents(const TMolecule& molecule);

  int Of(int atom) const { return atom >= 1 && atom < static_cast<int>(component_.size()) ? component_[atom] : 0; }
  /// Whether a bond between a and b lies on a cycle: a bridge would part the two atoms.
  bool OnCycle(int a, int b) const { return Of(a) != 0 && Of(a) == Of(b); }
  int ComponentCount() const { return count_; }
  /// The distinct neighbours of an atom in table order.
  const std::vector<int>& Neighbours(int atom) const { return adjacency_[static_cast<std::size_t>(atom)]; }

 private:
  std::vector<std::vector<int>> adjacency_;
  std::vector<int> component_;
  int count_ = 0;
};

}  // namespace ventrolo
