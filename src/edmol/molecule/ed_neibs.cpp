#include <algorithm>

#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_object.h"

namespace ventrolo {

void TEdNeibs::Clear() {
  overflow_.clear();
  count_ = 0;
}

void TEdNeibs::Append(TEntry entry) {
  if (overflow_.empty() && count_ < kInPlaceEntries) {
    inPlace_[static_cast<std::size_t>(count_++)] = entry;
    return;
  }
  if (overflow_.empty()) overflow_.assign(inPlace_.begin(), inPlace_.begin() + count_);
  overflow_.push_back(entry);
  ++count_;
}

template <typename Match>
void TEdNeibs::RemoveIf(Match match) {
  if (overflow_.empty()) {
    const auto end = inPlace_.begin() + count_;
    count_ = static_cast<int>(std::remove_if(inPlace_.begin(), end, match) - inPlace_.begin());
    return;
  }
  std::erase_if(overflow_, match);
  count_ = static_cast<int>(overflow_.size());
}

void TEdNeibs::Remove(const TEdBond* bond) {
  RemoveIf([bond](const TEntry& entry) { return entry.bond == bond; });
}

void TEdNeibs::RemoveAtom(const TEdAtom* atom) {
  RemoveIf([atom](const TEntry& entry) { return entry.atom == atom; });
}

TEdBond* TEdNeibs::BondAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Entries()[index].bond;
}

TEdAtom* TEdNeibs::NeighbourAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  const TEntry& entry = Entries()[index];
  if (entry.atom != nullptr) return entry.atom;
  return entry.bond->Atom1 == Owner ? entry.bond->Atom2 : entry.bond->Atom1;
}

}  // namespace ventrolo
