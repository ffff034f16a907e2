#include "spectra/twod_view/d2_label_handler.h"

#include <cmath>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/write_marker.h"
#include "document/text/label/label_pieces.h"
#include "ports/port/graph_port.h"
#include "spectra/twod/calc_spectrum.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod/peak_processor.h"
#include "spectra/twod/stream_forms.h"
#include "spectra/view_frame.h"
#include "system/clock.h"

namespace ventrolo {
namespace {

/// A readable label font: 8 points of Arial.
const TGrFontInfo kLabelFont{.Size = 16, .Style = 0, .Color = 0, .Name = "Arial"};
const TGrPenInfo kLabelPen{.Width = 0, .Style = kPenSolid, .Color = 0};

template <class T>
void StorePart(TBaseStream& stream, const std::unique_ptr<T>& part) {
  stream.WriteBool(part != nullptr);
  if (part) part->Store(stream);
}

template <class T>
std::unique_ptr<T> LoadPart(TBaseStream& stream) {
  if (!stream.ReadBool() || !stream.IsOK()) return nullptr;
  auto part = std::make_unique<T>();
  part->Load(stream);
  return part;
}

TPoint Mapped(const TRPoint& p, const TRPoint& scale, const TRPoint& offset) {
  return {RoundSingleClamped(p.X * scale.X + offset.X), RoundSingleClamped(p.Y * scale.Y + offset.Y)};
}

float MappedX(float x, const TRPoint& scale, const TRPoint& offset) { return x * scale.X + offset.X; }
float MappedY(float y, const TRPoint& scale, const TRPoint& offset) { return y * scale.Y + offset.Y; }

/// The extent between two mapped ends, in order.
TRange Ordered(float a, float b) { return {std::min(a, b), std::max(a, b)}; }

/// A margin strip from one edge to one unit short of the other; a strip whose edges coincide stays empty.
struct TStrip {
  std::int32_t From, To;
  bool IsEmpty() const { return From >= To; }
};
TStrip Strip(std::int32_t outer, std::int32_t inner, std::int32_t step) {
  return outer == inner ? TStrip{outer, outer} : TStrip{std::min(outer, inner + step), std::max(outer, inner + step)};
}

}  // namespace

// ---- Set parameters -----------------------------------------------------------------------------------------

TD2OneSetLabelParams::TD2OneSetLabelParams(std::int32_t resolution)
    : Font(std::make_unique<TFontStyle>(kLabelFont, resolution)), Pen(std::make_unique<TPenStyle>(kLabelPen)) {}

void TD2OneSetLabelParams::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  WriteRRect(stream, SourceRect);
  marker.EndBlock();
  stream.WriteDWord(AnnotationColor);
  marker.EndBlock();
  stream.WriteBool(Swapped);
  WriteRRect(stream, SetRect);
  for (const float factor : {FactorA, FactorB, IntensityFactor}) stream.WriteSingle(factor);
  Font->Store(stream);
  Pen->Store(stream);
}

TD2OneSetLabelParams TD2OneSetLabelParams::Load(TBaseStream& stream) {
  TRRect source;
  TColor colour = 0;
  TReadBlockBounds outer, inner;
  if (EnterBlockWithData(stream, outer)) {
    if (EnterBlockWithData(stream, inner)) {
      SkipMarkedBlock(stream);
      source = ReadRRect(stream);
      EndReadBlockAt(stream, inner);
    }
    colour = stream.ReadDWord();
    EndReadBlockAt(stream, outer);
  }
  const bool swapped = stream.ReadBool();
  const TRRect setRect = ReadRRect(stream);
  const float factorA = stream.ReadSingle(), factorB = stream.ReadSingle(), intensity = stream.ReadSingle();
  auto font = std::make_unique<TFontStyle>(stream);
  auto pen = std::make_unique<TPenStyle>(stream);
  TD2OneSetLabelParams params(font->Resolution());
  params.SourceRect = source;
  params.AnnotationColor = colour;
  params.Swapped = swapped;
  params.SetRect = setRect;
  params.FactorA = factorA;
  params.FactorB = factorB;
  params.IntensityFactor = intensity;
  if (stream.IsOK()) {
    params.Font = std::move(font);
    params.Pen = std::move(pen);
  }
  return params;
}

