// Sorted tables keyed by 32-bit integers, read by position as well as by key: the font manager walks a
// font's used character codes in ascending order and cuts them into subsets by position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"

namespace ventrolo {

template <typename V>
class TSortedIntMap {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(pairs_.size()); }
  bool Empty() const { return pairs_.empty(); }

  /// True and the key's position when present; otherwise false and the position where it would go.
  bool Find(std::int32_t key, std::int32_t& index) const {
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                     [](const auto& pair, std::int32_t k) { return pair.first < k; });
    index = static_cast<std::int32_t>(it - pairs_.begin());
    return it != pairs_.end() && it->first == key;
  }
  bool Contains(std::int32_t key) const {
    std::int32_t index = 0;
    return Find(key, index);
  }
  /// The value, or V{} (0, the empty text) when the key is absent.
  V Get(std::int32_t key) const {
    std::int32_t index = 0;
    return Find(key, index) ? pairs_[static_cast<std::size_t>(index)].second : V{};
  }
  void Put(std::int32_t key, V value) {
    std::int32_t index = 0;
    if (Find(key, index)) {
      pairs_[static_cast<std::size_t>(index)].second = std::move(value);
    } else {
      pairs_.insert(pairs_.begin() + index, {key, std::move(value)});
    }
  }
  /// Raises EFail "Index out of bounds" outside 0..Count() - 1.
  std::int32_t KeyAt(std::int32_t index) const { return PairAt(index).first; }
  const V& ValueAt(std::int32_t index) const { return PairAt(index).second; }
  void Clear() { pairs_.clear(); }
  const std::vector<std::pair<std::int32_t, V>>& Pairs() const { return pairs_; }

 private:
  const std::pair<std::int32_t, V>& PairAt(std::int32_t index) const {
    if (index < 0 || index >= Count()) throw EFail("Index out of bounds");
    return pairs_[static_cast<std::size_t>(index)];
  }

  std::vector<std::pair<std::int32_t, V>> pairs_;
};

using THashInt = TSortedIntMap<std::int32_t>;
using THashStr = TSortedIntMap<std::string>;

}  // namespace ventrolo
