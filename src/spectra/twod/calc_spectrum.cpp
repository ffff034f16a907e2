#include "spectra/twod/calc_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/base_object.h"
#include "base/write_marker.h"
#include "spectra/twod/d2_units.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {

enum CalcTag : std::uint8_t {
  kTagEnd = 0,
  kTagDim1 = 1,  // 1 to 10 for dimension 1, 11 to 20 for dimension 2, in the order of the fields below
  kTagDim2 = 11,
  kTagMode = 21,
  kTagLevel = 22,
  kTagNumber = 23,
  kTagText1 = 24,
  kTagText2 = 25,
  kTagShortText1 = 26,
  kTagText3 = 27,
  kTagShortText2 = 28,
  kTagText5 = 29,
  kTagText6 = 30,
  kTagText7 = 31,
  kTagOptions = 32,
  kTagTimeEnd = 33,
  kTagText8 = 34,
  kTagDim2Options = 35,
  kTagDim1Options = 36,
  kTagText4 = 37,
  kTagExtra = 38,
};
// Offsets of a dimension's fields from its first tag.
enum DimTag : std::uint8_t {
  kDimFlags = 0,
  kDimPoints = 1,
  kDimWidth = 2,
  kDimFrequency = 3,
  kDimCentre = 4,
  kDimEndValue = 5,
  kDimValue = 6,
  kDimByte = 7,
  kDimData = 9,
};

/// One entry's payload, zero-filled where the entry is shorter than the field.
class Payload {
 public:
  explicit Payload(std::string bytes) : bytes_(std::move(bytes)) {}
  template <typename T>
  T Get() const {
    std::uint8_t raw[sizeof(T)] = {};
    std::memcpy(raw, bytes_.data(), std::min(sizeof(T), bytes_.size()));
    T value{};
    if constexpr (std::is_same_v<T, float>) {
      std::uint32_t bits = 0;
      for (std::size_t i = sizeof bits; i-- > 0;) bits = (bits << 8) | raw[i];
      std::memcpy(&value, &bits, sizeof value);
    } else {
      std::make_unsigned_t<T> bits = 0;
      for (std::size_t i = sizeof(T); i-- > 0;) bits = static_cast<decltype(bits)>((bits << 8) | raw[i]);
      value = static_cast<T>(bits);
    }
    return value;
  }
  /// A length byte and the characters, cut to the field's capacity.
  std::string Text(std::size_t capacity) const {
    if (bytes_.empty()) return {};
    const std::size_t length =
        std::min({static_cast<std::size_t>(static_cast<std::uint8_t>(bytes_[0])), bytes_.size() - 1, capacity});
    return bytes_.substr(1, length);
  }

 private:
  std::string bytes_;
};

void ReadDimField(TD2DimParams& dim, int field, const Payload& payload) {
  switch (field) {
    case kDimFlags:
      dim.Flags = payload.Get<std::uint16_t>();
      break;
    case kDimPoints:
      dim.Points = payload.Get<std::int32_t>();
      break;
    case kDimWidth:
      dim.Width = payload.Get<float>();
      break;
    case kDimFrequency:
      dim.Frequency = payload.Get<float>();
      break;
    case kDimCentre:
      dim.Centre = payload.Get<float>();
      break;
    case kDimEndValue:
      dim.EndValue = payload.Get<float>();
      break;
    case kDimValue:
      dim.DimValue = payload.Get<float>();
      break;
    case kDimByte:
      dim.DimByte = payload.Get<std::uint8_t>();
      break;
    case kDimData:
      dim.DimData = payload.Get<std::int32_t>();
      break;
    default:
      break;
  }
}

