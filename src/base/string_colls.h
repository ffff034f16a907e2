// Collections of texts and of numbers. Texts are 8-bit strings compared byte by byte; the case-blind
// comparisons fold only A..Z.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/value_coll.h"

namespace ventrolo {

/// Texts in index order.
class TStrColl : public TValueColl<std::string> {
 public:
  using TValueColl::TValueColl;

  /// Appends a copy; answers its index.
  int Add(std::string_view text) { return Push(std::string(text)); }
  /// The text at the index; empty (after error -1) outside the range.
  std::string GetStr(int index) const { return At(index); }
  /// The index of the first equal text, -1 when absent.
  int IndexOfStr(std::string_view text, bool ignoreCase) const;
};

/// Texts kept sorted, byte by byte; Duplicates off after construction.
class TStringColl : public TSortedValueColl<std::string> {
 public:
  using TSortedValueColl::TSortedValueColl;

  /// Inserts at the sorted place; -1 when an equal text is held and Duplicates is off.
  int InsertStr(std::string_view text) { return Insert(std::string(text)); }
  std::string GetStr(int index) const { return At(index); }
};

/// The sorted text collection under the names that older callers use.
using TSortedStrColl = TStringColl;
using TPCharColl = TStringColl;

/// 32-bit integers in index order.
class TIntegerColl : public TValueColl<std::int32_t> {
 public:
  using TValueColl::TValueColl;

  int Add(std::int32_t value) { return Push(value); }
  std::int32_t Value(int index) const { return At(index); }
};

/// 32-bit integers kept sorted.
class TSortedIntegerColl : public TSortedValueColl<std::int32_t> {
 public:
  using TSortedValueColl::TSortedValueColl;

  /// Inserts at the sorted place; -1 when the value is held and Duplicates is off.
  int AddValue(std::int32_t value) { return Insert(value); }
  std::int32_t Value(int index) const { return At(index); }
};

/// 4-byte floats kept sorted.
class TSortedmRealColl : public TSortedValueColl<float> {
 public:
  using TSortedValueColl::TSortedValueColl;

  int AddValue(float value) { return Insert(value); }
  float Value(int index) const { return At(index); }
};

}  // namespace ventrolo
