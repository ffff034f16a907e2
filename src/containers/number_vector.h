// Vectors of numbers of one kind: 8-, 16-, 32- and 64-bit integers, 4-, 8- and 10-byte floats and
// Booleans. A vector is dense, or sparse: a sorted index of the elements that differ from its default
// value, which every other element has. Either way it answers the same; only memory and the stream
// form differ. A vector made over caller-owned memory keeps its count.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "base/stream.h"
#include "containers/vector.h"

namespace ventrolo {

/// How an element kind is stored: its kind tag, its size in the stream and its reader and writer.
template <typename T>
struct NumberForm {
  static constexpr VectorKind kKind = [] {
    if constexpr (std::is_same_v<T, bool>) return VectorKind::Bool;
    if constexpr (std::is_same_v<T, std::int8_t>) return VectorKind::Int8;
    if constexpr (std::is_same_v<T, std::uint8_t>) return VectorKind::UInt8;
    if constexpr (std::is_same_v<T, std::int16_t>) return VectorKind::Int16;
    if constexpr (std::is_same_v<T, std::uint16_t>) return VectorKind::UInt16;
    if constexpr (std::is_same_v<T, std::int32_t>) return VectorKind::Int32;
    if constexpr (std::is_same_v<T, std::uint32_t>) return VectorKind::UInt32;
    if constexpr (std::is_same_v<T, std::int64_t>) return VectorKind::Int64;
    if constexpr (std::is_same_v<T, float>) return VectorKind::Single;
    if constexpr (std::is_same_v<T, double>) return VectorKind::Double;
  }();
  static constexpr std::size_t kSize = sizeof(T);

  static void Put(TBaseStream& stream, T value) {
    if constexpr (std::is_same_v<T, bool>) {
      stream.WriteBool(value);
    } else if constexpr (std::is_same_v<T, float>) {
      stream.WriteSingle(value);
    } else if constexpr (std::is_same_v<T, double>) {
      stream.WriteDouble(value);
    } else if constexpr (sizeof(T) == 1) {
      stream.WriteByte(static_cast<std::uint8_t>(value));
    } else if constexpr (sizeof(T) == 2) {
      stream.WriteWord(static_cast<std::uint16_t>(value));
    } else if constexpr (sizeof(T) == 4) {
      stream.WriteDWord(static_cast<std::uint32_t>(value));
    } else {
      stream.WriteInt64(static_cast<std::int64_t>(value));
    }
  }
  static T Get(TBaseStream& stream) {
    if constexpr (std::is_same_v<T, bool>) {
      return stream.ReadBool();
    } else if constexpr (std::is_same_v<T, float>) {
      return stream.ReadSingle();
    } else if constexpr (std::is_same_v<T, double>) {
      return stream.ReadDouble();
    } else if constexpr (sizeof(T) == 1) {
      return static_cast<T>(stream.ReadByte());
    } else if constexpr (sizeof(T) == 2) {
      return static_cast<T>(stream.ReadWord());
    } else if constexpr (sizeof(T) == 4) {
      return static_cast<T>(stream.ReadDWord());
    } else {
      return static_cast<T>(stream.ReadInt64());
    }
  }
};

/// 10-byte extended reals: doubles in memory, 10 bytes in the stream.
struct ExtendedForm {
  static constexpr VectorKind kKind = VectorKind::Extended;
  static constexpr std::size_t kSize = 10;
  static void Put(TBaseStream& stream, double value) { stream.WriteExtended(value); }
  static double Get(TBaseStream& stream) { return stream.ReadExtended(); }
};

template <typename T, typename Form = NumberForm<T>>
class TNumberVector : public TSortableVector {
  /// Booleans are held as bytes, so that the elements lie in memory as one array.
  using Stored = std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T>;

 public:
  using Value = T;

