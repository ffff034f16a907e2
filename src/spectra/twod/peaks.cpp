#include "spectra/twod/peaks.h"

#include "spectra/twod/stream_forms.h"

namespace ventrolo {

void TD2PeakInfo::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  WriteInt16Field(stream, X, "A peak position");
  WriteInt16Field(stream, Y, "A peak position");
  for (const float value : {XValue, YValue, Intensity, ExtraValue}) stream.WriteSingle(value);
}

void TD2PeakInfo::Load(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  X = stream.ReadSmallInt();
  Y = stream.ReadSmallInt();
  for (float* value : {&XValue, &YValue, &Intensity, &ExtraValue}) *value = stream.ReadSingle();
}

TD2IntInfo::TD2IntInfo(const TD2IntInfo& source) : ValueA(source.ValueA), ValueB(source.ValueB) {
  Region.Assign(source.Region);
}

void TD2IntInfo::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteSingle(ValueA);
  stream.WriteSingle(ValueB);
  Region.Store(stream);
}

void TD2IntInfo::Load(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  ValueA = stream.ReadSingle();
  ValueB = stream.ReadSingle();
  Region.Load(stream);
}

TD2ExtPeakInfo::TD2ExtPeakInfo(const TD2ExtPeakInfo& source)
    : TD2PeakInfo(source), Integral(source.Integral ? std::make_unique<TD2IntInfo>(*source.Integral) : nullptr) {}

void TD2ExtPeakInfo::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteBool(Integral != nullptr);
  if (Integral) Integral->Store(stream);
  TD2PeakInfo::Store(stream);
}

std::unique_ptr<TD2ExtPeakInfo> TD2ExtPeakInfo::Load(TBaseStream& stream) {
  auto peak = std::make_unique<TD2ExtPeakInfo>();
  SkipMarkedBlock(stream);
  if (stream.ReadBool()) {
    peak->Integral = std::make_unique<TD2IntInfo>();
    peak->Integral->Load(stream);
  }
  peak->TD2PeakInfo::Load(stream);
  return stream.IsOK() ? std::move(peak) : nullptr;
}

int TD2PeaksList::Compare(const TD2ExtPeakInfo& a, const TD2ExtPeakInfo& b) const {
  if (a.X != b.X) return a.X > b.X ? -1 : 1;
  if (a.Y != b.Y) return a.Y > b.Y ? -1 : 1;
  return 0;
}

void TD2PeaksList::TransposeItem(TD2ExtPeakInfo& item) const {
  if (!item.Integral) return;
  for (TPoint* point : item.Integral->Region) std::swap(point->X, point->Y);
}

void TD2PeaksList::Store(TBaseStream& stream) const {
  stream.WriteDWord(static_cast<std::uint32_t>(Count()));
  for (const TD2ExtPeakInfo* peak : *this) peak->Store(stream);
}

void TD2PeaksList::Load(TBaseStream& stream) {
  FreeAll();
  // The smallest stored peak: its two empty blocks, the Boolean, two numbers of 16 and four of 32 bits.
  constexpr std::int64_t kMinPeakBytes = 4 + 1 + 4 + 4 + 16;
  const std::int64_t count = BoundedCount(stream, stream.ReadDWord(), kMinPeakBytes);
  for (std::int64_t i = 0; i < count && stream.IsOK(); ++i) {
    if (std::unique_ptr<TD2ExtPeakInfo> peak = TD2ExtPeakInfo::Load(stream)) Insert(std::move(peak));
  }
}

std::optional<TD2PPRange> TD2RangesColl::GetRange(int index) const {
  if (!ValidIndex(index)) return std::nullopt;
  return *At(index);
}

TD2PPArea::TD2PPArea() {
  for (auto& list : ranges_) list = std::make_unique<TD2RangesColl>();
}

TD2PPArea::TD2PPArea(const TD2PPArea& source) {
  for (std::size_t dim = 0; dim < ranges_.size(); ++dim) {
    if (!source.ranges_[dim]) continue;
    ranges_[dim] = std::make_unique<TD2RangesColl>();
    ranges_[dim]->Assign(*source.ranges_[dim]);
  }
}

int TGUIDsCollection::Compare(const sys::TGUID& a, const sys::TGUID& b) const {
  const auto order = a <=> b;
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void WriteGUIDList(TBaseStream& stream, const TGUIDsCollection* list) {
  if (!list) return;
  stream.WriteDWord(static_cast<std::uint32_t>(list->Count()));
  for (const sys::TGUID* guid : *list) {
    const auto bytes = guid->ToBytes();
    stream.Write(bytes.data(), bytes.size());
  }
}

void ReadGUIDList(TBaseStream& stream, TGUIDsCollection* list) {
  if (!list) return;
  list->FreeAll();
  const std::int64_t count = BoundedCount(stream, stream.ReadDWord(), sys::TGUID::kStoredSize);
  for (std::int64_t i = 0; i < count && stream.IsOK(); ++i) {
    std::array<std::uint8_t, sys::TGUID::kStoredSize> bytes{};
    stream.Read(bytes.data(), bytes.size());
    const sys::TGUID guid = sys::TGUID::FromBytes(bytes);
    if (stream.IsOK() && !guid.IsNull()) list->AddGUID(guid);
  }
}

void SkipGUIDList(TBaseStream& stream) {
  TGUIDsCollection skipped;
  ReadGUIDList(stream, &skipped);
}

}  // namespace ventrolo