void ReadField(TD2CalcParams& p, std::uint8_t tag, const Payload& payload) {
  constexpr std::size_t kLong = TD2CalcParams::kLongText, kShort = TD2CalcParams::kShortText;
  if (tag >= kTagDim1 && tag < kTagDim2) return ReadDimField(p.Dims[0], tag - kTagDim1, payload);
  if (tag >= kTagDim2 && tag < kTagMode) return ReadDimField(p.Dims[1], tag - kTagDim2, payload);
  switch (tag) {
    case kTagMode:
      p.Mode = payload.Get<std::uint16_t>();
      break;
    case kTagLevel:
      p.Level = payload.Get<float>();
      break;
    case kTagNumber:
      p.Number = payload.Get<std::int16_t>();
      break;
    case kTagText1:
      p.Text1 = payload.Text(kLong);
      break;
    case kTagText2:
      p.Text2 = payload.Text(kLong);
      break;
    case kTagShortText1:
      p.ShortText1 = payload.Text(kShort);
      break;
    case kTagText3:
      p.Text3 = payload.Text(kLong);
      break;
    case kTagShortText2:
      p.ShortText2 = payload.Text(kShort);
      break;
    case kTagText5:
      p.Text5 = payload.Text(kLong);
      break;
    case kTagText6:
      p.Text6 = payload.Text(kLong);
      break;
    case kTagText7:
      p.Text7 = payload.Text(kLong);
      break;
    case kTagOptions:
      p.Options = payload.Get<std::uint16_t>();
      break;
    case kTagTimeEnd:
      p.TimeEnd = payload.Get<float>();
      break;
    case kTagText8:
      p.Text8 = payload.Text(kLong);
      break;
    case kTagDim2Options:
      p.Dims[1].DimOptions = payload.Get<std::uint16_t>();
      break;
    case kTagDim1Options:
      p.Dims[0].DimOptions = payload.Get<std::uint16_t>();
      break;
    case kTagText4:
      p.Text4 = payload.Text(kLong);
      break;
    case kTagExtra:
      p.Extra = payload.Get<std::uint16_t>();
      break;
    default:
      break;
  }
}

class TagWriter {
 public:
  explicit TagWriter(TBaseStream& stream) : stream_(stream) {}
  void Word(std::uint8_t tag, std::uint16_t value) {
    Head(tag, 2);
    stream_.WriteWord(value);
  }
  void Long(std::uint8_t tag, std::int32_t value) {
    Head(tag, 4);
    stream_.WriteLong(value);
  }
  void Single(std::uint8_t tag, float value) {
    Head(tag, 4);
    stream_.WriteSingle(value);
  }
  void Byte(std::uint8_t tag, std::uint8_t value) {
    Head(tag, 1);
    stream_.WriteByte(value);
  }
  /// The payload is the length byte and the characters, so an entry holds at most 254 of them.
  void Text(std::uint8_t tag, std::string_view text, std::size_t capacity) {
    constexpr std::size_t kMaxPayloadText = 254;
    const std::string_view cut = text.substr(0, std::min(capacity, kMaxPayloadText));
    Head(tag, static_cast<std::uint8_t>(cut.size() + 1));
    stream_.WriteShortStr(cut);
  }
  void Dim(std::uint8_t first, const TD2DimParams& dim) {
    Word(first + kDimFlags, dim.Flags);
    Long(first + kDimPoints, dim.Points);
    Single(first + kDimWidth, dim.Width);
    Single(first + kDimFrequency, dim.Frequency);
    Single(first + kDimCentre, dim.Centre);
    Single(first + kDimEndValue, dim.EndValue);
    Single(first + kDimValue, dim.DimValue);
    Byte(first + kDimByte, dim.DimByte);
    Long(first + kDimData, dim.DimData);
  }

 private:
  void Head(std::uint8_t tag, std::uint8_t length) {
    stream_.WriteByte(tag);
    stream_.WriteByte(length);
  }
  TBaseStream& stream_;
};

bool IsKnownKind(std::uint16_t kind) {
  return std::find(kProcessingKinds.begin(), kProcessingKinds.end(), kind) != kProcessingKinds.end();
}

}  // namespace

void ReadCalcParams(TBaseStream& stream, TD2CalcParams& params) {
  params = TD2CalcParams();
  stream.ReadByte();
  while (stream.IsOK()) {
    const std::uint8_t tag = stream.ReadByte();
    if (tag == kTagEnd || !stream.IsOK()) break;
    const std::uint8_t length = stream.ReadByte();
    Payload payload(stream.ReadBytes(length));
    if (length > 0 && tag <= kTagExtra) ReadField(params, tag, payload);
  }
  TD2DimParams& first = params.Dims[0];
  if ((first.Flags & TD2DimParams::kFlagBit0) && (first.Flags & TD2DimParams::kFlagTimeDomain)) {
    first.Flags &= ~TD2DimParams::kFlagBit0;
  }
}

