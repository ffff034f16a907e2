#include "spectra/twod/d2_collections.h"

#include <cmath>

#include "base/numbers.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

void WriteD2Point(TBaseStream& stream, TPoint point) {
  WriteInt16Field(stream, point.X, "A point coordinate");
  WriteInt16Field(stream, point.Y, "A point coordinate");
}

TPoint ReadD2Point(TBaseStream& stream) {
  TPoint point;
  point.X = stream.ReadSmallInt();
  point.Y = stream.ReadSmallInt();
  return point;
}

std::unique_ptr<TD2PointColl> TD2PointColl::CreateFromPoints(const TColl<TPoint>& source) {
  auto points = std::make_unique<TD2PointColl>();
  for (const TPoint* point : source) {
    if (point) points->AddXY(point->X, point->Y);
  }
  return points;
}

int TD2SortedPointColl::Compare(const TPoint& a, const TPoint& b) const {
  if (const int order = CompareInts(a.X, b.X); order != 0) return order;
  return CompareInts(a.Y, b.Y);
}

bool TD2SortedPointColl::AddPoint(std::int32_t x, std::int32_t y) {
  int index = 0;
  const TPoint point{x, y};
  if (Search(point, index)) return true;
  AtInsert(index, std::make_unique<TPoint>(point));
  return false;
}

std::int64_t RoundedTenths(float value) {
  const double scaled = std::nearbyint(10.0 * static_cast<double>(value));
  if (std::isnan(scaled)) return 0;
  return static_cast<std::int64_t>(std::clamp(scaled, -9.0e15, 9.0e15));
}

int TD2SortedMRealCollection::Compare(float a, float b) const {
  return CompareInts(RoundedTenths(a), RoundedTenths(b));
}

void TD2SortedIntegerCollOld::PutItem(TBaseStream& stream, std::int32_t value) const {
  WriteInt16Field(stream, value, "A peak or atom number");
}

void TD2SortedIntegerCollOld::Load(TBaseStream& stream) {
  Items().clear();
  constexpr int kStoredValueBytes = 2;
  const int count = LoadHeader(stream, kStoredValueBytes);
  for (int index = 0; index < count && stream.IsOK(); ++index) {
    const std::int32_t value = GetItem(stream);
    if (stream.IsOK()) Push(value);
  }
  EndLoad(stream);
  SetDuplicates(stream.ReadBool());
  Sort();
}

TD2SortedIntegerColl::TD2SortedIntegerColl(const TD2SortedIntegerColl& source) : TSortedColl(10, 10) {
  for (const TD2MarkedInteger* item : source) Push(std::make_unique<TD2MarkedInteger>(*item));
}

int TD2SortedIntegerColl::Compare(const TD2MarkedInteger& a, const TD2MarkedInteger& b) const {
  if (const int order = CompareInts(a.Value, b.Value); order != 0) return order;
  const int order = a.Text.compare(b.Text);
  return (order > 0) - (order < 0);
}

bool TD2SortedIntegerColl::SearchMarked(std::int32_t value, std::string_view text, int& index) const {
  return Search(TD2MarkedInteger{value, std::string(text)}, index);
}

void TD2SortedIntegerColl::AddMarked(std::int32_t value, std::string_view text) {
  int index = 0;
  if (!SearchMarked(value, text, index))
    AtInsert(index, std::make_unique<TD2MarkedInteger>(TD2MarkedInteger{value, std::string(text)}));
}

bool TD2SortedIntegerColl::HasValue(std::int32_t value) const {
  return FirstThat([value](const TD2MarkedInteger* item) { return item->Value == value; }) != nullptr;
}

std::unique_ptr<TD2SortedIntegerCollOld> TD2SortedIntegerColl::ToValueList() const {
  auto values = std::make_unique<TD2SortedIntegerCollOld>();
  for (const TD2MarkedInteger* item : *this) values->AddValue(item->Value);
  return values;
}

void TD2SortedIntegerColl::AddValues(const TSortedIntegerColl& values) {
  for (const std::int32_t value : values) AddValue(value);
}

void TD2SortedIntegerColl::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  ToValueList()->Store(stream);
}

void TD2SortedIntegerColl::Load(TBaseStream& stream) {
  FreeAll();
  SkipBlockLength(stream);
  TD2SortedIntegerCollOld values;
  values.Load(stream);
  AddValues(values);
  AuxIntegers.DeleteAll();
}

}  // namespace ventrolo
