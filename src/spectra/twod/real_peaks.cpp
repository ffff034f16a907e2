#include "spectra/twod/real_peaks.h"

#include <cmath>

#include "spectra/twod/d2_units.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kValueDigits = 2;

void WriteRect(TBaseStream& stream, const TRect& rect) {
  for (const std::int32_t value : {rect.Left, rect.Top, rect.Right, rect.Bottom}) stream.WriteLong(value);
}

TRect ReadRect(TBaseStream& stream) {
  TRect rect;
  for (std::int32_t* value : {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom}) *value = stream.ReadLong();
  return rect;
}

}  // namespace

TD2RealPeakInfo::TD2RealPeakInfo(const TD2PeakInfo& peak)
    : X(static_cast<float>(peak.X)),
      Y(static_cast<float>(peak.Y)),
      AnchorX(X),
      AnchorY(Y),
      XValue(peak.XValue),
      YValue(peak.YValue),
      Intensity(peak.Intensity) {}

void TD2RealPeakInfo::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteSingle(AnchorX);
  stream.WriteSingle(AnchorY);
  marker.EndBlock();
  for (const float value : {X, Y, XValue, YValue, Intensity}) stream.WriteSingle(value);
}

void TD2RealPeakInfo::Load(TBaseStream& stream) {
  TReadBlockBounds anchor;
  const bool anchored = EnterBlockWithData(stream, anchor);
  if (anchored) {
    SkipMarkedBlock(stream);
    AnchorX = stream.ReadSingle();
    AnchorY = stream.ReadSingle();
    EndReadBlockAt(stream, anchor);
  }
  for (float* value : {&X, &Y, &XValue, &YValue, &Intensity}) *value = stream.ReadSingle();
  if (!anchored) {
    AnchorX = X;
    AnchorY = Y;
  }
}

TD2RealIntInfo::TD2RealIntInfo(const TD2IntInfo& integral) : ValueA(integral.ValueA), ValueB(integral.ValueB) {
  Region.Assign(*TD2RPointCollection::CreateFromPoints(integral.Region));
}

void TD2RealIntInfo::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteSingle(ValueA2);
  stream.WriteSingle(ValueB2);
  marker.EndBlock();
  stream.WriteBool(StoredFlag);
  marker.EndBlock();
  stream.WriteSingle(ValueA);
  stream.WriteSingle(ValueB);
  Region.Store(stream);
}

void TD2RealIntInfo::Load(TBaseStream& stream) {
  TReadBlockBounds outer;
  if (EnterBlockWithData(stream, outer)) {
    TReadBlockBounds inner;
    if (EnterBlockWithData(stream, inner)) {
      SkipMarkedBlock(stream);
      ValueA2 = stream.ReadSingle();
      ValueB2 = stream.ReadSingle();
      EndReadBlockAt(stream, inner);
    }
    StoredFlag = stream.ReadBool();
    EndReadBlockAt(stream, outer);
  }
  ValueA = stream.ReadSingle();
  ValueB = stream.ReadSingle();
  Region.Load(stream);
}

TD2ExtRealPeakInfo::TD2ExtRealPeakInfo(const TD2ExtRealPeakInfo& source)
    : TD2RealPeakInfo(source),
      PeakId(source.PeakId),
      Name(source.Name),
      Integral(source.Integral ? std::make_unique<TD2RealIntInfo>(*source.Integral) : nullptr),
      Tag(source.Tag) {}

TD2ExtRealPeakInfo::TD2ExtRealPeakInfo(const TD2ExtPeakInfo& peak)
    : TD2RealPeakInfo(peak), Integral(peak.Integral ? std::make_unique<TD2RealIntInfo>(*peak.Integral) : nullptr) {}

std::string TD2ExtRealPeakInfo::FormatPeakText(const TPeakTextOptions& o) const {
  const float factorA = o.UnitA == kUnitPpm || o.UnitA == kUnitMinutes ? 1.0f : o.FactorA;
  const float factorB = o.UnitB == kUnitPpm ? 1.0f : o.FactorB;
  const float first = o.Swapped ? XValue * factorA : YValue * factorB;
  const float second = o.Swapped ? YValue * factorB : XValue * factorA;
  std::string text;
  const auto append = [&text](bool on, std::uint8_t digits, float value) {
    if (!on) return;
    if (!text.empty()) text += ", ";
    text += FormatTrimmedReal(digits, value);
  };
  append(o.ShowFirst, UnitDecimals(o.UnitB), first);
  append(o.ShowSecond, UnitDecimals(o.UnitA), second);
  append(o.ShowIntensity, kValueDigits, Intensity * o.IntensityFactor);
  if (Integral) {
    append(o.ShowIntegralB, kValueDigits, Integral->ValueB);
    append(o.ShowIntegralB2, kValueDigits, Integral->ValueB2);
  }
  if (Name.empty()) return text;
  return text.empty() ? Name : Name + "(" + text + ")";
}