void WriteCalcParams(TBaseStream& stream, const TD2CalcParams& p) {
  constexpr std::size_t kLong = TD2CalcParams::kLongText, kShort = TD2CalcParams::kShortText;
  stream.WriteByte(0);
  TagWriter out(stream);
  out.Dim(kTagDim1, p.Dims[0]);
  out.Dim(kTagDim2, p.Dims[1]);
  out.Word(kTagMode, p.Mode);
  out.Single(kTagLevel, p.Level);
  out.Word(kTagNumber, static_cast<std::uint16_t>(p.Number));
  out.Text(kTagText1, p.Text1, kLong);
  out.Text(kTagText2, p.Text2, kLong);
  out.Text(kTagShortText1, p.ShortText1, kShort);
  out.Text(kTagText3, p.Text3, kLong);
  out.Text(kTagShortText2, p.ShortText2, kShort);
  out.Text(kTagText5, p.Text5, kLong);
  out.Text(kTagText6, p.Text6, kLong);
  out.Text(kTagText7, p.Text7, kLong);
  out.Word(kTagOptions, p.Options);
  out.Single(kTagTimeEnd, p.TimeEnd);
  out.Text(kTagText8, p.Text8, kLong);
  out.Word(kTagDim2Options, p.Dims[1].DimOptions);
  out.Word(kTagDim1Options, p.Dims[0].DimOptions);
  out.Text(kTagText4, p.Text4, kLong);
  out.Word(kTagExtra, p.Extra);
  stream.WriteByte(kTagEnd);
}

int KindIndex(std::uint16_t kind) {
  switch (kind) {
    case 512:
      return 0;
    case 1024:
      return 1;
    case 256:
      return 2;
    case 16384:
      return 3;
    case 8192:
      return 4;
    case 4096:
      return 5;
    case 2048:
      return 6;
    default:
      return TD2ProcessedData::kCopyKind;
  }
}

// ---- Processed data -------------------------------------------------------------------------------------

std::uint8_t TD2ProcessedData::PartsCount() const {
  const auto holds = [](const std::unique_ptr<TD2ProcessedMatrix>& part) { return part && !part->IsEmpty(); };
  if (holds(ii_) && holds(ir_)) return 2;
  return holds(ri_) ? 1 : 0;
}

TD2AnalysisMatrix& TD2ProcessedData::Kind(int index) {
  std::unique_ptr<TD2AnalysisMatrix>& kind = kinds_[static_cast<std::size_t>(std::clamp(index, 0, kKinds - 1))];
  if (!kind) kind = std::make_unique<TD2AnalysisMatrix>();
  return *kind;
}

void TD2ProcessedData::SelectKind(int index) {
  index = std::clamp(index, 0, kKinds - 1);
  if (index == current_) return;
  const int previous = current_;
  current_ = index;
  if (index == kCopyKind) {
    Kind(kCopyKind).Assign(Kind(previous));
  } else {
    ComputeKindMatrix(index);
  }
}

