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

/// Calls visit(neighbour) once for every distinct neighbour of an atom, in table order, whose bond lies on
/// a ring. A search that follows these stays inside the cyclic part of its start atom, where every
/// shortest path between two of its atoms runs.
template <class Visit>
void ForEachRingNeighbour(const TMolecule& molecule, const TRingBondSet& ringBonds, int atom, Visit&& visit) {
  if (!molecule.IsValidAtom(atom)) return;
  const TAtom* record = molecule.Items()[static_cast<std::size_t>(atom) - 1].get();
  if (!record) return;
  const int count = molecule.Count();
  const auto& table = record->Neighbours;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const int neighbour = table[k].Atom;
    if (neighbour < 1 || neighbour > count || !ringBonds.Contains(atom, neighbour)) continue;
    bool repeated = false;
    for (std::size_t j = 0; j < k && !repeated; ++j) repeated = table[j].Atom == neighbour;
    if (!repeated) visit(neighbour);
  }
}

/// The distinct ring neighbours of an atom, in table order, as a small value to loop over.
struct TNeighbourList {
  std::array<int, kMaxNeighbours> Atoms{};
  int Count = 0;
  const int* begin() const { return Atoms.data(); }
  const int* end() const { return Atoms.data() + Count; }
};

/// The ring bonds of a molecule read once: per atom its distinct ring neighbours in table order.
class TRingAdjacency {
 public:
  explicit TRingAdjacency(const TMolecule& molecule) : ringBonds_(molecule), lists_(molecule.Count() + 1) {
    if (ringBonds_.IsEmpty()) return;
    for (int atom = 1; atom <= molecule.Count(); ++atom) {
      TNeighbourList& list = lists_[static_cast<std::size_t>(atom)];
      ForEachRingNeighbour(molecule, ringBonds_, atom, [&](int neighbour) { list.Atoms[list.Count++] = neighbour; });
    }
  }
  const TNeighbourList& Of(int atom) const { return lists_[static_cast<std::size_t>(atom)]; }
  bool OnRing(int a, int b) const { return ringBonds_.Contains(a, b); }
  /// No bond of the molecule lies on a ring.
  bool IsEmpty() const { return ringBonds_.IsEmpty(); }

 private:
  TRingBondSet ringBonds_;
  std::vector<TNeighbourList> lists_;
};

}  // namespace ventrolo