void TD2ExtRealPeakInfo::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  for (int block = 0; block < 4; ++block) marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteStr(Name);
  marker.EndBlock();
  stream.WriteLong(0);
  marker.EndBlock();
  const auto id = PeakId.ToBytes();
  stream.Write(id.data(), id.size());
  marker.EndBlock();
  stream.WriteLong(Tag);
  marker.EndBlock();
  stream.WriteBool(Integral != nullptr);
  if (Integral) Integral->Store(stream);
  TD2RealPeakInfo::Store(stream);
}

std::unique_ptr<TD2ExtRealPeakInfo> TD2ExtRealPeakInfo::Load(TBaseStream& stream) {
  auto peak = std::make_unique<TD2ExtRealPeakInfo>();
  TReadBlockBounds a, b, c, d;
  if (EnterBlockWithData(stream, a)) {
    if (EnterBlockWithData(stream, b)) {
      if (EnterBlockWithData(stream, c)) {
        if (EnterBlockWithData(stream, d)) {
          SkipMarkedBlock(stream);
          peak->Name = stream.ReadStr();
          EndReadBlockAt(stream, d);
        }
        const std::int64_t ids = BoundedCount(stream, stream.ReadLong(), sys::TGUID::kStoredSize);
        stream.Skip(ids * static_cast<std::int64_t>(sys::TGUID::kStoredSize));
        EndReadBlockAt(stream, c);
      }
      std::array<std::uint8_t, sys::TGUID::kStoredSize> id{};
      stream.Read(id.data(), id.size());
      peak->PeakId = sys::TGUID::FromBytes(id);
      EndReadBlockAt(stream, b);
    }
    peak->Tag = stream.ReadLong();
    EndReadBlockAt(stream, a);
  }
  if (stream.ReadBool()) {
    peak->Integral = std::make_unique<TD2RealIntInfo>();
    peak->Integral->Load(stream);
  }
  peak->TD2RealPeakInfo::Load(stream);
  return stream.IsOK() ? std::move(peak) : nullptr;
}

int TD2RealPeaksList::Compare(const TD2ExtRealPeakInfo& a, const TD2ExtRealPeakInfo& b) const {
  if (a.X != b.X) return a.X < b.X ? 1 : -1;
  if (a.Y != b.Y) return a.Y < b.Y ? 1 : -1;
  return 0;
}

void TD2RealPeaksList::TransposeItem(TD2ExtRealPeakInfo& item) const {
  if (item.Integral) item.Integral->Region.TransposePoints();
}

void TD2RealPeaksList::AssignPeaks(const TD2RealPeaksList& source) {
  if (&source == this) return;
  FreeAll();
  for (const TD2ExtRealPeakInfo* peak : source) Insert(CloneItem(*peak));
  if (source.maxIntensity_) maxIntensity_ = source.maxIntensity_;
  DataRect = source.DataRect;
}

float TD2RealPeaksList::GetMaxIntensity() const {
  if (maxIntensity_) return *maxIntensity_;
  float top = 0;
  for (const TD2ExtRealPeakInfo* peak : *this) top = std::max(top, std::fabs(peak->Intensity));
  return top;
}

void TD2RealPeaksList::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  for (int block = 0; block < 4; ++block) marker.BeginBlock();
  WriteEmptyBlock(stream);
  WriteRect(stream, DataRect);
  marker.EndBlock();
  stream.WriteBool(maxIntensity_.has_value());
  if (maxIntensity_) stream.WriteSingle(*maxIntensity_);
  marker.EndBlock();
  stream.WriteLong(Count());
  for (const TD2ExtRealPeakInfo* peak : *this) peak->Store(stream);
  marker.EndBlock();
  IntPeaks.Store(stream);
  marker.EndBlock();
}

void TD2RealPeaksList::Load(TBaseStream& stream) {
  FreeAll();
  IntPeaks.FreeAll();
  const TReadBlockBounds a = BeginReadMarkedBlock(stream);
  TReadBlockBounds b, c, d;
  if (EnterBlockWithData(stream, b)) {
    if (EnterBlockWithData(stream, c)) {
      if (EnterBlockWithData(stream, d)) {
        SkipMarkedBlock(stream);
        SetDataRect(ReadRect(stream));
        EndReadBlockAt(stream, d);
      }
      if (stream.ReadBool()) SetMaxIntensity(stream.ReadSingle());
      EndReadBlockAt(stream, c);
    }
    // The smallest stored peak: four empty blocks around an empty name, no identifiers, the identifier,
    // the tag, the Boolean and the peak's own block and five Singles.
    constexpr std::int64_t kMinPeakBytes = 4 * 4 + 4 + 2 + 4 + 16 + 4 + 1 + 8 + 4 + 20;
    const std::int64_t count = BoundedCount(stream, stream.ReadLong(), kMinPeakBytes);
    for (std::int64_t i = 0; i < count && stream.IsOK(); ++i) {
      if (auto peak = TD2ExtRealPeakInfo::Load(stream)) Insert(std::move(peak));
    }
    EndReadBlockAt(stream, b);
  }
  IntPeaks.Load(stream);
  EndReadBlockAt(stream, a);
  for (const TD2ExtPeakInfo* peak : IntPeaks) Insert(std::make_unique<TD2ExtRealPeakInfo>(*peak));
  IntPeaks.FreeAll();
}

}  // namespace ventrolo