void TD2ProcessedData::ComputeKindMatrix(int index) {
  TD2AnalysisMatrix& target = Kind(index);
  TD2ProcessedMatrix& rr = RR();
  if (index == kCopyKind) {
    target.Assign(rr);
    return;
  }
  const std::uint8_t parts = PartsCount();
  const int columns = rr.Columns(), rows = rr.Rows();
  target.SetMatrixSize(columns, rows);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      double r = rr.GetValue(i, j);
      double ri = parts >= 1 ? RI().GetValue(i, j) : 0;
      double ir = parts == 2 ? IR().GetValue(i, j) : 0;
      double ii = parts == 2 ? II().GetValue(i, j) : 0;
      const double angle1 = i * P3 + P1, angle2 = j * P6 + P4;
      const double c1 = std::cos(angle1), s1 = std::sin(angle1), c2 = std::cos(angle2), s2 = std::sin(angle2);
      const auto magnitudeAll = [&] {  // A
        if (parts != 2) return;
        r = std::sqrt(r * r + ir * ir);
        ri = std::sqrt(ri * ri + ii * ii);
      };
      const auto magnitude = [&] {  // B
        r = std::sqrt(r * r + ri * ri);
        if (parts == 2) ir = std::sqrt(ir * ir + ii * ii);
      };
      const auto powerAll = [&] {  // C
        if (parts != 2) return;
        r = r * r + ir * ir;
        ri = ri * ri + ii * ii;
      };
      const auto power = [&] {  // D
        r = r * r + ri * ri;
        if (parts == 2) ir = ir * ir + ii * ii;
      };
      const auto phaseFirst = [&] {  // E
        if (parts == 2) {
          const double newR = c1 * r - s1 * ir;
          ri = c1 * ri - s1 * ii;
          r = newR;
        } else {
          r = c1 * r - s1 * ri;
        }
      };
      const auto phaseSecond = [&] {  // F
        if (parts != 2) return;
        const double newR = c2 * r - s2 * ri;
        ir = c2 * ir - s2 * ii;
        r = newR;
      };
      switch (index) {
        case 0:
          magnitudeAll();
          magnitude();
          break;
        case 1:
          magnitudeAll();
          power();
          break;
        case 2:
          phaseFirst();
          phaseSecond();
          break;
        case 3:
          phaseFirst();
          power();
          break;
        case 4:
          phaseFirst();
          magnitude();
          break;
        case 5:
          phaseSecond();
          powerAll();
          break;
        default:
          phaseSecond();
          magnitudeAll();
          break;
      }
      target.SetValue(i, j, static_cast<float>(r));
    }
  }
  target.Analysed = false;
}

TD2AnalysisMatrix& TD2ProcessedData::CurrentKindMatrix() {
  TD2AnalysisMatrix& current = Kind(current_);
  if (current.IsEmpty()) ComputeKindMatrix(current_);
  return current;
}

// ---- Data set -------------------------------------------------------------------------------------------

TD2CalcSpectrumData::TD2CalcSpectrumData() = default;
TD2CalcSpectrumData::~TD2CalcSpectrumData() = default;

TD2ProcessedData& TD2CalcSpectrumData::ProcessedHolder() {
  if (PendingStream) {
    const std::unique_ptr<TBaseStream> stream = std::move(PendingStream);
    LoadCalcData(*stream);
  }
  return processed_;
}

void TD2CalcSpectrumData::SetKind(std::uint16_t kind) {
  if (IsKnownKind(kind)) {
    Unprocessed = false;
  } else if (kind != 0) {
    kind = 0;
  }
  Params.Mode = static_cast<std::uint16_t>((Params.Mode & 0x80FF) | kind);
  processed_.SelectKind(KindIndex(kind));
}

void TD2CalcSpectrumData::ReadSavedParams(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  ReadCalcParams(stream, Saved.Params);
  const std::int32_t count = stream.ReadLong();
  if (count < 0 || count > TD2SavedParams::kMaxEntries) {
    stream.Error(kStreamBadData, count);
  } else {
    Saved.Count = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count && stream.IsOK(); ++i) {
      Saved.Spectra[static_cast<std::size_t>(i)] = stream.Get();
      Saved.SpectraParams[static_cast<std::size_t>(i)] = stream.Get();
    }
  }
  stream.EndReadBlock();
}