  explicit TNumberVector(int count = 0, T defaultValue = T{}) : default_(defaultValue) { SetCount(count); }
  /// A vector over count elements of memory that the caller owns and keeps alive.
  static std::unique_ptr<TNumberVector> CreateOver(std::span<Stored> memory, T defaultValue = T{}) {
    auto vector = std::make_unique<TNumberVector>(0, defaultValue);
    vector->external_ = memory;
    vector->overMemory_ = true;
    vector->NoteCount(static_cast<int>(memory.size()));
    return vector;
  }
  TNumberVector(const TNumberVector& source) : TSortableVector(source) { Assign(source); }
  TNumberVector& operator=(const TNumberVector& source) {
    if (this != &source) Assign(source);
    return *this;
  }

  VectorKind Kind() const override { return Form::kKind; }
  std::size_t ElementSize() const override { return Form::kSize; }
  T DefaultValue() const { return default_; }

  int GetCount() const override { return overMemory_ ? static_cast<int>(external_.size()) : count_; }
  /// New elements take the default value.
  void SetCount(int count) override {
    if (count < 0) VectorError("negative count");
    if (overMemory_) {
      if (count != GetCount()) VectorError("the count of a vector over memory is fixed");
      return;
    }
    if (sparse_) {
      const auto cut = std::lower_bound(indexes_.begin(), indexes_.end(), count);
      values_.erase(values_.begin() + (cut - indexes_.begin()), values_.end());
      indexes_.erase(cut, indexes_.end());
    } else {
      dense_.resize(static_cast<std::size_t>(count), static_cast<Stored>(default_));
    }
    count_ = count;
    NoteCount(count);
  }

  T Get(int index) const {
    CheckIndex(index, GetCount());
    return static_cast<T>(Raw(index));
  }
  void Put(int index, T value) {
    CheckIndex(index, GetCount());
    SetRaw(index, static_cast<Stored>(value));
  }
  /// The element as a double.
  double GetAsDouble(int index) const { return static_cast<double>(Get(index)); }
  /// Converted to the element kind: integers rounded half away from zero and held to their range.
  void PutDouble(int index, double value) { Put(index, FromDouble(value)); }

  void Fill(T value) {
    for (int i = 0; i < GetCount(); ++i) SetRaw(i, static_cast<Stored>(value));
  }
  /// Element i becomes start + i * step.
  void FillLinear(T start, T step) {
    for (int i = 0; i < GetCount(); ++i) SetRaw(i, static_cast<Stored>(start + static_cast<T>(i) * step));
  }
  /// Appends; answers the index.
  int Add(T value) {
    const int index = GetCount();
    InsertValue(index, value);
    return index;
  }
  void InsertValue(int index, T value) {
    CheckIndex(index, GetCount() + 1);
    CheckGrowable();
    if (sparse_) {
      const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
      for (auto shifted = at; shifted != indexes_.end(); ++shifted) ++*shifted;
      ++count_;
      SetRaw(index, static_cast<Stored>(value));
    } else {
      dense_.insert(dense_.begin() + index, static_cast<Stored>(value));
      ++count_;
    }
    NoteCount(count_);
  }
  void DeleteAt(int index) override {
    CheckIndex(index, GetCount());
    CheckGrowable();
    if (sparse_) {
      auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
      if (at != indexes_.end() && *at == index) {
        values_.erase(values_.begin() + (at - indexes_.begin()));
        at = indexes_.erase(at);
      }
      for (; at != indexes_.end(); ++at) --*at;
    } else {
      dense_.erase(dense_.begin() + index);
    }
    --count_;
  }
  /// Removes every element equal to the value.
  void RemoveValue(T value) {
    for (int index = GetCount(); index-- > 0;) {
      if (Get(index) == value) DeleteAt(index);
    }
  }
  /// Removes the first element equal to the value; answers its former index, -1 when none.
  int RemoveValueOnce(T value) {
    const int index = IndexOf(value);
    if (index >= 0) DeleteAt(index);
    return index;
  }
  int IndexOf(T value) const {
    for (int index = 0; index < GetCount(); ++index) {
      if (static_cast<T>(Raw(index)) == value) return index;
    }
    return -1;
  }

