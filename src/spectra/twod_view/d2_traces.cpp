#include "spectra/twod_view/d2_traces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/text/label/label_pieces.h"
#include "spectra/twod/peak_processor.h"
#include "spectra/twod/stream_forms.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr float kNodeInset = 3;
constexpr std::int32_t kPaintInset = 2;
constexpr float kRangeMargin = 0.2f;
/// Per node: x, y and the two 16-bit points.
constexpr std::int64_t kNodeBytes = 12;

bool ValidDirection(std::uint8_t code) {
  return code == static_cast<std::uint8_t>(D2TraceDirection::Top) ||
         code == static_cast<std::uint8_t>(D2TraceDirection::Left);
}

std::int16_t Clamp16(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

std::vector<TPoint> NodePoints(TD2NodeList& nodes) {
  std::vector<TPoint> points;
  points.reserve(static_cast<std::size_t>(nodes.Count()));
  for (const TD2TraceNode* node = nodes.First(); node; node = nodes.Next()) points.push_back({node->PX, node->PY});
  return points;
}

}  // namespace

// ---- Projections ------------------------------------------------------------------------------------------

void TD2Projection::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteByte(static_cast<std::uint8_t>(Direction));
  stream.WriteBool(Nodes != nullptr);
  if (Nodes) {
    marker.BeginBlock();
    WriteEmptyBlock(stream);
    stream.WriteByte(static_cast<std::uint8_t>(Direction));
    stream.WriteDWord(static_cast<std::uint32_t>(Nodes->Count()));
    for (const TD2TraceNode* node = Nodes->First(); node; node = Nodes->Next()) {
      stream.WriteSingle(node->X);
      stream.WriteSingle(node->Y);
      stream.WriteSmallInt(Clamp16(node->PX));
      stream.WriteSmallInt(Clamp16(node->PY));
    }
    marker.EndBlock();
  }
  marker.EndBlock();
}

std::unique_ptr<TD2Projection> TD2Projection::Load(TBaseStream& stream) {
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  SkipMarkedBlock(stream);
  const std::uint8_t direction = stream.ReadByte();
  if (stream.IsOK() && !ValidDirection(direction)) stream.Error(kStreamBadData, direction);
  auto projection =
      std::make_unique<TD2Projection>(ValidDirection(direction) ? D2TraceDirection{direction} : D2TraceDirection::Top);
  if (stream.ReadBool() && stream.IsOK()) {
    const TReadBlockBounds list = BeginReadMarkedBlock(stream);
    SkipMarkedBlock(stream);
    stream.ReadByte();
    const std::int64_t count = BoundedCount(stream, stream.ReadDWord(), kNodeBytes);
    auto nodes = std::make_unique<TD2NodeList>();
    for (std::int64_t i = 0; i < count && stream.IsOK(); ++i) {
      auto node = std::make_unique<TD2TraceNode>();
      node->X = stream.ReadSingle();
      node->Y = stream.ReadSingle();
      node->PX = stream.ReadSmallInt();
      node->PY = stream.ReadSmallInt();
      nodes->Add(std::move(node));
    }
    if (stream.IsOK()) projection->Nodes = std::move(nodes);
    EndReadBlockAt(stream, list);
  }
  if (stream.IsOK()) EndReadBlockAt(stream, block);
  return projection;
}

void TD2Projection::SetRect(const TRect& rect) {
  rect_ = rect;
  if (!Nodes) return;
  TRRect target = RectToRRect(rect);
  if (Direction == D2TraceDirection::Top) {
    target.Top += kNodeInset;
    target.Bottom -= kNodeInset;
  } else {
    target.Left += kNodeInset;
    target.Right -= kNodeInset;
  }
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, target, scale, offset);
  for (TD2TraceNode* node = Nodes->First(); node; node = Nodes->Next()) {
    node->PX = RoundSingleClamped(node->X * scale.X + offset.X);
    node->PY = RoundSingleClamped(node->Y * scale.Y + offset.Y);
  }
}

