// The sorted lists behind the assignment maps: each item kind gives its order (Order), its stored form
// (Store and a static Load that answers none when the stream failed) and, where it has two dimensions, an
// exchange of them (Transpose). A list is stored as an empty marked block and the sorted collection form.
#pragma once

#include <memory>
#include <utility>

#include "spectra/twod/d2_collections.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

template <typename T>
class TD2MapList : public TD2SortedCollection<T> {
 public:
  using typename TD2SortedCollection<T>::Slot;

  explicit TD2MapList(int limit = 10, int delta = 10) : TD2SortedCollection<T>(limit, delta) {}
  TD2MapList(const TD2MapList& source) : TD2SortedCollection<T>(source.Limit(), source.Delta()) {
    this->CopyItemsFrom(source);
  }

  int Compare(const T& a, const T& b) const override { return T::Order(a, b); }
  std::unique_ptr<TD2SortedCollection<T>> NewEmpty() const override { return std::make_unique<TD2MapList>(); }
  std::unique_ptr<T> CloneItem(const T& item) const override { return std::make_unique<T>(item); }
  void TransposeItem(T& item) const override {
    if constexpr (requires { item.Transpose(); }) item.Transpose();
  }

  /// The item with the key of the given one, or null.
  T* Find(const T& key) const {
    int index = 0;
    return this->Search(key, index) ? this->At(index) : nullptr;
  }
  /// The item with that key, made from the key when there is none.
  T& FindOrAdd(T key) {
    int index = 0;
    if (this->Search(key, index)) return *this->At(index);
    this->AtInsert(index, std::make_unique<T>(std::move(key)));
    return *this->At(index);
  }

  void StoreList(TBaseStream& stream) const {
    WriteEmptyBlock(stream);
    this->Store(stream);
  }
  void LoadList(TBaseStream& stream) {
    this->FreeAll();
    SkipMarkedBlock(stream);
    if (stream.IsOK()) this->Load(stream);
  }

 protected:
  Slot GetItem(TBaseStream& stream) override { return T::Load(stream); }
  void PutItem(TBaseStream& stream, const T* item) const override { (item ? *item : T()).Store(stream); }
};

/// Signed order of two numbers, then of two texts byte by byte.
inline int OrderBy(std::int64_t a, std::int64_t b) { return (a > b) - (a < b); }
inline int OrderBy(std::string_view a, std::string_view b) {
  const int order = a.compare(b);
  return (order > 0) - (order < 0);
}
template <typename A, typename B, typename... Rest>
int OrderBy(const A& a, const A& b, const B& c, const B& d, const Rest&... rest) {
  if (const int order = OrderBy(a, b); order != 0) return order;
  if constexpr (sizeof...(rest) == 0) {
    return OrderBy(c, d);
  } else {
    return OrderBy(c, d, rest...);
  }
}

/// A label that is created empty shows as "?".
inline std::string LabelOrUnknown(std::string label) { return label.empty() ? std::string("?") : label; }

}  // namespace ventrolo
