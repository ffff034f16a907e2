// The atom and bond lists of a drawn molecule. Both answer the index of an item from a hash table kept with
// the list, so that stored forms and copies, which name atoms by index, never search the list per item. The bond
// list also keeps the neighbour list of every atom in step: a bond that goes into the list enters the lists
// of its two atoms, one that leaves it leaves them, so that finding the bonds of an atom never walks all bonds.
#pragma once

#include <cstddef>
#include <cstdint>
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

  /// From the table, which is built again after any change of the list: an open-addressed hash of the
  /// items' addresses, built in one pass, so that the cost of a search does not grow with the list.
  int IndexOf(const T* item) const override {
    if (item == nullptr) return -1;
    if (!indexValid_) BuildIndex();
    for (std::size_t slot = SlotOf(item);; slot = (slot + 1) & mask_) {
      const std::int32_t index = index_[slot];
      if (index == kFreeSlot) return -1;
      if (this->At(index) == item) return index;
    }
  }
  /// For changes that pass no notice, such as Pack.
  void InvalidateIndex() { indexValid_ = false; }

 protected:
  void Notify(CollNotify /*action*/, int /*index*/) override { indexValid_ = false; }

 private:
  /// The table holds indexes into the list, and is kept at most half full, so that a probe ends after a
  /// slot or two and the table stays small enough for the cache.
  static constexpr std::int32_t kFreeSlot = -1;
  static constexpr std::size_t kSmallestTable = 16;
  static constexpr int kSmallestTableBits = 4;
  static constexpr std::uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ULL;

  std::size_t SlotOf(const T* item) const {
    const auto hash = static_cast<std::uint64_t>(std::hash<const T*>{}(item));
    return static_cast<std::size_t>((hash * kHashMultiplier) >> shift_) & mask_;
  }

  void BuildIndex() const {
    std::size_t size = kSmallestTable;
    int bits = kSmallestTableBits;
    while (size < 2 * static_cast<std::size_t>(this->Count())) {
      size *= 2;
      ++bits;
    }
    mask_ = size - 1;
    shift_ = 64 - bits;
    index_.assign(size, kFreeSlot);
    for (int i = 0; i < this->Count(); ++i) {
      const T* item = this->At(i);
      std::size_t slot = SlotOf(item);
      while (index_[slot] != kFreeSlot && this->At(index_[slot]) != item) slot = (slot + 1) & mask_;
      // An item held twice answers its first place, as a search from the front would.
      if (index_[slot] == kFreeSlot) index_[slot] = i;
    }
    indexValid_ = true;
  }

  mutable std::vector<std::int32_t> index_;
  mutable std::size_t mask_ = 0;
  mutable int shift_ = 0;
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
