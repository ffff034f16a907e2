// Collections of objects in index order, and kept sorted. TColl<T> owns its items (std::unique_ptr);
// TColl<T, Borrowing> only refers to items that live elsewhere. An index outside the range reports
// the collection's error -1 (see TCollBase::Error) and the operation does nothing or answers null.
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/coll_base.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"

namespace ventrolo {

/// The collection frees its items.
struct Owning {};
/// The items live elsewhere; the collection never frees them.
struct Borrowing {};

template <typename T, typename Ownership = Owning>
class TColl : public TCollBase {
 public:
  static constexpr bool kOwns = std::is_same_v<Ownership, Owning>;
  /// What the collection holds for an item.
  using Slot = std::conditional_t<kOwns, std::unique_ptr<T>, T*>;
  /// How an item is handed in: moved for an owning collection (an item refused stays with the caller).
  using SlotArg = std::conditional_t<kOwns, std::unique_ptr<T>&&, T*>;

  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(typename std::vector<Slot>::const_iterator at) : at_(at) {}
    T* operator*() const { return Raw(*at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    typename std::vector<Slot>::const_iterator at_;
  };

  explicit TColl(int limit = 0, int delta = 0) : TCollBase(limit, delta) {}
  ~TColl() override = default;
  TColl(const TColl&) = delete;
  TColl& operator=(const TColl&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

  /// The item at the index; null (after error -1) outside 0..Count-1.
  T* At(int index) const {
    if (!ValidIndex(index)) {
      Error(kCollIndexError, index);
      return nullptr;
    }
    return Raw(items_[static_cast<std::size_t>(index)]);
  }
  T* First() const { return IsEmpty() ? nullptr : Raw(items_.front()); }
  T* Last() const { return IsEmpty() ? nullptr : Raw(items_.back()); }

  /// Room in memory for count items, so that appending them moves none; Limit, the logical capacity that the
  /// stream form keeps, stays as it is.
  void Reserve(int count) { items_.reserve(static_cast<std::size_t>(std::clamp(count, 0, kMaxCollectionSize))); }
  /// Appends (a sorted collection inserts at its place); answers the index, -1 when refused.
  virtual int Insert(SlotArg item) { return Push(std::forward<SlotArg>(item)); }
  /// Appends without the virtual Insert; answers the index.
  int Push(SlotArg item) {
    const int index = Count();
    AtInsert(index, std::forward<SlotArg>(item));
    return Count() > index ? index : -1;
  }
  /// Inserts at 0..Count.
  void AtInsert(int index, SlotArg item) {
    if (index < 0 || index > Count()) return Error(kCollIndexError, index);
    if (!GrowFor(Count())) return;
    items_.insert(items_.begin() + index, Slot(std::forward<SlotArg>(item)));
    Notify(CollNotify::Inserted, index);
  }
  /// Replaces the item at the index and answers the old one, or appends at index = Count.
  Slot AtPut(int index, SlotArg item) {
    if (index == Count()) {
      AtInsert(index, std::forward<SlotArg>(item));
      return Slot();
    }
    if (!ValidIndex(index)) {
      Error(kCollIndexError, index);
      return Slot();
    }
    Notify(CollNotify::Removing, index);
    Slot old = std::exchange(items_[static_cast<std::size_t>(index)], Slot(std::forward<SlotArg>(item)));
    Notify(CollNotify::Inserted, index);
    return old;
  }
  /// Removes the item and hands it back without freeing it.
  Slot AtDelete(int index) {
    if (!ValidIndex(index)) {
      Error(kCollIndexError, index);
      return Slot();
    }
    Notify(CollNotify::Removing, index);
    Slot item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
  }
  /// Removes the item and frees it (when owned).
  void AtFree(int index) { AtDelete(index); }
  /// AtFree for first..last, both included.
  void AtFreeRange(int first, int last) {
    if (first > last) return;
    if (!ValidIndex(first) || !ValidIndex(last)) return Error(kCollIndexError, ValidIndex(first) ? last : first);
    for (int index = last; index >= first; --index) AtFree(index);
  }
  /// Removes an item given by pointer and hands it back; nothing when absent.
  Slot Delete(const T* item) {
    const int index = IndexOf(item);
    return index < 0 ? Slot() : AtDelete(index);
  }
  /// Removes an item given by pointer and frees it (when owned).
  void Free(const T* item) { Delete(item); }
  /// Removes every item and hands them back; what the caller drops is freed.
  std::vector<Slot> DeleteAll() {
    for (int index = Count(); index-- > 0;) Notify(CollNotify::Removing, index);
    return std::exchange(items_, {});
  }
  /// Removes and frees every item, last first.
  void FreeAll() {
    while (!IsEmpty()) AtFree(Count() - 1);
  }
  /// Removes and answers the last item; error -7 when empty.
  Slot Pop() {
    if (IsEmpty()) {
      Error(kCollEmpty, 0);
      return Slot();
    }
    return AtDelete(Count() - 1);
  }
  /// Removes null items.
  void Pack() {
    for (int index = Count(); index-- > 0;) {
      if (Raw(items_[static_cast<std::size_t>(index)]) == nullptr) items_.erase(items_.begin() + index);
    }
  }
  /// Index of the item by identity, -1 when absent.
  virtual int IndexOf(const T* item) const { return LinearIndexOf(item); }
  int LinearIndexOf(const T* item) const {
    const auto at = std::find_if(items_.begin(), items_.end(), [item](const Slot& slot) { return Raw(slot) == item; });
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
  }

  /// The first item for which the test answers true, else null. The walk tolerates removals by the test.
  template <typename Test>
  T* FirstThat(Test&& test) const {
    for (int index = 0; index < Count(); ++index) {
      if (T* item = Raw(items_[static_cast<std::size_t>(index)]); test(item)) return item;
    }
    return nullptr;
  }
  /// Calls the action for every item in index order. An item that the action removes or inserts
  /// before the present one shifts the walk by that much; it never leaves the range.
  template <typename Action>
  void ForEach(Action&& action) const {
    for (int index = 0; index < Count(); ++index) action(Raw(items_[static_cast<std::size_t>(index)]));
  }

  /// Appends the references of another collection (borrowing collections only).
  template <typename OtherOwnership>
  void AppendItems(const TColl<T, OtherOwnership>& source) requires(!kOwns) {
    for (T* item : source) Push(item);
  }
  /// Empties this collection and fills it with duplicates of the source's items.
  virtual void Assign(const TColl& source) {
    if (&source == this) return;
    FreeAll();
    for (T* item : source) Push(item ? DuplicateItem(*item) : Slot());
  }

  /// The stream form: the header, then every item through PutItem (see docs/formats.md).
  virtual void Store(TBaseStream& stream) const {
    StoreHeader(stream, Count());
    for (const Slot& slot : items_) {
      if (!stream.IsOK()) break;
      PutItem(stream, Raw(slot));
    }
    EndStore(stream);
  }
  /// Frees every item, then reads the stream form, every item through GetItem.
  virtual void Load(TBaseStream& stream) {
    FreeAll();
    const int count = LoadHeader(stream, kMinItemBytes);
    for (int index = 0; index < count && stream.IsOK(); ++index) {
      Slot item = GetItem(stream);
      if (!stream.IsOK()) break;
      Push(std::move(item));
    }
    EndLoad(stream);
  }

 protected:
  /// The smallest stored item: a type id.
  static constexpr int kMinItemBytes = 2;

  static T* Raw(const Slot& slot) {
    if constexpr (kOwns) {
      return slot.get();
    } else {
      return slot;
    }
  }

  /// Reads one item; by default an object put by its registered type id.
  virtual Slot GetItem(TBaseStream& stream) {
    if constexpr (std::is_base_of_v<TBaseObject, T> && kOwns) {
      return stream.GetAs<T>();
    } else {
      RaiseAbstract(*this, "GetItem");
    }
  }
  /// Writes one item (null allowed); by default by its registered type id.
  virtual void PutItem(TBaseStream& stream, const T* item) const {
    if constexpr (std::is_base_of_v<TBaseObject, T>) {
      stream.Put(item);
    } else {
      RaiseAbstract(*this, "PutItem");
    }
  }
  /// A copy of an item; by default it goes through PutItem and GetItem (the same reference when borrowing).
  virtual Slot DuplicateItem(const T& item) {
    if constexpr (kOwns) {
      TMemStream buffer;
      PutItem(buffer, &item);
      buffer.SeekTo(0);
      Slot copy = GetItem(buffer);
      if (!buffer.IsOK() || !copy) RaiseFail(*this);
      return copy;
    } else {
      return const_cast<T*>(&item);
    }
  }
  /// Called after an item was inserted at the index and before the item at the index is removed.
  virtual void Notify(CollNotify /*action*/, int /*index*/) {}
  /// A kind that inserts at its own place uses this instead of AtInsert's range check of Count.
  std::vector<Slot>& Items() { return items_; }
  const std::vector<Slot>& Items() const { return items_; }

 private:
  std::vector<Slot> items_;
};

/// A collection kept in the order of Compare on KeyOf. Duplicates is off after construction: an item
/// whose key is present is refused (Insert answers -1 and the item stays with the caller).
template <typename T, typename K = T, typename Ownership = Owning>
class TSortedColl : public TColl<T, Ownership> {
  using Base = TColl<T, Ownership>;

 public:
  using typename Base::Slot;
  using typename Base::SlotArg;
  using Key = KeyArg<K>;

  explicit TSortedColl(int limit = 0, int delta = 0) : Base(limit, delta) {}

  bool Duplicates() const { return duplicates_; }
  void SetDuplicates(bool duplicates) { duplicates_ = duplicates; }

  /// -1, 0 or +1. By default the key type's own order.
  virtual int Compare(Key a, Key b) const {
    if constexpr (std::totally_ordered<K>) {
      return CompareValues<K>(a, b);
    } else {
      RaiseAbstract(*this, "Compare");
    }
  }
  /// The key of an item; the item itself by default.
  virtual Key KeyOf(const T& item) const {
    if constexpr (std::is_same_v<T, K>) {
      return item;
    } else {
      RaiseAbstract(*this, "KeyOf");
    }
  }

  /// Binary search: true and the index of an equal key (the first of them with Duplicates on), or
  /// false and the index where the key belongs.
  bool Search(Key key, int& index) const {
    return SortedSearch(
        this->Count(), duplicates_,
        [&](int i) { return Compare(KeyOf(*this->Items()[static_cast<std::size_t>(i)]), key); }, index);
  }
  /// Search, then back to the first of the items with an equal key.
  bool SearchFirst(Key key, int& index) const {
    const bool found = Search(key, index);
    while (found && index > 0 && Compare(KeyOf(*this->Items()[static_cast<std::size_t>(index - 1)]), key) == 0) --index;
    return found;
  }

  /// Inserts at the searched place; with Duplicates on, before the equal items.
  int Insert(SlotArg item) override {
    if (!item) return -1;
    int index = 0;
    if (Search(KeyOf(*item), index) && !duplicates_) return -1;
    this->AtInsert(index, std::forward<SlotArg>(item));
    return index;
  }
  /// The index by key, then by identity among the equal keys; a linear search when that fails.
  int IndexOf(const T* item) const override {
    if (!item) return this->LinearIndexOf(item);
    int index = 0;
    if (SearchFirst(KeyOf(*item), index)) {
      for (;
           index < this->Count() && Compare(KeyOf(*this->Items()[static_cast<std::size_t>(index)]), KeyOf(*item)) == 0;
           ++index) {
        if (Base::Raw(this->Items()[static_cast<std::size_t>(index)]) == item) return index;
      }
    }
    return this->LinearIndexOf(item);
  }
  /// The first item with that key that the test accepts, null when none.
  template <typename Test>
  T* FirstThatKey(Key key, Test&& test) const {
    int index = 0;
    if (!SearchFirst(key, index)) return nullptr;
    for (; index < this->Count(); ++index) {
      T* item = this->At(index);
      if (Compare(KeyOf(*item), key) != 0) break;
      if (test(item)) return item;
    }
    return nullptr;
  }
  /// Restores the order after keys changed in place; equal keys keep their order, null items go first.
  void Sort() {
    std::stable_sort(this->Items().begin(), this->Items().end(), [this](const Slot& a, const Slot& b) {
      if (!a || !b) return !a && b;
      return Compare(KeyOf(*a), KeyOf(*b)) < 0;
    });
  }
  void Assign(const Base& source) override {
    Base::Assign(source);
    if (auto* sorted = dynamic_cast<const TSortedColl*>(&source)) duplicates_ = sorted->duplicates_;
    Sort();
  }

  /// The collection form, then the Duplicates byte.
  void Store(TBaseStream& stream) const override {
    Base::Store(stream);
    stream.WriteBool(duplicates_);
  }
  /// Reads what Store wrote; items out of order (a damaged file) are sorted again, and a null item,
  /// which a sorted collection never holds, reports kStreamBadData.
  void Load(TBaseStream& stream) override {
    Base::Load(stream);
    duplicates_ = stream.ReadBool();
    if (this->LinearIndexOf(nullptr) >= 0) stream.Error(kStreamBadData, this->LinearIndexOf(nullptr));
    if (!stream.IsOK()) this->FreeAll();
    Sort();
  }

 private:
  bool duplicates_ = false;
};

/// A collection in index order whose Insert appends only an item that its search does not find.
/// By default the search is by identity; a kind overrides IsEqual to compare contents.
template <typename T, typename Ownership = Owning>
class TSearchCollection : public TColl<T, Ownership> {
  using Base = TColl<T, Ownership>;

 public:
  using Base::Base;
  using typename Base::SlotArg;

  virtual bool IsEqual(const T& key, const T& item) const { return &key == &item; }
  /// True and the index of the first item equal to the key, else false.
  bool Search(const T& key, int& index) const {
    for (index = 0; index < this->Count(); ++index) {
      if (const T* item = this->At(index); item && IsEqual(key, *item)) return true;
    }
    index = -1;
    return false;
  }
  /// -1 (the item left with the caller) when an equal item is held.
  int Insert(SlotArg item) override {
    int index = 0;
    if (!item || Search(*item, index)) return -1;
    return this->Push(std::forward<SlotArg>(item));
  }
};

}  // namespace ventrolo
