#include "spectra/twod/d2_areas.h"

#include <algorithm>

#include "base/numbers.h"
#include "spectra/twod/stream_forms.h"
#include "spectra/version_support.h"

namespace ventrolo {

namespace {

TRange Ordered(TRange range) {
  if (range.Lo > range.Hi) std::swap(range.Lo, range.Hi);
  return range;
}

void WriteRange48(TBaseStream& stream, TRange range) {
  stream.WriteReal48(range.Lo);
  stream.WriteReal48(range.Hi);
}

TRange ReadRange48(TBaseStream& stream) {
  TRange range;
  range.Lo = static_cast<float>(stream.ReadReal48());
  range.Hi = static_cast<float>(stream.ReadReal48());
  return range;
}

}  // namespace

// ---- Point collections ---------------------------------------------------------------------------------

TD2RPointCollection::TD2RPointCollection(const TD2RPointCollection& source) : TRPointColl(10, 10), Kind(source.Kind) {
  Assign(source);
}

std::unique_ptr<TD2RPointCollection> TD2RPointCollection::CreateFromPoints(const TColl<TPoint>& points) {
  auto polygon = std::make_unique<TD2RPointCollection>();
  for (const TPoint* point : points) {
    if (point) polygon->AddVertex(static_cast<float>(point->X), static_cast<float>(point->Y));
  }
  return polygon;
}

void TD2RPointCollection::Assign(const TD2RPointCollection& source) {
  if (&source == this) return;
  Bounds = source.Bounds;
  Points() = source.Values();
}

void TD2RPointCollection::AddVertex(float x, float y) {
  if (IsEmpty()) {
    Bounds = {x, y, x, y};
    AddXY(x, y);
    AddXY(x, y);
    return;
  }
  if (Kind == static_cast<std::uint8_t>(D2AreaKind::Polygon)) {
    InsertXY(Count() - 1, x, y);
    Bounds.Left = std::min(Bounds.Left, x);
    Bounds.Right = std::max(Bounds.Right, x);
    Bounds.Top = std::min(Bounds.Top, y);
    Bounds.Bottom = std::max(Bounds.Bottom, y);
  } else if (Kind == static_cast<std::uint8_t>(D2AreaKind::Rectangle)) {
    const TRPoint first = At(0);
    Bounds = {first.X, first.Y, x, y};
    Points() = {first, {x, first.Y}, {x, y}, {first.X, y}, first};
    NormalizeRRect(Bounds);
  }
}

void TD2RPointCollection::SetVertex(int index, float x, float y) {
  if (index < 0) return Error(kCollIndexError, index);
  if (index < Count()) Points()[static_cast<std::size_t>(index)] = {x, y};
}

void TD2RPointCollection::TransposePoints() {
  for (TRPoint& point : Points()) std::swap(point.X, point.Y);
  std::swap(Bounds.Left, Bounds.Top);
  std::swap(Bounds.Right, Bounds.Bottom);
}

void TD2RPointCollection::MapPoints(TRPoint scale, TRPoint offset) {
  for (TRPoint& point : Points()) point = MapRPoint(point, scale, offset);
  const TRPoint topLeft = MapRPoint({Bounds.Left, Bounds.Top}, scale, offset);
  const TRPoint bottomRight = MapRPoint({Bounds.Right, Bounds.Bottom}, scale, offset);
  Bounds = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

void TD2RPointCollection::RecalcBounds() {
  if (IsEmpty()) {
    Bounds = {};
    return;
  }
  const TRPoint first = At(0);
  Bounds = {first.X, first.Y, first.X, first.Y};
  for (const TRPoint point : Values()) {
    Bounds.Left = std::min(Bounds.Left, point.X);
    Bounds.Right = std::max(Bounds.Right, point.X);
    Bounds.Top = std::min(Bounds.Top, point.Y);
    Bounds.Bottom = std::max(Bounds.Bottom, point.Y);
  }
}

void TD2RPointCollection::Load(TBaseStream& stream) {
  TRPointColl::Load(stream);
  Kind = static_cast<std::uint8_t>(D2AreaKind::Polygon);
  RecalcBounds();
}

void TD2RPointCollection::StoreSubArea(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteByte(Kind);
  stream.WriteSingle(Bounds.Left);
  stream.WriteSingle(Bounds.Top);
  stream.WriteSingle(Bounds.Right);
  stream.WriteSingle(Bounds.Bottom);
  marker.EndBlock();
  Store(stream);
}

std::unique_ptr<TD2RPointCollection> TD2RPointCollection::LoadSubArea(TBaseStream& stream) {
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  SkipMarkedBlock(stream);
  const std::uint8_t kind = stream.ReadByte();
  EndReadBlockAt(stream, block);
  if (!stream.IsOK()) return nullptr;
  auto area = std::make_unique<TD2RPointCollection>(kind);
  area->Load(stream);
  area->Kind = kind;
  return stream.IsOK() ? std::move(area) : nullptr;
}

// ---- Areas ---------------------------------------------------------------------------------------------

TD2Area::TD2Area(const TD2Area& source)
    : TD2SortedCollection(source.Limit(), source.Delta()), AreaFlag(source.AreaFlag) {
  for (const TD2RPointCollection* item : source) Insert(item->Clone());
}

int TD2Area::Compare(const TD2RPointCollection& a, const TD2RPointCollection& b) const {
  if (const int order = CompareInts(a.Count(), b.Count()); order != 0) return order;
  for (int index = 0; index < a.Count(); ++index) {
    const TRPoint p = a.Values()[static_cast<std::size_t>(index)];
    const TRPoint q = b.Values()[static_cast<std::size_t>(index)];
    if (p.X != q.X) return p.X < q.X ? -1 : 1;
    if (p.Y != q.Y) return p.Y < q.Y ? -1 : 1;
  }
  return 0;
}

void TD2Area::PutItem(TBaseStream& stream, const TD2RPointCollection* item) const {
  (item ? *item : TD2RPointCollection()).StoreSubArea(stream);
}

void TD2Area::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteByte(AreaFlag);
  marker.EndBlock();
  TD2SortedCollection::Store(stream);
}

void TD2Area::Load(TBaseStream& stream) {
  FreeAll();
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  SkipMarkedBlock(stream);
  AreaFlag = stream.ReadByte();
  EndReadBlockAt(stream, block);
  if (stream.IsOK()) TD2SortedCollection::Load(stream);
}

// ---- Dark regions --------------------------------------------------------------------------------------

TD2DarkRegion::TD2DarkRegion(TRange range1, TRange range2, std::string name, std::uint8_t kind, bool enabled)
    : TBaseDarkRegion(std::move(name), kind, enabled), Range1(Ordered(range1)), Range2(Ordered(range2)) {}

std::unique_ptr<TBaseDarkRegion> TD2DarkRegion::Clone() const {
  auto copy = std::make_unique<TD2DarkRegion>(Range1, Range2, Name, Kind, Enabled);
  copy->RowRange = RowRange;
  copy->ColumnRange = ColumnRange;
  return copy;
}

TRRect TD2DarkRegion::GetRect(bool transposed) const {
  TRRect rect{ColumnRange.Lo, RowRange.Lo, ColumnRange.Hi, RowRange.Hi};
  if (transposed) rect = {rect.Top, rect.Left, rect.Bottom, rect.Right};
  return rect;
}

bool TD2DarkRegion::ContainsPoint(TRPoint p, bool transposed) const {
  return Enabled && PtInRRect(GetRect(transposed), p);
}

void TD2DarkRegion::Store(TBaseStream& stream) const {
  TVersionSupportInfo header;
  header.SetFlag(kFlagPointRanges);
  header.BeginWrite(stream);
  WriteRange48(stream, Range1);
  WriteRange48(stream, Range2);
  stream.WriteStr(Name);
  stream.WriteSized(&Kind, sizeof Kind);
  stream.WriteBool(Enabled);
  WriteRange48(stream, RowRange);
  WriteRange48(stream, ColumnRange);
  header.EndWrite(stream);
}

std::unique_ptr<TD2DarkRegion> TD2DarkRegion::Load(TBaseStream& stream) {
  TVersionSupportInfo header;
  header.BeginRead(stream);
  const TRange range1 = ReadRange48(stream);
  const TRange range2 = ReadRange48(stream);
  std::string name = stream.ReadStr();
  std::uint8_t kind = 0;
  stream.ReadSized(&kind, sizeof kind);
  const bool enabled = stream.ReadBool();
  auto region = std::make_unique<TD2DarkRegion>(range1, range2, std::move(name), kind, enabled);
  if (header.HasFlag(kFlagPointRanges)) {
    region->RowRange = ReadRange48(stream);
    region->ColumnRange = ReadRange48(stream);
  }
  header.EndRead(stream);
  return stream.IsOK() ? std::move(region) : nullptr;
}

int TD2DarkRegionsColl::Compare(const TBaseDarkRegion& a, const TBaseDarkRegion& b) const {
  const auto* first = dynamic_cast<const TD2DarkRegion*>(&a);
  const auto* second = dynamic_cast<const TD2DarkRegion*>(&b);
  const TRange none{0, 0};
  const TRange a1 = first ? first->Range1 : none, a2 = first ? first->Range2 : none;
  const TRange b1 = second ? second->Range1 : none, b2 = second ? second->Range2 : none;
  if (a2.Lo != b2.Lo) return a2.Lo < b2.Lo ? -1 : 1;
  if (a1.Lo != b1.Lo) return a1.Lo < b1.Lo ? -1 : 1;
  return 0;
}

std::unique_ptr<TD2DarkRegionsColl> TD2DarkRegionsColl::CloneRegions() const {
  std::unique_ptr<TBaseDarkRegionsColl> copy = Clone();
  return std::unique_ptr<TD2DarkRegionsColl>(static_cast<TD2DarkRegionsColl*>(copy.release()));
}

bool TD2DarkRegionsColl::AnyContains(TRPoint p, bool transposed) const {
  return FirstThat([&](const TBaseDarkRegion* region) {
           const auto* d2 = dynamic_cast<const TD2DarkRegion*>(region);
           return d2 && d2->ContainsPoint(p, transposed);
         }) != nullptr;
}

void TD2DarkRegionsColl::PutItem(TBaseStream& stream, const TBaseDarkRegion* item) const {
  if (const auto* region = dynamic_cast<const TD2DarkRegion*>(item)) return region->Store(stream);
  TD2DarkRegion({0, 0}, {0, 0}, item ? item->Name : std::string(), item ? item->Kind : 0, item && item->Enabled)
      .Store(stream);
}

}  // namespace ventrolo