void TD2CalcSpectrumData::LoadCalcData(TBaseStream& stream) {
  stream.SeekTo(0);
  Version = kVersionOld;
  SkipBlockLength(stream);
  if (MarkedBlockHasData(stream)) {
    Version = kVersionNew;
    SkipBlockLength(stream);
    if (MarkedBlockHasData(stream)) {
      SkipBlockLength(stream);
      std::uint8_t flags = 0;
      stream.BeginReadValueBlock(&flags, sizeof flags);
      if (flags & 1) {
        ReadSavedParams(stream);
      } else {
        Saved.Count = 0;
      }
      stream.EndReadBlock();
    } else {
      SkipBlockLength(stream);
    }
  } else {
    SkipBlockLength(stream);
  }
  const std::uint8_t kind = stream.ReadByte();
  Unprocessed = stream.ReadBool();
  TD2ProcessedMatrix temporary;
  temporary.Load(stream);
  if (kind != kKindWithoutData) {
    if (!Unprocessed) processed_.RR().Load(stream);
    const bool olderOrder = Version == kVersionOld && !(Params.Mode & TD2CalcParams::kModeBit6);
    (olderOrder ? processed_.II() : processed_.RI()).Load(stream);
    processed_.IR().Load(stream);
    (olderOrder ? processed_.RI() : processed_.II()).Load(stream);
  } else {
    Unprocessed = true;
  }
  if (Version == kVersionOld) {
    for (TD2DimParams& dim : Params.Dims) {
      if (dim.Flags & TD2DimParams::kFlagBit0) dim.Flags |= TD2DimParams::kFlagReversed;
    }
  }
  loadStatus_ = stream.Status();
  if (!stream.IsOK()) {
    // A damaged data set shows nothing rather than half of its cells.
    for (TD2ProcessedMatrix* part : {&processed_.RR(), &processed_.IR(), &processed_.RI(), &processed_.II()}) {
      part->SetMatrixSize(0, 0);
    }
    Unprocessed = true;
    SetKind(0);
    return;
  }
  if (Unprocessed) {
    processed_.RR().Assign(temporary);
    SetKind(0);
  } else {
    SetKind(GetKind());
    CurrentMatrix().Assign(temporary);
  }
}

void TD2CalcSpectrumData::Store(TBaseStream& stream) {
  TD2ProcessedData& data = ProcessedHolder();
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  marker.BeginBlock();
  const std::uint8_t flags = 0;
  stream.BeginWriteValueBlock(&flags, sizeof flags);
  stream.EndWriteValueBlock();
  marker.EndBlock();
  marker.EndBlock();
  const bool empty = data.RR().IsEmpty();
  stream.WriteByte(empty ? kKindWithoutData : 0);
  stream.WriteBool(Unprocessed);
  if (Unprocessed) {
    data.RR().Store(D2MatrixForm::Delta, stream);
  } else {
    TD2ProcessedMatrix current;
    current.Assign(data.CurrentKindMatrix());
    current.Store(D2MatrixForm::Delta, stream);
  }
  if (!empty) {
    if (!Unprocessed) data.RR().Store(D2MatrixForm::Delta, stream);
    data.RI().Store(D2MatrixForm::Delta, stream);
    data.IR().Store(D2MatrixForm::Delta, stream);
    data.II().Store(D2MatrixForm::Delta, stream);
  }
  marker.EndBlock();
}

std::shared_ptr<TD2CalcSpectrumData> CreateCalcSpectrumData(const TD2CalcParams& params, int columns, int rows,
                                                            std::span<const float> cells) {
  auto data = std::make_shared<TD2CalcSpectrumData>();
  data->Params = params;
  TD2ProcessedMatrix& raw = data->ProcessedHolder().RR();
  raw.SetMatrixSize(columns, rows);
  for (int column = 0; column < raw.Columns(); ++column) {
    for (int row = 0; row < raw.Rows(); ++row) {
      const std::size_t at =
          static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row);
      raw.SetValue(column, row, at < cells.size() ? cells[at] : 0.0f);
    }
  }
  data->Unprocessed = true;
  data->SetKind(0);
  return data;
}

// ---- Axes -----------------------------------------------------------------------------------------------

bool DimsSwapped(const TD2CalcParams& params) { return params.Mode & TD2CalcParams::kModeSwapped; }
const TD2DimParams& FirstAxisDim(const TD2CalcParams& params) { return params.Dims[DimsSwapped(params) ? 0 : 1]; }
const TD2DimParams& SecondAxisDim(const TD2CalcParams& params) { return params.Dims[DimsSwapped(params) ? 1 : 0]; }
bool FirstAxisReversed(const TD2CalcParams& params) { return FirstAxisDim(params).Flags & TD2DimParams::kFlagReversed; }
bool SecondAxisReversed(const TD2CalcParams& params) {
  return SecondAxisDim(params).Flags & TD2DimParams::kFlagReversed;
}
bool AnyAxisBit0(const TD2CalcParams& params) {
  return (params.Dims[0].Flags | params.Dims[1].Flags) & TD2DimParams::kFlagBit0;
}