void TD2Projection::Paint(TGraphPort& port) const {
  if (!HasNodes()) return;
  TRect clip = rect_;
  if (Direction == D2TraceDirection::Top) {
    clip.Top += kPaintInset;
    clip.Bottom -= kPaintInset;
  } else {
    clip.Left += kPaintInset;
    clip.Right -= kPaintInset;
  }
  DrawClippedPolyline(port, NodePoints(*Nodes), clip);
}

// ---- Slices -----------------------------------------------------------------------------------------------

bool TD2EntrySliceSource::HasData() const { return entry_.HasCalcData(); }
TRRect TD2EntrySliceSource::Window() const { return entry_.Window; }
float TD2EntrySliceSource::UpperExtent() const { return entry_.EntryMinor2; }
float TD2EntrySliceSource::LowerExtent() const { return entry_.EntryMinor1; }

std::uint8_t TD2EntrySliceSource::Kind(D2TraceDirection direction) const {
  return direction == D2TraceDirection::Top ? entry_.AxisRecord1.Kind : entry_.AxisRecord2.Kind;
}

bool TD2EntrySliceSource::Reversed(D2TraceDirection direction) const {
  return direction == D2TraceDirection::Top ? entry_.FirstAxisReversed() : entry_.SecondAxisReversed();
}

float TD2EntrySliceSource::Divisor(D2TraceDirection direction) const {
  return direction == D2TraceDirection::Top ? entry_.AxisRecord1.Divisor : entry_.AxisRecord2.Divisor;
}

bool TD2EntrySliceSource::Accumulate(D2TraceDirection direction) const {
  return direction == D2TraceDirection::Top ? entry_.AxisRecord1.Accumulate : entry_.AxisRecord2.Accumulate;
}

const TD2MRealArray* TD2EntrySliceSource::Trace(D2TraceDirection direction, bool first) const {
  // The directions of the strips are the axis codes of the entry.
  return entry_.AxisTrace(static_cast<std::uint8_t>(direction), first);
}

TD2SliceHandler::TD2SliceHandler(const TD2SliceSource* source, D2TraceDirection direction)
    : source_(source), direction_(direction) {}

TD2SliceHandler::TD2SliceHandler(const TD2SliceHandler& source)
    : RangeA1(source.RangeA1),
      RangeB1(source.RangeB1),
      RangeA2(source.RangeA2),
      RangeB2(source.RangeB2),
      DataRect(source.DataRect),
      DataKind(source.DataKind),
      TwoTraces(source.TwoTraces),
      Reversed(source.Reversed),
      UpperExtent(source.UpperExtent),
      LowerExtent(source.LowerExtent),
      Divisor(source.Divisor),
      Accumulate(source.Accumulate),
      Trace1(source.Trace1),
      Trace2(source.Trace2),
      Points1(source.Points1.size()),
      Points2(source.Points2.size()),
      direction_(source.direction_) {}

void TD2SliceHandler::SetPointCount(int count) {
  Points1.assign(static_cast<std::size_t>(std::max(count, 0)), TPoint{});
  Points2.assign(Points1.size(), TPoint{});
}

void TD2SliceHandler::Store(TBaseStream& stream) const {
  stream.WriteByte(static_cast<std::uint8_t>(direction_));
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteBool(Accumulate);
  marker.EndBlock();
  for (const std::int32_t edge : {DataRect.Left, DataRect.Top, DataRect.Right, DataRect.Bottom}) stream.WriteLong(edge);
  stream.WriteByte(DataKind);
  stream.WriteBool(TwoTraces);
  stream.WriteBool(Reversed);
  for (const float value : {UpperExtent, LowerExtent, Divisor}) stream.WriteSingle(value);
  for (const auto* trace : {&Trace1, &Trace2}) {
    stream.WriteBool(trace->has_value());
    if (*trace) (*trace)->Store(stream);
  }
  stream.WriteDWord(static_cast<std::uint32_t>(Points1.size()));
  stream.WriteDWord(static_cast<std::uint32_t>(Points2.size()));
  for (const float value : {RangeA1, RangeB1, RangeA2, RangeB2}) stream.WriteSingle(value);
}