  /// The count and elements of a vector of the same kind; another kind raises EVectorError.
  void Assign(const TVector& source) {
    const auto* same = dynamic_cast<const TNumberVector*>(&source);
    if (same == nullptr) VectorError("Assign from a vector of another element kind");
    if (same == this) return;
    default_ = same->default_;
    if (overMemory_) {
      if (same->GetCount() != GetCount()) VectorError("the count of a vector over memory is fixed");
    } else {
      sparse_ = same->sparse_;
      dense_.clear();
      indexes_ = same->indexes_;
      values_ = same->values_;
      count_ = 0;
      if (sparse_) {
        count_ = same->GetCount();
      } else {
        SetCount(same->GetCount());
      }
    }
    if (!sparse_) {
      for (int i = 0; i < GetCount(); ++i) SetRaw(i, same->Raw(i));
    }
    SetDelta(same->Delta());
    NoteCount(GetCount());
  }
  /// Equal counts and equal elements.
  bool Equals(const TNumberVector& other) const {
    if (GetCount() != other.GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i) {
      if (Raw(i) != other.Raw(i)) return false;
    }
    return true;
  }
  /// Copies count elements of the source from index from to destIndex on; the range must exist in both.
  void CopyRange(int destIndex, const TNumberVector& source, int from, int count) {
    if (count <= 0) return;
    CheckIndex(from, source.GetCount());
    CheckIndex(from + count - 1, source.GetCount());
    CheckIndex(destIndex, GetCount());
    CheckIndex(destIndex + count - 1, GetCount());
    std::vector<Stored> piece;
    for (int i = 0; i < count; ++i) piece.push_back(source.Raw(from + i));
    for (int i = 0; i < count; ++i) SetRaw(destIndex + i, piece[static_cast<std::size_t>(i)]);
  }
  /// Binary search of a vector sorted ascending: true and the index of an equal element, or false and
  /// the index where the value belongs.
  bool BinSearch(T value, int& index) const {
    int low = 0;
    int high = GetCount() - 1;
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      const T at = static_cast<T>(Raw(middle));
      if (at < value) {
        low = middle + 1;
      } else if (value < at) {
        high = middle - 1;
      } else {
        index = middle;
        return true;
      }
    }
    index = low;
    return false;
  }

  bool IsSparse() const override { return sparse_; }
  /// Switches between the dense and the sparse form; the elements stay as they are.
  void SetSparse(bool sparse) {
    if (sparse == sparse_ || overMemory_) return;
    if (sparse) {
      for (int i = 0; i < count_; ++i) {
        if (dense_[static_cast<std::size_t>(i)] != static_cast<Stored>(default_)) {
          indexes_.push_back(i);
          values_.push_back(dense_[static_cast<std::size_t>(i)]);
        }
      }
      dense_.clear();
      dense_.shrink_to_fit();
    } else {
      dense_.assign(static_cast<std::size_t>(count_), static_cast<Stored>(default_));
      for (std::size_t k = 0; k < indexes_.size(); ++k) dense_[static_cast<std::size_t>(indexes_[k])] = values_[k];
      indexes_.clear();
      values_.clear();
    }
    sparse_ = sparse;
  }
  /// The elements of a dense vector (empty for a sparse one).
  std::span<const Stored> Data() const {
    if (overMemory_) return external_;
    return sparse_ ? std::span<const Stored>() : std::span<const Stored>(dense_);
  }

  void Exchange(int a, int b) override {
    const Stored first = Raw(a);
    SetRaw(a, Raw(b));
    SetRaw(b, first);
  }