TRange DimRange(const TD2CalcParams& params, std::uint8_t unitMode, int dim) {
  const TD2DimParams& d = params.Dims[dim == 1 ? 0 : 1];
  const bool timeDomain = d.Flags & TD2DimParams::kFlagTimeDomain;
  if (unitMode == kUnitPpmOrTime) unitMode = timeDomain ? kUnitMinutes : kUnitPpm;
  TRange range{d.Centre - 0.5f * d.Width, d.Centre - 0.5f * d.Width + d.Width};
  switch (unitMode) {
    case kUnitPpm:
      // Without a frequency the range stays in Hz.
      if (d.Frequency != 0) range = {range.Lo / d.Frequency, range.Hi / d.Frequency};
      break;
    case kUnitPoints:
      range = {0, static_cast<float>(d.Points) - 1};
      break;
    case kUnitSeconds:
    case kUnitMinutes:
      range = {0, timeDomain ? params.TimeEnd : d.EndValue};
      break;
    default:
      break;
  }
  return range;
}

TRange FirstAxisRange(const TD2CalcParams& params, std::uint8_t unitMode) {
  TRange range = DimRange(params, unitMode, DimsSwapped(params) ? 1 : 2);
  if (!FirstAxisReversed(params)) std::swap(range.Lo, range.Hi);
  return range;
}

TRange SecondAxisRange(const TD2CalcParams& params, std::uint8_t unitMode) {
  TRange range = DimRange(params, unitMode, DimsSwapped(params) ? 2 : 1);
  if (SecondAxisReversed(params)) std::swap(range.Lo, range.Hi);
  return range;
}

TRRect PointRect(const TD2CalcParams& params) {
  const float first = static_cast<float>(FirstAxisDim(params).Points) - 1;
  const float second = static_cast<float>(SecondAxisDim(params).Points) - 1;
  TRRect rect;
  if (FirstAxisReversed(params)) {
    rect.Left = 0, rect.Right = first;
  } else {
    rect.Left = first, rect.Right = 0;
  }
  if (SecondAxisReversed(params)) {
    rect.Top = second, rect.Bottom = 0;
  } else {
    rect.Top = 0, rect.Bottom = second;
  }
  return rect;
}

namespace {

/// The scale and offset that take the data-point rectangle of the whole data set onto its rectangle in units.
void UnitsMapping(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY, TRPoint& scale,
                  TRPoint& offset) {
  TRange x = FirstAxisRange(params, modeX);
  if (FirstAxisReversed(params)) std::swap(x.Lo, x.Hi);
  TRange y = SecondAxisRange(params, modeY);
  if (SecondAxisReversed(params)) std::swap(y.Lo, y.Hi);
  TRRect units{x.Lo, y.Lo, x.Hi, y.Hi};
  constexpr std::uint16_t kFlipped = TD2DimParams::kFlagBit0 | TD2DimParams::kFlagTimeDomain;
  if (FirstAxisDim(params).Flags & kFlipped) std::swap(units.Left, units.Right);
  if (SecondAxisDim(params).Flags & kFlipped) std::swap(units.Top, units.Bottom);
  CalcRRectMapping(PointRect(params), units, scale, offset);
}

/// The mapping that takes a rectangle of data points onto its image in units.
void RectUnitsMapping(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY, const TRRect& pointRect,
                      TRPoint& scale, TRPoint& offset) {
  CalcRRectMapping(pointRect, MapRectToUnits(params, modeX, modeY, pointRect), scale, offset);
}

}  // namespace

TRRect MapRectToUnits(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY, const TRRect& source) {
  TRPoint scale, offset;
  UnitsMapping(params, modeX, modeY, scale, offset);
  TRRect mapped = source;
  MapRRect(mapped, scale, offset);
  return mapped;
}

TRPoint MapPointToUnits(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY, TRPoint point,
                        const TRRect& pointRect) {
  TRPoint scale, offset;
  RectUnitsMapping(params, modeX, modeY, pointRect, scale, offset);
  return MapRPoint(point, scale, offset);
}

std::pair<TRPoint, TRPoint> MapPointsToUnits(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY,
                                             std::pair<TRPoint, TRPoint> points, const TRRect& pointRect) {
  TRPoint scale, offset;
  RectUnitsMapping(params, modeX, modeY, pointRect, scale, offset);
  return {MapRPoint(points.first, scale, offset), MapRPoint(points.second, scale, offset)};
}

}  // namespace ventrolo
