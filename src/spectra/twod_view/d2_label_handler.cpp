#include "spectra/twod_view/d2_label_handler.h"

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/write_marker.h"
#include "platform/system/clock.h"
#include "ports/port/graph_port.h"
#include "spectra/twod/calc_spectrum.h"
#include "spectra/twod/peak_processor.h"
#include "spectra/twod/stream_forms.h"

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
    set.Params.SetRect = entry->Window;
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
  const TD2OneLabelSet& first = SetAt(0);
  Integrals.Update(plot, RRectToRect(first.Params.SetRect), first.PeakList2.get(), first.PeakList.get());
}

void TD2LabelHandler::Paint(TGraphPort& port) const {
  if (ShowLabels && !Labels.Labels().empty()) {
    port.Pen().SetInfo(SetAt(0).Params.Pen->Info);
    Labels.DrawAll(port);
  }
  port.Pen().SetInfo(IntegralPen->Info);
  Integrals.Paint(port);
  port.Pen().SetInfo(EndPen->Info);
}

}  // namespace ventrolo
