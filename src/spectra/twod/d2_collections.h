// The collections of the 2D data layer: integer point sets, the sorted base of the 2D peak lists, areas
// and assignment maps, the sorted Single set and the set of marked peak numbers with its older layout.
// Points and the older integer sets keep their numbers in 16 bits on the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/collection.h"
#include "base/geometry.h"
#include "base/string_colls.h"

namespace ventrolo {

/// A sorted list whose items can be copied and whose two dimensions can be exchanged.
template <typename T, typename K = T>
class TD2SortedCollection : public TSortedColl<T, K> {
 public:
  using Base = TSortedColl<T, K>;
  using typename Base::Slot;

  explicit TD2SortedCollection(int limit = 10, int delta = 10) : Base(limit, delta) {}

  /// An empty list of the same kind.
  virtual std::unique_ptr<TD2SortedCollection> NewEmpty() const = 0;
  /// A copy of the item.
  virtual std::unique_ptr<T> CloneItem(const T& item) const = 0;
  /// Exchanges the two dimensions of one item in place.
  virtual void TransposeItem(T& /*item*/) const {}

  /// Exchanges the two dimensions of every item and sorts the list again.
  void Transpose() {
    std::vector<Slot> items = this->DeleteAll();
    for (Slot& item : items) {
      if (!item) continue;
      TransposeItem(*item);
      this->Insert(std::move(item));
    }
  }
  /// Copies of every item of the source, in its order.
  void CopyItemsFrom(const TD2SortedCollection& source) {
    this->FreeAll();
    this->SetDuplicates(source.Duplicates());
    for (const T* item : source) this->Push(CloneItem(*item));
  }

 protected:
  Slot DuplicateItem(const T& item) override { return CloneItem(item); }
};

/// Integer points stored as 16-bit X and Y.
void WriteD2Point(TBaseStream& stream, TPoint point);
TPoint ReadD2Point(TBaseStream& stream);

class TD2PointColl : public TColl<TPoint> {
 public:
  TD2PointColl() : TColl(10, 10) {}
  void AddXY(std::int32_t x, std::int32_t y) { Insert(std::make_unique<TPoint>(TPoint{x, y})); }
  static std::unique_ptr<TD2PointColl> CreateFromPoints(const TColl<TPoint>& source);

 protected:
  Slot GetItem(TBaseStream& stream) override { return std::make_unique<TPoint>(ReadD2Point(stream)); }
  void PutItem(TBaseStream& stream, const TPoint* item) const override {
    WriteD2Point(stream, item ? *item : TPoint{});
  }
  Slot DuplicateItem(const TPoint& item) override { return std::make_unique<TPoint>(item); }
};

/// Points by X, then Y; no duplicates.
class TD2SortedPointColl : public TD2SortedCollection<TPoint> {
 public:
  using TD2SortedCollection::TD2SortedCollection;

  int Compare(const TPoint& a, const TPoint& b) const override;
  std::unique_ptr<TD2SortedCollection> NewEmpty() const override { return std::make_unique<TD2SortedPointColl>(); }
  std::unique_ptr<TPoint> CloneItem(const TPoint& item) const override { return std::make_unique<TPoint>(item); }
  void TransposeItem(TPoint& item) const override { std::swap(item.X, item.Y); }
  /// True, adding nothing, when the point is held.
  bool AddPoint(std::int32_t x, std::int32_t y);

 protected:
  Slot GetItem(TBaseStream& stream) override { return std::make_unique<TPoint>(ReadD2Point(stream)); }
  void PutItem(TBaseStream& stream, const TPoint* item) const override {
    WriteD2Point(stream, item ? *item : TPoint{});
  }
};

/// Round(10 x value) with halves to even, the key of values compared to one decimal.
std::int64_t RoundedTenths(float value);

/// Singles compared to one decimal: Round(10 x value), halves to even, so 0.25 and 0.2 are one key.
class TD2SortedMRealCollection : public TSortedmRealColl {
 public:
  TD2SortedMRealCollection() : TSortedmRealColl(10, 10) {}
  int Compare(float a, float b) const override;
};

/// A peak number with a mark; ordered by value, then by the mark byte by byte.
struct TD2MarkedInteger {
  std::int32_t Value = 0;
  std::string Text;
};

/// The older layout of a set of peak numbers: plain sorted integers, each kept in 16 bits.
class TD2SortedIntegerCollOld : public TSortedIntegerColl {
 public:
  TD2SortedIntegerCollOld() : TSortedIntegerColl(10, 10) {}
  void Load(TBaseStream& stream) override;

  TIntegerColl AuxIntegers{10, 10};

 protected:
  void PutItem(TBaseStream& stream, std::int32_t value) const override;
  std::int32_t GetItem(TBaseStream& stream) override { return stream.ReadSmallInt(); }
};

/// The set of the peaks of an atom or atom pair. Stored as an empty marked block and the older layout:
/// the marks are never stored, and equal values with different marks are written once.
class TD2SortedIntegerColl : public TSortedColl<TD2MarkedInteger> {
 public:
  TD2SortedIntegerColl() : TSortedColl(10, 10) {}
  TD2SortedIntegerColl(const TD2SortedIntegerColl& source);

  int Compare(const TD2MarkedInteger& a, const TD2MarkedInteger& b) const override;
  bool SearchMarked(std::int32_t value, std::string_view text, int& index) const;
  void AddMarked(std::int32_t value, std::string_view text);
  void AddValue(std::int32_t value) { AddMarked(value, {}); }
  bool HasValue(std::int32_t value) const;
  std::unique_ptr<TD2SortedIntegerCollOld> ToValueList() const;
  void AddValues(const TSortedIntegerColl& values);

  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;

  TIntegerColl AuxIntegers{10, 10};

 protected:
  Slot DuplicateItem(const TD2MarkedInteger& item) override { return std::make_unique<TD2MarkedInteger>(item); }
};

}  // namespace ventrolo