std::unique_ptr<TD2SliceHandler> TD2SliceHandler::Load(TBaseStream& stream) {
  const std::uint8_t direction = stream.ReadByte();
  if (stream.IsOK() && !ValidDirection(direction)) stream.Error(kStreamBadData, direction);
  auto slice = std::make_unique<TD2SliceHandler>(
      nullptr, ValidDirection(direction) ? D2TraceDirection{direction} : D2TraceDirection::Top);
  TReadBlockBounds block;
  if (stream.IsOK() && EnterBlockWithData(stream, block)) {
    SkipMarkedBlock(stream);
    slice->Accumulate = stream.ReadBool();
    EndReadBlockAt(stream, block);
  }
  slice->DataRect.Left = stream.ReadLong();
  slice->DataRect.Top = stream.ReadLong();
  slice->DataRect.Right = stream.ReadLong();
  slice->DataRect.Bottom = stream.ReadLong();
  slice->DataKind = stream.ReadByte();
  slice->TwoTraces = stream.ReadBool();
  slice->Reversed = stream.ReadBool();
  slice->UpperExtent = stream.ReadSingle();
  slice->LowerExtent = stream.ReadSingle();
  slice->Divisor = stream.ReadSingle();
  for (auto* trace : {&slice->Trace1, &slice->Trace2}) {
    if (stream.ReadBool() && stream.IsOK()) (*trace).emplace().Load(stream);
  }
  // The points are computed again from the traces, so their counts are held to the traces' lengths.
  const std::int64_t count1 = stream.ReadDWord();
  const std::int64_t count2 = stream.ReadDWord();
  const std::int64_t most = std::max<std::int64_t>(
      {slice->Trace1 ? slice->Trace1->Count() : 0, slice->Trace2 ? slice->Trace2->Count() : 0, 0});
  slice->Points1.resize(static_cast<std::size_t>(std::min(count1, most)));
  slice->Points2.resize(static_cast<std::size_t>(std::min(count2, most)));
  slice->RangeA1 = stream.ReadSingle();
  slice->RangeB1 = stream.ReadSingle();
  slice->RangeA2 = stream.ReadSingle();
  slice->RangeB2 = stream.ReadSingle();
  return slice;
}

void TD2SliceHandler::UpdateRanges() {
  // A source that gave no divisor divides by 1.
  const float divisor = Divisor != 0 ? Divisor : 1.0f;
  if (Accumulate) {
    RangeA1 = std::min(RangeA1, RawA1 / divisor);
    RangeB1 = std::max(RangeB1, RawB1 / divisor);
    RangeA2 = std::min(RangeA2, RawA2 / divisor);
    RangeB2 = std::max(RangeB2, RawB2 / divisor);
  } else {
    RangeA1 = RawA1 / divisor;
    RangeB1 = RawB1 / divisor;
    RangeA2 = RawA2 / divisor;
    RangeB2 = RawB2 / divisor;
  }
}

void TD2SliceHandler::Refresh() {
  if (!source_ || !source_->HasData()) return;
  const TRRect window = source_->Window();
  DataRect = {
      RoundSingleClamped(std::min(window.Left, window.Right)), RoundSingleClamped(std::min(window.Top, window.Bottom)),
      RoundSingleClamped(std::max(window.Left, window.Right)), RoundSingleClamped(std::max(window.Top, window.Bottom))};
  LowerExtent = source_->LowerExtent();
  UpperExtent = source_->UpperExtent();
  DataKind = source_->Kind(direction_);
  TwoTraces = DataKind == kTwoTraceKind;
  Reversed = source_->Reversed(direction_);
  Divisor = source_->Divisor(direction_);
  Accumulate = source_->Accumulate(direction_);
  const auto copy = [&](bool first) -> std::optional<TD2MRealArray> {
    const TD2MRealArray* trace = source_->Trace(direction_, first);
    return trace ? std::optional<TD2MRealArray>(*trace) : std::nullopt;
  };
  Trace1 = copy(true);
  Trace2 = copy(false);
}

