// The atom and bond lists of a drawn molecule. Both answer the index of an item from a table kept with the
// list, so that stored forms and copies, which name atoms by index, never search the list per item. The bond
// list also keeps the neighbour list of every atom in step: a bond that goes into the list enters the lists
// of its two atoms, one that leaves it leaves them, so that finding the bonds of an atom never walks all bonds.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "base/collection.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"

namespace ventrolo {

template <typename T>
class TIndexedEdList : public TColl<T> {
 public:
  using TColl<T>::TColl;

  /// From the table, which is built again after any change of the list: the items' addresses sorted, beside
  /// their indexes, so that a search touches few cache lines.
  int IndexOf(const T* item) const override {
    if (!indexValid_) {
      index_.clear();
      index_.reserve(static_cast<std::size_t>(this->Count()));
      for (int i = 0; i < this->Count(); ++i) index_.push_back({this->At(i), i});
      std::sort(index_.begin(), index_.end(),
                [](const Entry& a, const Entry& b) { return std::less<const T*>{}(a.item, b.item); });
      indexValid_ = true;
    }
    const auto found = std::lower_bound(index_.begin(), index_.end(), item, [](const Entry& entry, const T* wanted) {
      return std::less<const T*>{}(entry.item, wanted);
    });
    return found == index_.end() || found->item != item ? -1 : found->index;
  }
  /// For changes that pass no notice, such as Pack.
  void InvalidateIndex() { indexValid_ = false; }

 protected:
  void Notify(CollNotify /*action*/, int /*index*/) override { indexValid_ = false; }

 private:
  struct Entry {
    const T* item;
    int index;
  };
  mutable std::vector<Entry> index_;
  mutable bool indexValid_ = false;
};

class TEdAtoms : public TIndexedEdList<TEdAtom> {
 public:
  using TIndexedEdList<TEdAtom>::TIndexedEdList;
};

class TEdBonds : public TIndexedEdList<TEdBond> {
 public:
  using TIndexedEdList<TEdBond>::TIndexedEdList;

 protected:
  void Notify(CollNotify action, int index) override;
};

}  // namespace ventrolo