 protected:
  int CompareAt(int a, int b) const override {
    const Stored x = Raw(a);
    const Stored y = Raw(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  void StoreElements(TBaseStream& stream) const override {
    if (sparse_) {
      Form::Put(stream, default_);
      stream.WriteLong(static_cast<std::int32_t>(indexes_.size()));
      for (std::size_t k = 0; k < indexes_.size(); ++k) {
        stream.WriteLong(indexes_[k]);
        Form::Put(stream, static_cast<T>(values_[k]));
      }
      return;
    }
    for (int i = 0; i < GetCount() && stream.IsOK(); ++i) Form::Put(stream, static_cast<T>(Raw(i)));
  }
  bool LoadElements(TBaseStream& stream, int count, bool sparse) override {
    const std::int64_t left = stream.Remaining();
    if (sparse) {
      if (overMemory_) return false;
      const T defaultValue = Form::Get(stream);
      const std::int32_t stored = stream.ReadLong();
      const std::int64_t entryBytes = 4 + static_cast<std::int64_t>(Form::kSize);
      if (!stream.IsOK() || stored < 0 || stored > count || (left >= 0 && stored * entryBytes > left)) return false;
      std::vector<std::int32_t> indexes;
      std::vector<Stored> values;
      for (std::int32_t k = 0; k < stored && stream.IsOK(); ++k) {
        const std::int32_t index = stream.ReadLong();
        if (index < 0 || index >= count || (!indexes.empty() && index <= indexes.back())) return false;
        indexes.push_back(index);
        values.push_back(static_cast<Stored>(Form::Get(stream)));
      }
      if (!stream.IsOK()) return false;
      default_ = defaultValue;
      dense_.clear();
      indexes_ = std::move(indexes);
      values_ = std::move(values);
      sparse_ = true;
      count_ = count;
      return true;
    }
    if (left >= 0 && static_cast<std::int64_t>(count) * static_cast<std::int64_t>(Form::kSize) > left) return false;
    if (overMemory_ && count != GetCount()) return false;
    SetSparse(false);
    if (!overMemory_) SetCount(count);
    for (int i = 0; i < count && stream.IsOK(); ++i) SetRaw(i, static_cast<Stored>(Form::Get(stream)));
    return stream.IsOK();
  }

 private:
  Stored Raw(int index) const {
    if (overMemory_) return external_[static_cast<std::size_t>(index)];
    if (!sparse_) return dense_[static_cast<std::size_t>(index)];
    const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    return at != indexes_.end() && *at == index ? values_[static_cast<std::size_t>(at - indexes_.begin())]
                                                : static_cast<Stored>(default_);
  }
  void SetRaw(int index, Stored value) {
    if (overMemory_) {
      external_[static_cast<std::size_t>(index)] = value;
    } else if (!sparse_) {
      dense_[static_cast<std::size_t>(index)] = value;
    } else {
      const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
      const auto k = at - indexes_.begin();
      const bool held = at != indexes_.end() && *at == index;
      if (value == static_cast<Stored>(default_)) {
        if (held) {
          indexes_.erase(at);
          values_.erase(values_.begin() + k);
        }
      } else if (held) {
        values_[static_cast<std::size_t>(k)] = value;
      } else {
        indexes_.insert(at, index);
        values_.insert(values_.begin() + k, value);
      }
    }
  }
  void CheckGrowable() const {
    if (overMemory_) VectorError("the count of a vector over memory is fixed");
  }
  static T FromDouble(double value) {
    if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
      return value != 0.0;
    } else {
      if (std::isnan(value)) return T{};
      const double rounded = std::round(value);
      if (rounded <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
      if (rounded >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
      return static_cast<T>(rounded);
    }
  }

  T default_;
  int count_ = 0;
  bool sparse_ = false;
  bool overMemory_ = false;
  std::vector<Stored> dense_;
  std::span<Stored> external_;
  std::vector<std::int32_t> indexes_;  // sparse: ascending indexes of the elements that differ from default_
  std::vector<Stored> values_;         // sparse: their values
};

using TBoolVector = TNumberVector<bool>;
using TExtendedVector = TNumberVector<double, ExtendedForm>;
/// Vectors of atom, row and other indexes.
using TIndexVector = TNumberVector<std::int32_t>;
/// The 32-bit unsigned vector that other vectors of 32-bit items build on.
using TBase32Vector = TNumberVector<std::uint32_t>;

}  // namespace ventrolo
