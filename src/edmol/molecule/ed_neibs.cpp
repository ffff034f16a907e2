#include <algorithm>

#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_object.h"

namespace ventrolo {

void TEdNeibs::Remove(const TEdBond* bond) {
  std::erase_if(entries_, [bond](const TEntry& entry) { return entry.bond == bond; });
}

void TEdNeibs::RemoveAtom(const TEdAtom* atom) {
  std::erase_if(entries_, [atom](const TEntry& entry) { return entry.atom == atom; });
}

TEdBond* TEdNeibs::BondAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].bond;
}

TEdAtom* TEdNeibs::NeighbourAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  const TEntry& entry = entries_[static_cast<std::size_t>(index)];
  if (entry.atom != nullptr) return entry.atom;
  return entry.bond->Atom1 == Owner ? entry.bond->Atom2 : entry.bond->Atom1;
}

}  // namespace ventrolo