// ---- Label sets ---------------------------------------------------------------------------------------------

void TD2OneLabelSet::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  StorePart(stream, DarkRegions);
  marker.EndBlock();
  StorePart(stream, PeakList);
  StorePart(stream, PeakList2);
  StorePart(stream, AssignList);
  StorePart(stream, Annotations);
  StorePart(stream, Grid);
  Params.Store(stream);
}

std::unique_ptr<TD2OneLabelSet> TD2OneLabelSet::Load(TBaseStream& stream) {
  std::unique_ptr<TD2DarkRegionsColl> dark;
  TReadBlockBounds block;
  if (EnterBlockWithData(stream, block)) {
    SkipMarkedBlock(stream);
    dark = LoadPart<TD2DarkRegionsColl>(stream);
    EndReadBlockAt(stream, block);
  }
  auto peaks = LoadPart<TD2RealPeaksList>(stream);
  auto peaks2 = LoadPart<TD2RealPeaksList>(stream);
  auto assignments = LoadPart<TD2AssignList>(stream);
  auto annotations = LoadPart<TD2Annotations>(stream);
  auto grid = LoadPart<TD2Grid>(stream);
  auto set = std::make_unique<TD2OneLabelSet>(TD2LabelHandler::kDefaultResolution);
  if (stream.IsOK()) set->Params = TD2OneSetLabelParams::Load(stream);
  set->DarkRegions = std::move(dark);
  set->PeakList = std::move(peaks);
  set->PeakList2 = std::move(peaks2);
  set->AssignList = std::move(assignments);
  set->Annotations = std::move(annotations);
  set->Grid = std::move(grid);
  return set;
}

// ---- The handler --------------------------------------------------------------------------------------------

TD2LabelHandler::TD2LabelHandler(std::int32_t resolution)
    : Resolution(resolution),
      IntegralPen(std::make_unique<TPenStyle>(kLabelPen)),
      EndPen(std::make_unique<TPenStyle>(kLabelPen)) {
  AddSet();
}

TD2OneLabelSet& TD2LabelHandler::AddSet() {
  sets_.push_back(std::make_unique<TD2OneLabelSet>(Resolution));
  return *sets_.back();
}

TD2OneLabelSet& TD2LabelHandler::SetAt(int index) {
  return *sets_[index >= 0 && index < SetCount() ? static_cast<std::size_t>(index) : 0];
}

const TD2OneLabelSet& TD2LabelHandler::SetAt(int index) const {
  return *sets_[index >= 0 && index < SetCount() ? static_cast<std::size_t>(index) : 0];
}

std::unique_ptr<TD2LabelHandler> TD2LabelHandler::Clone() const {
  // The sets' parts have their stored forms as their only copy; the rectangles and switches stay cleared.
  TMemStream buffer;
  Store(buffer);
  buffer.SeekTo(0);
  auto copy = Load(buffer);
  // Ranges are not stored, so they are copied apart.
  for (int i = 0; i < std::min(SetCount(), copy->SetCount()); ++i) {
    if (const auto& ranges = SetAt(i).RangeArea) copy->SetAt(i).RangeArea = std::make_unique<TD2PPArea>(*ranges);
  }
  copy->Resolution = Resolution;
  copy->UnitA = UnitA;
  copy->UnitB = UnitB;
  return copy;
}

