// Element vectors: the base of the number vectors and the text list. A vector has a count, a limit
// and a delta (the growth step that its stream form keeps), an element kind and element size, and
// one stream form for every kind (see docs/formats.md). A bad index raises EVectorError.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;

/// The element kinds; the values are the 16-bit tags of the stream form.
enum class VectorKind : std::uint16_t {
  Bool = 1,
  Int8 = 2,
  UInt8 = 3,
  Int16 = 4,
  UInt16 = 5,
  Int32 = 6,
  UInt32 = 7,
  Single = 8,
  Double = 9,
  Extended = 10,
  Int64 = 11,
  Text = 12,
};

/// Set in the tag of a vector stored in its sparse form.
inline constexpr std::uint16_t kSparseVectorTag = 0x8000;

class TVector : public TBaseObject {
 public:
  ~TVector() override = default;

  virtual VectorKind Kind() const = 0;
  /// Bytes of one element in the stream form.
  virtual std::size_t ElementSize() const = 0;
  virtual int GetCount() const = 0;
  virtual void SetCount(int count) = 0;
  virtual void DeleteAt(int index) = 0;
  /// Exchanges two elements (what sorting with a companion does to the companion).
  virtual void Exchange(int a, int b) = 0;
  void Clear() { SetCount(0); }

  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  void SetDelta(int delta) { delta_ = delta; }

  /// A 16-bit-tag block: the kind (with kSparseVectorTag when sparse), the element size, Count,
  /// Limit and Delta, then the elements.
  void Store(TBaseStream& stream) const;
  /// Reads what Store wrote into this vector; another kind or damaged data report kStreamBadData.
  void Load(TBaseStream& stream);
  /// A new vector of the kind that the stream holds; null (the stream's status set) on failure.
  static std::unique_ptr<TVector> CreateFromStream(TBaseStream& stream);

  /// Raises EVectorError: "Class <name>: <message>".
  [[noreturn]] void VectorError(std::string_view message) const;

 protected:
  TVector() = default;
  TVector(const TVector&) = default;
  TVector& operator=(const TVector&) = default;

  /// Raises EVectorError unless 0 <= index < count.
  void CheckIndex(int index, int count) const;
  /// Keeps Limit at least count, growing it by Delta (64 below 1).
  void NoteCount(int count);
  void SetLimitFromStream(int limit) { limit_ = limit; }

  virtual bool IsSparse() const { return false; }
  virtual void StoreElements(TBaseStream& stream) const = 0;
  /// Reads count elements (the stored form chosen by sparse); answers false on damaged data.
  virtual bool LoadElements(TBaseStream& stream, int count, bool sparse) = 0;

 private:
  void LoadBody(TBaseStream& stream, std::uint16_t tag);

  int limit_ = 0;
  int delta_ = 0;
};

/// A vector that can order its elements: quicksort on the middle element, not stable.
class TSortableVector : public TVector {
 public:
  /// Ascending.
  void Sort();
  /// Sorts ascending and applies every exchange to the companion too, which then follows the order.
  /// A companion shorter than this vector raises EVectorError.
  void SortWithCompanion(TVector& companion);

 protected:
  /// -1, 0 or +1 for elements a and b.
  virtual int CompareAt(int a, int b) const = 0;

 private:
  void QuickSort(int low, int high, TVector* companion);
};

}  // namespace ventrolo
