// A growable array of fixed-size items with a capacity and a growth step. Put beyond the count makes
// the count index + 1 (the items between read as zero); Get beyond the capacity leaves its target alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ventrolo {

template <typename T>
class TSmartArray {
 public:
  /// The growth step of an array made with a step below 1.
  static constexpr int kDefaultDelta = 16;

  TSmartArray(int capacity, int delta) : data_(static_cast<std::size_t>(std::max(capacity, 0))), delta_(delta) {}

  int GetCount() const { return count_; }
  int Capacity() const { return static_cast<int>(data_.size()); }
  /// At most the capacity.
  void SetCount(int count) { count_ = std::clamp(count, 0, Capacity()); }
  void Clear() { count_ = 0; }

  /// Stores the item, growing the capacity by the step as often as the index needs; a negative
  /// index is ignored.
  void Put(int index, const T& item) {
    if (index < 0) return;
    if (index >= Capacity()) Grow(index);
    data_[static_cast<std::size_t>(index)] = item;
    if (index >= count_) count_ = index + 1;
  }
  void Add(const T& item) { Put(count_, item); }
  /// Copies item index into item; false (item untouched) at or beyond the capacity.
  bool Get(int index, T& item) const {
    if (index < 0 || index >= Capacity()) return false;
    item = data_[static_cast<std::size_t>(index)];
    return true;
  }
  /// The item, T{} beyond the capacity.
  T Get(int index) const {
    T item{};
    Get(index, item);
    return item;
  }
  /// Null at or beyond the capacity.
  T* ItemPtr(int index) { return index < 0 || index >= Capacity() ? nullptr : &data_[static_cast<std::size_t>(index)]; }
  T* GetData() { return data_.data(); }
  const T* GetData() const { return data_.data(); }
  /// Reverses the items in use.
  void Reverse() { std::reverse(data_.begin(), data_.begin() + count_); }

 private:
  void Grow(int index) {
    const std::int64_t step = delta_ < 1 ? kDefaultDelta : delta_;
    const std::int64_t steps = (std::int64_t{index} - Capacity()) / step + 1;
    data_.resize(static_cast<std::size_t>(Capacity() + steps * step));
  }

  std::vector<T> data_;
  int delta_;
  int count_ = 0;
};

using TSmartIntArray = TSmartArray<std::int32_t>;
using TSmartRealArray = TSmartArray<float>;

}  // namespace ventrolo