void TD2LabelHandler::Store(TBaseStream& stream) const {
  const TD2OneLabelSet& first = SetAt(0);
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  marker.BeginBlock();
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  first.Store(stream);
  marker.EndBlock();
  StorePart(stream, first.Grid);
  stream.WriteLong(SetCount());
  for (int i = 1; i < SetCount(); ++i) SetAt(i).Store(stream);
  marker.EndBlock();
  WriteRRect(stream, first.Params.SetRect);
  StorePart(stream, first.Annotations);
  marker.EndBlock();
  const TRRect& r = first.Params.SetRect;
  for (const float edge : {r.Left, r.Top, r.Right, r.Bottom}) {
    stream.WriteSmallInt(static_cast<std::int16_t>(std::clamp(RoundSingleClamped(edge), -32768, 32767)));
  }
  stream.WriteBool(true);
  StorePart(stream, first.PeakList);
  StorePart(stream, first.PeakList2);
  StorePart(stream, first.AssignList);
  stream.WriteBool(false);
  first.Params.Font->Store(stream);
  first.Params.Pen->Store(stream);
  IntegralPen->Store(stream);
  EndPen->Store(stream);
  marker.EndBlock();
}

std::unique_ptr<TD2LabelHandler> TD2LabelHandler::Load(TBaseStream& stream) {
  auto handler = std::make_unique<TD2LabelHandler>();
  const TReadBlockBounds outer = BeginReadMarkedBlock(stream);
  TReadBlockBounds b, c, d;
  bool haveWindow = false;
  TRRect window;
  std::unique_ptr<TD2Annotations> annotations;
  std::unique_ptr<TD2Grid> grid;
  if (stream.IsOK() && EnterBlockWithData(stream, b)) {
    if (EnterBlockWithData(stream, c)) {
      if (EnterBlockWithData(stream, d)) {
        SkipMarkedBlock(stream);
        // Of the whole set 0 only its parameters and dark regions are taken; the rest comes below.
        if (auto first = TD2OneLabelSet::Load(stream); stream.IsOK()) {
          handler->SetAt(0).Params = std::move(first->Params);
          handler->SetAt(0).DarkRegions = std::move(first->DarkRegions);
        }
        EndReadBlockAt(stream, d);
      }
      grid = LoadPart<TD2Grid>(stream);
      const std::int64_t stored = stream.ReadLong();
      if (stream.IsOK() && stored < 0) stream.Error(kStreamBadData, stored);
      // Each set holds at least its block and its six flags.
      const std::int64_t count = stored > 1 ? BoundedCount(stream, stored - 1, 10) : 0;
      for (std::int64_t i = 0; i < count && stream.IsOK(); ++i) {
        auto set = TD2OneLabelSet::Load(stream);
        if (stream.IsOK()) handler->sets_.push_back(std::move(set));
      }
      EndReadBlockAt(stream, c);
    }
    window = ReadRRect(stream);
    haveWindow = true;
    annotations = LoadPart<TD2Annotations>(stream);
    EndReadBlockAt(stream, b);
  }
  TRRect older;
  older.Left = stream.ReadSmallInt();
  older.Top = stream.ReadSmallInt();
  older.Right = stream.ReadSmallInt();
  older.Bottom = stream.ReadSmallInt();
  stream.ReadBool();
  TD2OneLabelSet& first = handler->SetAt(0);
  first.PeakList = LoadPart<TD2RealPeaksList>(stream);
  first.PeakList2 = LoadPart<TD2RealPeaksList>(stream);
  first.AssignList = LoadPart<TD2AssignList>(stream);
  if (stream.ReadBool() && stream.IsOK()) TD2Area().Load(stream);
  if (stream.IsOK()) {
    auto font = std::make_unique<TFontStyle>(stream);
    auto pen = std::make_unique<TPenStyle>(stream);
    auto integral = std::make_unique<TPenStyle>(stream);
    auto end = std::make_unique<TPenStyle>(stream);
    if (stream.IsOK()) {
      handler->Resolution = font->Resolution();
      first.Params.Font = std::move(font);
      first.Params.Pen = std::move(pen);
      handler->IntegralPen = std::move(integral);
      handler->EndPen = std::move(end);
    }
  }
  first.Params.SetRect = haveWindow ? window : older;
  first.Annotations = std::move(annotations);
  first.Grid = std::move(grid);
  if (stream.IsOK()) EndReadBlockAt(stream, outer);
  return handler;
}

