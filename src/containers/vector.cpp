#include "containers/vector.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/stream.h"
#include "containers/number_vector.h"
#include "containers/str_list.h"

namespace ventrolo {

namespace {

constexpr int kDefaultVectorDelta = 64;

std::unique_ptr<TVector> NewVectorOfKind(VectorKind kind) {
  switch (kind) {
    case VectorKind::Bool:
      return std::make_unique<TBoolVector>();
    case VectorKind::Int8:
      return std::make_unique<TNumberVector<std::int8_t>>();
    case VectorKind::UInt8:
      return std::make_unique<TNumberVector<std::uint8_t>>();
    case VectorKind::Int16:
      return std::make_unique<TNumberVector<std::int16_t>>();
    case VectorKind::UInt16:
      return std::make_unique<TNumberVector<std::uint16_t>>();
    case VectorKind::Int32:
      return std::make_unique<TNumberVector<std::int32_t>>();
    case VectorKind::UInt32:
      return std::make_unique<TNumberVector<std::uint32_t>>();
    case VectorKind::Int64:
      return std::make_unique<TNumberVector<std::int64_t>>();
    case VectorKind::Single:
      return std::make_unique<TNumberVector<float>>();
    case VectorKind::Double:
      return std::make_unique<TNumberVector<double>>();
    case VectorKind::Extended:
      return std::make_unique<TExtendedVector>();
    case VectorKind::Text:
      return std::make_unique<TStrLst>();
  }
  return nullptr;
}

}  // namespace

void TVector::VectorError(std::string_view message) const {
  throw EVectorError(fmt::format("Class {}: {}", ClassNameOf(*this), message));
}

void TVector::CheckIndex(int index, int count) const {
  if (index < 0 || index >= count) VectorError(fmt::format("index {} outside 0..{}", index, count - 1));
}

void TVector::NoteCount(int count) {
  const int step = delta_ < 1 ? kDefaultVectorDelta : delta_;
  while (limit_ < count) limit_ = static_cast<int>(std::min<std::int64_t>(std::int64_t{limit_} + step, INT32_MAX));
}

void TVector::Store(TBaseStream& stream) const {
  const auto tag = static_cast<std::uint16_t>(static_cast<std::uint16_t>(Kind()) | (IsSparse() ? kSparseVectorTag : 0));
  stream.BeginWriteBlockW(tag);
  stream.WriteWord(static_cast<std::uint16_t>(ElementSize()));
  stream.WriteLong(GetCount());
  stream.WriteLong(std::max(limit_, GetCount()));
  stream.WriteLong(delta_);
  StoreElements(stream);
  stream.EndWriteBlock();
}

void TVector::Load(TBaseStream& stream) {
  const std::uint16_t tag = stream.BeginReadBlockW();
  if (!stream.IsOK()) return;
  if ((tag & ~kSparseVectorTag) != static_cast<std::uint16_t>(Kind())) {
    stream.Error(kStreamBadData, tag);
    return;
  }
  LoadBody(stream, tag);
}

void TVector::LoadBody(TBaseStream& stream, std::uint16_t tag) {
  const std::uint16_t elementSize = stream.ReadWord();
  const std::int32_t count = stream.ReadLong();
  const std::int32_t limit = stream.ReadLong();
  const std::int32_t delta = stream.ReadLong();
  if (!stream.IsOK()) return;
  if (elementSize != ElementSize() || count < 0) return stream.Error(kStreamBadData, count);
  SetCount(0);
  if (!LoadElements(stream, count, (tag & kSparseVectorTag) != 0)) {
    SetCount(0);
    if (stream.IsOK()) stream.Error(kStreamBadData, count);
    return;
  }
  delta_ = delta;
  limit_ = std::max(limit, count);
  stream.EndReadBlock();
}

std::unique_ptr<TVector> TVector::CreateFromStream(TBaseStream& stream) {
  const std::uint16_t tag = stream.BeginReadBlockW();
  if (!stream.IsOK()) return nullptr;
  std::unique_ptr<TVector> vector = NewVectorOfKind(static_cast<VectorKind>(tag & ~kSparseVectorTag));
  if (!vector) {
    stream.Error(kStreamBadData, tag);
    return nullptr;
  }
  vector->LoadBody(stream, tag);
  return stream.IsOK() ? std::move(vector) : nullptr;
}

void TSortableVector::Sort() {
  if (GetCount() > 1) QuickSort(0, GetCount() - 1, nullptr);
}

void TSortableVector::SortWithCompanion(TVector& companion) {
  if (companion.GetCount() < GetCount()) VectorError("the companion is shorter than the vector");
  if (GetCount() > 1) QuickSort(0, GetCount() - 1, &companion);
}

void TSortableVector::QuickSort(int low, int high, TVector* companion) {
  // The pivot moves with the exchanges, so it is followed by index. The smaller side recurses, so
  // the depth stays logarithmic.
  while (low < high) {
    int pivot = low + (high - low) / 2;
    int i = low;
    int j = high;
    while (i <= j) {
      while (CompareAt(i, pivot) < 0) ++i;
      while (CompareAt(j, pivot) > 0) --j;
      if (i <= j) {
        if (i != j) {
          Exchange(i, j);
          if (companion) companion->Exchange(i, j);
          if (pivot == i) {
            pivot = j;
          } else if (pivot == j) {
            pivot = i;
          }
        }
        ++i;
        --j;
      }
    }
    if (j - low < high - i) {
      QuickSort(low, j, companion);
      low = i;
    } else {
      QuickSort(i, high, companion);
      high = j;
    }
  }
}

}  // namespace ventrolo