void TD2SliceHandler::SetRect(const TRect& rect) {
  Refresh();
  rect_ = rect;
  if (Points1.empty()) return;
  const bool allAbove = LowerExtent > 0, allBelow = UpperExtent < 0;
  TRect r1 = rect, r2 = rect;
  if (TwoTraces && !allAbove && !allBelow) {
    // Split in proportion to the extents above and below zero; without extents in the middle.
    const float total = std::fabs(LowerExtent) + UpperExtent;
    const bool top = direction_ == D2TraceDirection::Top;
    const float length = static_cast<float>(top ? rect.Height() : rect.Width());
    const float share = total != 0 ? UpperExtent / total : 0.5f;
    const std::int32_t split = RoundSingleClamped(length * share + (top ? rect.Top : rect.Left));
    (top ? r1.Bottom : r1.Right) = split;
    (top ? r2.Top : r2.Left) = split;
  }
  if (!TwoTraces || allAbove) {
    DrawTrace1 = true;
    DrawTrace2 = false;
    ComputePoints(r1, Points1, true, RangeA1, RangeB1, {});
  } else if (allBelow) {
    DrawTrace2 = true;
    DrawTrace1 = false;
    ComputePoints(r2, Points2, false, RangeA2, RangeB2, {});
  } else {
    DrawTrace1 = DrawTrace2 = true;
    ComputePoints(r1, Points1, true, RangeA1, RangeB1, {.Above = true, .Below = false});
    ComputePoints(r2, Points2, false, RangeA2, RangeB2, {.Above = false, .Below = true});
  }
}

void TD2SliceHandler::ComputePoints(const TRect& rect, std::vector<TPoint>& points, bool first, float a, float b,
                                    TMargins margins) const {
  const int n = static_cast<int>(points.size());
  float m = std::max(std::fabs(a), std::fabs(b));
  if (!(m > 1e-40f)) m = 1.0f;
  if (margins.Above) a += kRangeMargin * m;
  if (margins.Below) b -= kRangeMargin * m;
  const float last = static_cast<float>(n - 1);
  TRRect source;
  if (direction_ == D2TraceDirection::Top)
    source = Reversed ? TRRect{0, a, last, b} : TRRect{last, a, 0, b};
  else
    source = Reversed ? TRRect{a, last, b, 0} : TRRect{a, 0, b, last};
  TRPoint scale, offset;
  CalcRRectMapping(source, RectToRRect(rect), scale, offset);
  const std::optional<TD2MRealArray>& trace = first ? Trace1 : Trace2;
  for (int i = 0; i < n; ++i) {
    const int index = (direction_ == D2TraceDirection::Top ? DataRect.Left : DataRect.Top) + i;
    const float v = trace ? trace->Get(index) : 0.0f;
    const float fi = static_cast<float>(i);
    points[static_cast<std::size_t>(i)] =
        direction_ == D2TraceDirection::Top
            ? TPoint{RoundSingleClamped(fi * scale.X + offset.X), RoundSingleClamped(v * scale.Y + offset.Y)}
            : TPoint{RoundSingleClamped(v * scale.X + offset.X), RoundSingleClamped(fi * scale.Y + offset.Y)};
  }
}

void TD2SliceHandler::Paint(TGraphPort& port) const {
  if (DrawTrace1) DrawClippedPolyline(port, Points1, rect_);
  if (DrawTrace2) DrawClippedPolyline(port, Points2, rect_);
}

}  // namespace ventrolo