void TD2LabelHandler::SetFromSpectra(std::span<TD2CalcSpectrumEntry* const> entries) {
  // The labels point into the sets; they are built again by the next SetRects.
  Labels.Clear();
  Integrals.Update({}, {}, nullptr, nullptr);
  sets_.clear();
  for (TD2CalcSpectrumEntry* entry : entries) {
    TD2OneLabelSet& set = AddSet();
    const auto copy = [](const auto* part) {
      using T = std::remove_cv_t<std::remove_pointer_t<decltype(part)>>;
      if (!part) return std::unique_ptr<T>();
      TMemStream buffer;
      part->Store(buffer);
      buffer.SeekTo(0);
      auto made = std::make_unique<T>();
      made->Load(buffer);
      return made;
    };
    set.PeakList = copy(entry->ProcessorPeaks());
    set.PeakList2 = copy(entry->ProcessorPeaksC());
    set.AssignList = copy(entry->ProcessorAssignments());
    set.Annotations = copy(entry->ProcessorAnnotations());
    set.Grid = copy(entry->ProcessorGrid());
    if (const TD2DarkRegionsColl* dark = entry->ProcessorDarkRegions()) set.DarkRegions = dark->CloneRegions();
    if (const TD2PPArea* ranges = entry->ProcessorRangeArea()) set.RangeArea = std::make_unique<TD2PPArea>(*ranges);
    set.Params.SetRect = entry->Window;
    set.Params.SourceRect = entry->CalcData ? entry->MapWindow(kUnitPpm, kUnitPpm) : TRRect{};
    if (entry->CalcData) {
      set.Params.FactorA = entry->CalcData->Params.Dims[0].Frequency;
      set.Params.FactorB = entry->CalcData->Params.Dims[1].Frequency;
    }
    set.Params.IntensityFactor = 1 / entry->IntensityScale();
    set.Params.Swapped = entry->IsTransposed();
  }
  // Rebuilding, storing and painting all reach set 0, so there always is one.
  if (sets_.empty()) AddSet();
}

void TD2LabelHandler::SetFirstSetView(bool swapped, const TRRect& window, float intensityFactor, float factorB,
                                      float factorA) {
  TD2OneSetLabelParams& params = SetAt(0).Params;
  params.Swapped = swapped;
  params.SetRect = window;
  params.IntensityFactor = intensityFactor;
  params.FactorB = factorB;
  params.FactorA = factorA;
}

void TD2LabelHandler::ApplyStyles(const TD2EnvParams& env) {
  for (int i = 0; i < SetCount(); ++i) {
    TD2OneSetLabelParams& params = SetAt(i).Params;
    params.Font = std::make_unique<TFontStyle>(env.LabelFont(i), Resolution);
    params.Pen = std::make_unique<TPenStyle>(env.LabelPen(i));
    params.AnnotationColor = env.BackgroundColor;
  }
  IntegralPen = std::make_unique<TPenStyle>(env.LabelPen(0));
  EndPen = std::make_unique<TPenStyle>(env.LabelPen(0));
}

void TD2LabelHandler::SetRects(const TRect& plot, const TRect& view) {
  PlotRect = plot;
  ViewRect = view;
  Labels.Enabled = ShowLabels;
  Labels.SetResolution(Resolution);
  Labels.UnitA = UnitA;
  Labels.UnitB = UnitB;
  Labels.Clear();
  Labels.Area = plot;
  for (int i = 0; i < SetCount(); ++i) {
    const TD2OneLabelSet& set = SetAt(i);
    Labels.AddSet(i, set.PeakList.get(), set.Params, set.Annotations.get(), set.AssignList.get());
  }
  Labels.PlaceAll(clock_ ? clock_ : [] { return static_cast<std::int64_t>(sys::TickCountMs()); });
  BuildBands();
  const TD2OneLabelSet& first = SetAt(0);
  Integrals.Update(plot, RRectToRect(first.Params.SetRect), first.PeakList2.get(), first.PeakList.get());
}

