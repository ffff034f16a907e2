#include "spectra/twod_view/d2_calc_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "spectra/twod/d2_units.h"
#include "spectra/twod/short_int_matrix.h"
#include "spectra/twod_view/d2_annotate.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

namespace ventrolo {
namespace {

/// The kinds of an axis record as the slices read them: one trace, or a part above and a part below zero.
constexpr std::uint8_t kOneTrace = 1;
constexpr std::uint8_t kTwoTraces = TD2SliceHandler::kTwoTraceKind;
/// The slots of the traces of each kind (the value slots that the entry answers from).
constexpr std::size_t kOneTraceSlot = 3;
constexpr std::size_t kAboveSlot = 1;
constexpr std::size_t kBelowSlot = 2;
/// An axis of at most this span (a proton axis in ppm) names its peaks with two decimals, a wider one with one.
constexpr float kNarrowSpan = 20.0f;
/// A slice is drawn at its own height: its range over a divisor of one.
constexpr float kWholeRange = 1.0f;

/// A dimension spanning the units from one end to the other; in Hz where a frequency turns them into ppm.
TD2DimParams DimOf(int points, float from, float to, float frequency, bool countsFromStart) {
  TD2DimParams dim;
  dim.Points = points;
  dim.Frequency = frequency;
  const float scale = frequency > 0 ? frequency : 1.0f;
  dim.Width = std::fabs(to - from) * scale;
  dim.Centre = (from + to) / 2 * scale;
  if (countsFromStart) dim.Flags |= TD2DimParams::kFlagReversed;
  return dim;
}

struct TTraceParts {
  std::vector<float> Whole, Above, Below;
  float Highest = 0, Lowest = 0;
};

TTraceParts PartsOf(const TD2MRealArray& line) {
  TTraceParts parts;
  for (const float v : line.Items()) {
    parts.Whole.push_back(v);
    parts.Above.push_back(std::max(v, 0.0f));
    parts.Below.push_back(std::min(v, 0.0f));
    parts.Highest = std::max(parts.Highest, v);
    parts.Lowest = std::min(parts.Lowest, v);
  }
  return parts;
}

void SetRecord(TD2AxisRecord& record, const TTraceParts& parts) {
  record = {};
  record.Divisor = kWholeRange;
  const bool crossesZero = parts.Highest > 0 && parts.Lowest < 0;
  record.Kind = crossesZero ? kTwoTraces : kOneTrace;
  const auto keep = [&record](std::size_t slot, const std::vector<float>& values) {
    record.Traces[slot] = std::make_shared<const TD2MRealArray>(values);
    // A value slot that stands for a trace is not 0.
    record.Values[slot] = 1;
  };
  if (crossesZero) {
    keep(kAboveSlot, parts.Above);
    keep(kBelowSlot, parts.Below);
  } else {
    keep(kOneTraceSlot, parts.Whole);
  }
}

/// The first matrix of the spectrum's map.
const TD2ShortIntMatrix* ShownMatrix(const TD2GraphSpectrum& spectrum) {
  if (!spectrum.Bitmap || spectrum.Bitmap->ViewCount() < 1) return nullptr;
  return spectrum.Bitmap->View(0).Matrix.get();
}

}  // namespace

TD2CalcView::TD2CalcView(std::shared_ptr<TD2CalcSpectrumData> data) {
  Entry.CalcData = std::move(data);
  const TD2CalcParams& params = Entry.CalcData->Params;
  Entry.Window = {0, 0, static_cast<float>(FirstAxisDim(params).Points - 1),
                  static_cast<float>(SecondAxisDim(params).Points - 1)};
}

std::shared_ptr<TD2CalcSpectrumData> TD2CalcView::DataOf(const TD2ShortIntMatrix& shown, const TD2CalcAxes& axes) {
  TD2CalcParams params;
  // Dimension 1 is F1, which runs across a transposed map.
  const int across = axes.Transposed ? 0 : 1;
  const int down = 1 - across;
  if (axes.Transposed) params.Mode |= TD2CalcParams::kModeSwapped;
  params.Dims[across] = DimOf(shown.ColCount(), axes.Units.Left, axes.Units.Right, axes.AcrossFrequency, true);
  params.Dims[down] = DimOf(shown.RowCount(), axes.Units.Top, axes.Units.Bottom, axes.DownFrequency, false);
  std::vector<float> cells;
  cells.reserve(static_cast<std::size_t>(shown.ColCount()) * static_cast<std::size_t>(shown.RowCount()));
  for (int column = 0; column < shown.ColCount(); ++column) {
    for (int row = 0; row < shown.RowCount(); ++row) cells.push_back(static_cast<float>(shown.Get(row, column)));
  }
  return CreateCalcSpectrumData(params, shown.ColCount(), shown.RowCount(), cells);
}

void TD2CalcView::PickPeaks(bool transposed) {
  TD2PeakProcessor* processor = Entry.GetProcessor();
  if (!processor) return;
  TD2AnalysisMatrix& m = Entry.CalcData->CurrentMatrix();
  const float least = kPeakShare * m.AbsMaxValue();
  struct TCell {
    int Column, Row;
    float Value;
  };
  std::vector<TCell> found;
  for (int column = 1; column + 1 < m.Columns(); ++column) {
    for (int row = 1; row + 1 < m.Rows(); ++row) {
      // Peaks below zero (the CH2 groups of an edited HSQC) count by their size as those above it do.
      const float v = m.GetValue(column, row);
      const float size = std::fabs(v);
      if (size <= least) continue;
      bool highest = true;
      // Of equal neighbours only the first in reading order counts, so a flat top gives one peak.
      for (int dc = -1; dc <= 1 && highest; ++dc) {
        for (int dr = -1; dr <= 1 && highest; ++dr) {
          if (dc == 0 && dr == 0) continue;
          const float w = m.GetValue(column + dc, row + dr);
          const float other = (w < 0) == (v < 0) ? std::fabs(w) : 0.0f;
          highest = other < size || (other == size && (dc > 0 || (dc == 0 && dr > 0)));
        }
      }
      if (highest) found.push_back({column, row, v});
    }
  }
  std::ranges::sort(found, [](const TCell& a, const TCell& b) { return std::fabs(a.Value) > std::fabs(b.Value); });
  if (found.size() > kMostPeaks) found.resize(kMostPeaks);
  const TD2CalcParams& params = Entry.CalcData->Params;
  const TRRect window = Entry.MapWindow(kUnitPpm, kUnitPpm);
  for (const TCell& cell : found) {
    auto peak = std::make_unique<TD2ExtRealPeakInfo>();
    const auto column = static_cast<float>(cell.Column), row = static_cast<float>(cell.Row);
    const TRRect units = MapRectToUnits(params, kUnitPpm, kUnitPpm, {column, row, column, row});
    const float f2 = transposed ? units.Top : units.Left, f1 = transposed ? units.Left : units.Top;
    const bool f2Wide = std::fabs(transposed ? window.Height() : window.Width()) > kNarrowSpan;
    const bool f1Wide = std::fabs(transposed ? window.Width() : window.Height()) > kNarrowSpan;
    peak->Name = fmt::format("{:.{}f}/{:.{}f}", f2, f2Wide ? 1 : 2, f1, f1Wide ? 1 : 2);
    peak->X = peak->AnchorX = static_cast<float>(transposed ? cell.Row : cell.Column);
    peak->Y = peak->AnchorY = static_cast<float>(transposed ? cell.Column : cell.Row);
    peak->Intensity = cell.Value;
    processor->PeaksA.Insert(std::move(peak));
  }
}

bool TD2CalcView::SliceThrough(int column, int row) {
  TD2AnalysisMatrix& m = Entry.CalcData->CurrentMatrix();
  if (column < 0 || row < 0 || column >= m.Columns() || row >= m.Rows()) return false;
  TD2MRealArray across, down;
  m.GetRow(row, across);
  m.GetColumn(column, down);
  const TTraceParts acrossParts = PartsOf(across), downParts = PartsOf(down);
  SetRecord(Entry.AxisRecord1, acrossParts);
  SetRecord(Entry.AxisRecord2, downParts);
  Entry.EntryMinor1 = std::min(acrossParts.Lowest, downParts.Lowest);
  Entry.EntryMinor2 = std::max(acrossParts.Highest, downParts.Highest);
  return true;
}

std::unique_ptr<TD2SliceHandler> TD2CalcView::MakeSlice(D2TraceDirection direction) const {
  auto slice = std::make_unique<TD2SliceHandler>(&source_, direction);
  const TD2MRealArray* first = source_.Trace(direction, true);
  const TD2MRealArray* second = source_.Trace(direction, false);
  if (!first) return slice;
  slice->SetPointCount(first->Count());
  const auto [lowest1, highest1] = std::ranges::minmax(first->Items());
  slice->RawA1 = highest1;
  slice->RawB1 = lowest1;
  if (second && second->Count() > 0) {
    const auto [lowest2, highest2] = std::ranges::minmax(second->Items());
    slice->RawA2 = highest2;
    slice->RawB2 = lowest2;
  }
  // Taking the source's data first gives the divisor, and the first layout gives the strip room only for a
  // slice that knows it has data.
  slice->SetRect({0, 0, 0, 0});
  slice->UpdateRanges();
  return slice;
}

std::shared_ptr<TD2CalcView> CalcViewOf(const TD2GraphSpectrum& spectrum) {
  if (spectrum.Calc) return std::make_shared<TD2CalcView>(spectrum.Calc->Entry.CalcData);
  const TD2ShortIntMatrix* shown = ShownMatrix(spectrum);
  if (!shown || shown->ColCount() < 1 || shown->RowCount() < 1 || !spectrum.LabelHandler) return nullptr;
  const TD2OneSetLabelParams& set = spectrum.LabelHandler->SetAt(0).Params;
  if (set.SourceRect.Width() == 0 || set.SourceRect.Height() == 0) return nullptr;
  // The factors of the set are the frequencies of F1 (A) and F2 (B).
  const TD2CalcAxes axes{.Units = set.SourceRect,
                         .AcrossFrequency = spectrum.Transposed ? set.FactorA : set.FactorB,
                         .DownFrequency = spectrum.Transposed ? set.FactorB : set.FactorA,
                         .Transposed = spectrum.Transposed};
  return std::make_shared<TD2CalcView>(TD2CalcView::DataOf(*shown, axes));
}

bool ShowSlices2D(TD2GraphSpectrum& spectrum, float f2, float f1) {
  const std::optional<TRPoint> at = WindowPoint2D(spectrum, f2, f1);
  if (!at) return false;
  std::shared_ptr<TD2CalcView> view = CalcViewOf(spectrum);
  if (!view || !view->SliceThrough(static_cast<int>(std::lround(at->X)), static_cast<int>(std::lround(at->Y)))) {
    return false;
  }
  spectrum.HorzSlice = view->MakeSlice(D2TraceDirection::Top);
  spectrum.VertSlice = view->MakeSlice(D2TraceDirection::Left);
  // A strip draws its projection when that has nodes, so the projections give way.
  if (spectrum.HorzProjection) spectrum.HorzProjection->Nodes.reset();
  if (spectrum.VertProjection) spectrum.VertProjection->Nodes.reset();
  spectrum.ShowHorzTrace = spectrum.ShowVertTrace = true;
  spectrum.Calc = std::move(view);
  spectrum.Relayout();
  return true;
}

void ShowProjections2D(TD2GraphSpectrum& spectrum) {
  spectrum.HorzSlice.reset();
  spectrum.VertSlice.reset();
  if (const TD2ShortIntMatrix* shown = ShownMatrix(spectrum)) {
    if (!spectrum.HorzProjection) spectrum.HorzProjection = std::make_unique<TD2Projection>(D2TraceDirection::Top);
    if (!spectrum.VertProjection) spectrum.VertProjection = std::make_unique<TD2Projection>(D2TraceDirection::Left);
    spectrum.HorzProjection->Nodes = std::make_unique<TD2NodeList>(ProjectionNodes(*shown, true));
    spectrum.VertProjection->Nodes = std::make_unique<TD2NodeList>(ProjectionNodes(*shown, false));
  }
  spectrum.Relayout();
}

}  // namespace ventrolo
