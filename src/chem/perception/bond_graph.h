// Small helpers of the perception code for reading bonds from the neighbour tables, beside the neighbour
// iteration and lists of the molecule's graph services.
#pragma once

#include <array>
#include <vector>

#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

inline int AtomCountOf(const TMolecule& molecule) { return molecule.Count(); }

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