void TD2LabelHandler::BuildBands() {
  DarkFill.Regions.clear();
  RangeFill.Regions.clear();
  TRPoint scale, offset;
  for (const auto& set : sets_) {
    const TD2OneSetLabelParams& params = set->Params;
    CalcRRectMapping(params.SourceRect, kViewFrame, scale, offset);
    if (set->DarkRegions) {
      for (const TBaseDarkRegion* base : *set->DarkRegions) {
        const auto& region = static_cast<const TD2DarkRegion&>(*base);
        if (!region.Enabled) continue;
        const TRange across = region.GetRange(params.Swapped ? 1 : 2), down = region.GetRange(params.Swapped ? 2 : 1);
        const TRange x = Ordered(MappedX(across.Lo, scale, offset), MappedX(across.Hi, scale, offset));
        DarkFill.Add(x.Lo, x.Hi, Ordered(MappedY(down.Lo, scale, offset), MappedY(down.Hi, scale, offset)));
      }
    }
    if (!ShowRanges || !set->RangeArea) continue;
    if (const TD2RangesColl* along = set->RangeArea->AxisRanges(params.Swapped)) {
      for (const TD2PPRange* range : *along) {
        const TRange x = Ordered(MappedX(range->From, scale, offset), MappedX(range->To, scale, offset));
        RangeFill.Add(x.Lo, x.Hi);
      }
    }
    if (const TD2RangesColl* across = set->RangeArea->OtherAxisRanges(params.Swapped)) {
      for (const TD2PPRange* range : *across) {
        RangeFill.Add(kViewFrame.Left, kViewFrame.Right,
                      Ordered(MappedY(range->From, scale, offset), MappedY(range->To, scale, offset)));
      }
    }
  }
  DarkFill.MapAll(RectToRRect(PlotRect));
  RangeFill.MapAll(RectToRRect(PlotRect));
}

std::vector<TD2Band> TD2LabelHandler::Bands() const {
  std::vector<TD2Band> bands;
  for (const TFilledRegion& region : DarkFill.Regions) bands.push_back({region.Rect, DarkFill.Color});
  for (const TFilledRegion& region : RangeFill.Regions) bands.push_back({region.Rect, kRangeBandColor});
  return bands;
}

void TD2LabelHandler::PaintDiagonal(TGraphPort& port) const {
  for (const auto& set : sets_) {
    const TD2OneSetLabelParams& params = set->Params;
    if (std::fabs(params.FactorA - params.FactorB) > kDiagonalFactorTolerance) continue;
    // The window with the larger value of each axis first, as frequencies fall to the right and rise down.
    const TRRect& source = params.SourceRect;
    const float left = std::max(source.Left, source.Right), right = std::min(source.Left, source.Right);
    const float top = std::min(source.Top, source.Bottom), bottom = std::max(source.Top, source.Bottom);
    const float hi = std::min(left, bottom), lo = std::max(right, top);
    if (!(lo < hi)) continue;
    TRPoint toWindow, toWindowOffset, toPlot, toPlotOffset;
    CalcRRectMapping(source, params.SetRect, toWindow, toWindowOffset);
    CalcRRectMapping(params.SetRect, RectToRRect(PlotRect), toPlot, toPlotOffset);
    const auto map = [&](float value) {
      const TRPoint inWindow{value * toWindow.X + toWindowOffset.X, value * toWindow.Y + toWindowOffset.Y};
      return Mapped(inWindow, toPlot, toPlotOffset);
    };
    port.Pen().SetInfo(params.Pen->Info);
    port.LinePts(map(hi), map(lo));
  }
}

