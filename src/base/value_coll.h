// Collections of plain values (texts, numbers) with the collection's Count, Limit and Delta, error
// operation and stream form. TValueColl keeps index order; TSortedValueColl keeps the values sorted.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/coll_base.h"
#include "base/exceptions.h"
#include "base/stream.h"

namespace ventrolo {

/// How a value is stored in a collection's stream form, and the fewest bytes it takes there.
template <typename V>
struct ValueStreamForm;

template <>
struct ValueStreamForm<std::string> {
  static constexpr int kMinBytes = 2;
  static void Put(TBaseStream& stream, const std::string& value) { stream.WriteStr(value); }
  static std::string Get(TBaseStream& stream) { return stream.ReadStr(); }
};

template <>
struct ValueStreamForm<std::int32_t> {
  static constexpr int kMinBytes = 4;
  static void Put(TBaseStream& stream, std::int32_t value) { stream.WriteLong(value); }
  static std::int32_t Get(TBaseStream& stream) { return stream.ReadLong(); }
};

template <>
struct ValueStreamForm<float> {
  static constexpr int kMinBytes = 4;
  static void Put(TBaseStream& stream, float value) { stream.WriteSingle(value); }
  static float Get(TBaseStream& stream) { return stream.ReadSingle(); }
};

template <>
struct ValueStreamForm<double> {
  static constexpr int kMinBytes = 8;
  static void Put(TBaseStream& stream, double value) { stream.WriteDouble(value); }
  static double Get(TBaseStream& stream) { return stream.ReadDouble(); }
};

template <typename V>
class TValueColl : public TCollBase {
 public:
  using Value = V;
  using ValueArg = std::conditional_t<std::is_scalar_v<V>, V, const V&>;

  explicit TValueColl(int limit = 0, int delta = 0) : TCollBase(limit, delta) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<V>& Values() const { return items_; }

  /// The value at the index; V{} (after error -1) outside 0..Count-1.
  V At(int index) const {
    if (!ValidIndex(index)) {
      Error(kCollIndexError, index);
      return V{};
    }
    return items_[static_cast<std::size_t>(index)];
  }
  /// Appends (a sorted collection inserts at its place); answers the index, -1 when refused.
  virtual int Insert(V value) { return Push(std::move(value)); }
  /// Appends; answers the index.
  int Push(V value) {
    const int index = Count();
    AtInsert(index, std::move(value));
    return Count() > index ? index : -1;
  }
  void AtInsert(int index, V value) {
    if (index < 0 || index > Count()) return Error(kCollIndexError, index);
    if (!GrowFor(Count())) return;
    items_.insert(items_.begin() + index, std::move(value));
  }
  /// Replaces the value at the index, or appends at index = Count.
  void AtPut(int index, V value) {
    if (index == Count()) return AtInsert(index, std::move(value));
    if (!ValidIndex(index)) return Error(kCollIndexError, index);
    items_[static_cast<std::size_t>(index)] = std::move(value);
  }
  void AtDelete(int index) {
    if (!ValidIndex(index)) return Error(kCollIndexError, index);
    items_.erase(items_.begin() + index);
  }
  void DeleteAll() { items_.clear(); }
  /// Removes and answers the last value; error -7 when empty.
  V Pop() {
    if (IsEmpty()) {
      Error(kCollEmpty, 0);
      return V{};
    }
    V value = std::move(items_.back());
    items_.pop_back();
    return value;
  }
  /// The index of an equal value, -1 when absent.
  virtual int IndexOf(ValueArg value) const {
    const auto at = std::find(items_.begin(), items_.end(), value);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
  }
  template <typename Test>
  const V* FirstThat(Test&& test) const {
    for (const V& value : items_) {
      if (test(value)) return &value;
    }
    return nullptr;
  }
  template <typename Action>
  void ForEach(Action&& action) const {
    for (const V& value : items_) action(value);
  }

  /// The collection's stream form (docs/formats.md), every value through PutItem.
  virtual void Store(TBaseStream& stream) const {
    StoreHeader(stream, Count());
    for (const V& value : items_) {
      if (!stream.IsOK()) break;
      PutItem(stream, value);
    }
    EndStore(stream);
  }
  /// Empties the collection and reads what Store wrote.
  virtual void Load(TBaseStream& stream) {
    items_.clear();
    const int count = LoadHeader(stream, ValueStreamForm<V>::kMinBytes);
    for (int index = 0; index < count && stream.IsOK(); ++index) {
      V value = GetItem(stream);
      if (stream.IsOK()) Push(std::move(value));
    }
    EndLoad(stream);
  }

 protected:
  virtual void PutItem(TBaseStream& stream, ValueArg value) const { ValueStreamForm<V>::Put(stream, value); }
  virtual V GetItem(TBaseStream& stream) { return ValueStreamForm<V>::Get(stream); }
  std::vector<V>& Items() { return items_; }

 private:
  std::vector<V> items_;
};

/// Values kept in order by Compare. Duplicates is off after construction: an equal value is refused.
template <typename V>
class TSortedValueColl : public TValueColl<V> {
  using Base = TValueColl<V>;

 public:
  using typename Base::ValueArg;

  explicit TSortedValueColl(int limit = 0, int delta = 0) : Base(limit, delta) {}

  bool Duplicates() const { return duplicates_; }
  void SetDuplicates(bool duplicates) { duplicates_ = duplicates; }

  /// -1, 0 or +1; by default the values' own order (texts byte by byte, as unsigned characters).
  virtual int Compare(ValueArg a, ValueArg b) const { return a < b ? -1 : (b < a ? 1 : 0); }

  /// True and the index of an equal value (the first of them with Duplicates on), or false and the
  /// index where the value belongs.
  bool Search(ValueArg value, int& index) const {
    return SortedSearch(
        this->Count(), duplicates_, [&](int i) { return Compare(this->Values()[static_cast<std::size_t>(i)], value); },
        index);
  }
  /// Inserts at the searched place; -1 for a value already held while Duplicates is off.
  int Insert(V value) override {
    int index = 0;
    if (Search(value, index) && !duplicates_) return -1;
    this->AtInsert(index, std::move(value));
    return index;
  }
  int IndexOf(ValueArg value) const override {
    int index = 0;
    return Search(value, index) ? index : -1;
  }
  /// Restores the order; equal values keep theirs.
  void Sort() {
    std::stable_sort(this->Items().begin(), this->Items().end(),
                     [this](const V& a, const V& b) { return Compare(a, b) < 0; });
  }

  /// The collection form, then the Duplicates byte.
  void Store(TBaseStream& stream) const override {
    Base::Store(stream);
    stream.WriteBool(duplicates_);
  }
  /// Reads what Store wrote; values out of order (a damaged file) are sorted again.
  void Load(TBaseStream& stream) override {
    Base::Load(stream);
    duplicates_ = stream.ReadBool();
    Sort();
  }

 private:
  bool duplicates_ = false;
};

}  // namespace ventrolo