void TD2LabelHandler::PaintGrid(TGraphPort& port) const {
  const TRect& p = PlotRect;
  const TRect& v = ViewRect;
  const TStrip left = Strip(v.Left, p.Left, -1), right = Strip(v.Right, p.Right, 1);
  const TStrip top = Strip(v.Top, p.Top, -1), bottom = Strip(v.Bottom, p.Bottom, 1);
  for (const auto& set : sets_) {
    if (!set->Grid) continue;
    const TD2OneSetLabelParams& params = set->Params;
    TRPoint scale, offset;
    CalcRRectMapping(params.SetRect, RectToRRect(p), scale, offset);
    // Lines of the second dimension run across, those of the first down.
    for (const bool across : {true, false}) {
      const TD2Gridlines& lines = set->Grid->Lines[across ? 1 : 0];
      const auto place = [&](float data) {
        return across ? MappedX(data, scale, offset) : MappedY(data, scale, offset);
      };
      const std::int32_t lowEdge = across ? p.Left : p.Top, highEdge = across ? p.Right : p.Bottom;
      const std::int32_t viewLow = across ? v.Left : v.Top, viewHigh = across ? v.Right : v.Bottom;
      std::optional<std::int32_t> previous;
      for (const TD2Gridline* line : lines) {
        const float position = across ? MappedY(line->Position, scale, offset) : MappedX(line->Position, scale, offset);
        const std::int32_t at = RoundSingleClamped(position);
        const bool inside = across ? at >= p.Top && at <= p.Bottom : at >= p.Left && at <= p.Right;
        if (!inside || at == previous) continue;
        previous = at;
        // A line of its own colour keeps the set pen's width and style.
        TGrPenInfo pen = params.Pen->Info;
        if (line->HasColor) pen.Color = line->Color;
        port.Pen().SetInfo(pen);
        const auto draw = [&](std::int32_t from, std::int32_t to) {
          if (across) {
            port.Line(from, at, to, at);
          } else {
            port.Line(at, from, at, to);
          }
        };
        std::int32_t start = lowEdge, end = highEdge;
        const bool bothLimits = line->LineData1 != 0 && line->LineData2 != 0;
        if (!FullGridLines) {
          // A line across runs from its second limit to its first, a line down from its first to its second,
          // each widened by the overhang.
          const float from = across ? static_cast<float>(line->LineData2 + kGridLineOverhang)
                                    : static_cast<float>(line->LineData1 - kGridLineOverhang);
          const float to = across ? static_cast<float>(line->LineData1 - kGridLineOverhang)
                                  : static_cast<float>(line->LineData2 + kGridLineOverhang);
          start = line->LineData1 != 0 ? std::max(RoundSingleClamped(place(from)), viewLow) : viewLow;
          end = line->LineData2 != 0 ? std::min(RoundSingleClamped(place(to)), viewHigh) : viewHigh;
          start = std::clamp(start, lowEdge, highEdge);
          end = std::clamp(end, lowEdge, highEdge);
        }
        if (FullGridLines || (bothLimits && start < end)) draw(start, end);
        for (const TStrip& strip : across ? std::array{left, right} : std::array{top, bottom}) {
          if (!strip.IsEmpty()) draw(strip.From, strip.To);
        }
      }
    }
  }
}

void TD2LabelHandler::PaintAreaOutlines(TGraphPort& port) const {
  const TD2OneLabelSet& first = SetAt(0);
  if (!first.Annotations) return;
  const TD2Annotations& annotations = *first.Annotations;
  TRPoint scale, offset;
  CalcRRectMapping(first.Params.SetRect, RectToRRect(PlotRect), scale, offset);
  port.Pen().SetInfo(first.Params.Pen->Info);
  port.Font().SetInfo(first.Params.Font->Info());
  for (int i = 0; i < annotations.AnnotatedAreas.Count(); ++i) {
    // An annotated area's label draws its outline.
    if (annotations.AreaAnnotations.Find(i)) continue;
    std::vector<TPoint> points;
    for (const TRPoint point : *annotations.AnnotatedAreas.At(i)) points.push_back(Mapped(point, scale, offset));
    DrawClippedPolyline(port, points, PlotRect);
  }
}

void TD2LabelHandler::Paint(TGraphPort& port) const {
  if (ShowLabels && ShowDiagonal) PaintDiagonal(port);
  if (ShowLabels && ShowGrid) PaintGrid(port);
  if (ShowLabels && !Labels.Labels().empty()) Labels.DrawAll(port);
  port.Pen().SetInfo(IntegralPen->Info);
  Integrals.Paint(port);
  if (ShowLabels) PaintAreaOutlines(port);
  port.Pen().SetInfo(EndPen->Info);
}

}  // namespace ventrolo
