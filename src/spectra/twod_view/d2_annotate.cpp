#include "spectra/twod_view/d2_annotate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "spectra/twod_view/d2_show_bits.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

namespace ventrolo {

namespace {

/// How near a peak must lie to a position, as a fraction of the shown window along each axis.
constexpr float kNearFraction = 0.05f;

/// The first label set's units and data points, both in the order of the screen: across, then down.
struct TSetMapping {
  TRRect Units;
  TRRect Window;
  TRPoint Scale, Offset;

  TRPoint ToWindow(TRPoint units) const { return MapRPoint(units, Scale, Offset); }
};

std::optional<TSetMapping> MappingOf(const TD2GraphSpectrum& spectrum) {
  if (!spectrum.LabelHandler) return std::nullopt;
  const TD2OneSetLabelParams& params = spectrum.LabelHandler->SetAt(0).Params;
  TSetMapping mapping{params.SourceRect, params.SetRect, {}, {}};
  // A set that never learnt its axes' values cannot place anything.
  if (mapping.Units.Width() == 0 || mapping.Units.Height() == 0) return std::nullopt;
  CalcRRectMapping(mapping.Units, mapping.Window, mapping.Scale, mapping.Offset);
  return mapping;
}

/// F2 runs across unless the map is turned.
bool RunsAcross(const TD2GraphSpectrum& spectrum, D2Axis axis) { return (axis == D2Axis::F2) != spectrum.Transposed; }

TRPoint OnScreen(const TD2GraphSpectrum& spectrum, float f2, float f1) {
  return spectrum.Transposed ? TRPoint{f1, f2} : TRPoint{f2, f1};
}

TRange Ordered(float a, float b) { return a <= b ? TRange{a, b} : TRange{b, a}; }

/// The shown range of one axis, in its units.
TRange ShownRange(const TSetMapping& mapping, bool across) {
  return across ? Ordered(mapping.Units.Left, mapping.Units.Right) : Ordered(mapping.Units.Top, mapping.Units.Bottom);
}

void Show(TD2GraphSpectrum& spectrum, std::initializer_list<int> bits) {
  if (!spectrum.SharedShowParams) return;
  for (const int bit : bits) spectrum.SharedShowParams->Mask |= 1u << bit;
  spectrum.UpdateLabelHandler();
}

}  // namespace

std::optional<TD2DimAssignment> NumberedAtom(std::string_view label) {
  if (label == kUnknownLabel) return TD2DimAssignment{};
  const std::size_t first = label.find_first_of("0123456789");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = std::min(label.find_first_not_of("0123456789", first), label.size());
  constexpr std::size_t kMostDigits = 5;
  if (last - first > kMostDigits) return std::nullopt;
  std::int32_t number = 0;
  for (const char digit : label.substr(first, last - first)) number = number * 10 + (digit - '0');
  if (number > INT16_MAX) return std::nullopt;
  return TD2DimAssignment{number, std::string(label.substr(0, last)), std::string(label.substr(last)), 0, 0};
}

std::optional<TRPoint> WindowPoint2D(const TD2GraphSpectrum& spectrum, float f2, float f1) {
  const std::optional<TSetMapping> mapping = MappingOf(spectrum);
  if (!mapping) return std::nullopt;
  return mapping->ToWindow(OnScreen(spectrum, f2, f1));
}

std::optional<int> NearestPeak2D(const TD2GraphSpectrum& spectrum, float f2, float f1) {
  const std::optional<TSetMapping> mapping = MappingOf(spectrum);
  if (!mapping) return std::nullopt;
  const TD2OneLabelSet& set = spectrum.LabelHandler->SetAt(0);
  if (!set.PeakList) return std::nullopt;
  const TRPoint target = mapping->ToWindow(OnScreen(spectrum, f2, f1));
  const float width = std::max(std::fabs(mapping->Window.Width()), 1.0f);
  const float height = std::max(std::fabs(mapping->Window.Height()), 1.0f);
  std::optional<int> nearest;
  float best = 0;
  for (int index = 0; index < set.PeakList->Count(); ++index) {
    const TD2ExtRealPeakInfo& peak = *set.PeakList->At(index);
    const TRPoint at = set.Params.Swapped ? TRPoint{peak.AnchorY, peak.AnchorX} : TRPoint{peak.AnchorX, peak.AnchorY};
    const float dx = std::fabs(at.X - target.X) / width, dy = std::fabs(at.Y - target.Y) / height;
    if (dx > kNearFraction || dy > kNearFraction) continue;
    const float distance = std::hypot(dx, dy);
    if (!nearest || distance < best) {
      nearest = index;
      best = distance;
    }
  }
  return nearest;
}

bool AnnotateNearestPeak2D(TD2GraphSpectrum& spectrum, float f2, float f1, std::string_view note) {
  const std::optional<int> peak = NearestPeak2D(spectrum, f2, f1);
  if (!peak) return false;
  TD2OneLabelSet& set = spectrum.LabelHandler->SetAt(0);
  if (note.empty()) {
    if (!set.Annotations || !set.Annotations->PeakAnnotations.Find(*peak)) return false;
    set.Annotations->AnnotatePeak(*peak, {}, 0);
    return true;
  }
  if (!set.Annotations) set.Annotations = std::make_unique<TD2Annotations>();
  set.Annotations->AnnotatePeak(*peak, note, 0);
  Show(spectrum, {kLabelsBit, kLabelAnnotationsBit});
  return true;
}

bool AssignNearestPeak2D(TD2GraphSpectrum& spectrum, float f2, float f1, const TD2DimAssignment& inF1,
                         const TD2DimAssignment& inF2) {
  const bool hasF1 = inF1.Atom != kOpenAtom, hasF2 = inF2.Atom != kOpenAtom;
  if (!hasF1 && !hasF2) return false;
  const std::optional<int> peak = NearestPeak2D(spectrum, f2, f1);
  if (!peak) return false;
  TD2OneLabelSet& set = spectrum.LabelHandler->SetAt(0);
  if (!set.AssignList) set.AssignList = std::make_unique<TD2AssignList>();
  if (hasF1 && hasF2) {
    set.AssignList->AssignPair(*peak, inF1, inF2);
  } else {
    const TD2DimAssignment& atom = hasF1 ? inF1 : inF2;
    set.AssignList->AssignAtom(*peak, hasF1, atom.Atom, atom.Label, atom.Qualifier);
  }
  Show(spectrum, {kLabelsBit, kLabelAssignmentsBit});
  return true;
}

bool AddGridLine2D(TD2GraphSpectrum& spectrum, D2Axis axis, float position) {
  const std::optional<TSetMapping> mapping = MappingOf(spectrum);
  if (!mapping || !std::isfinite(position)) return false;
  const bool across = RunsAcross(spectrum, axis);
  const TRange shown = ShownRange(*mapping, across);
  if (position < shown.Lo || position > shown.Hi) return false;
  // A position along the axis across the map is a line down it, kept with the lines of the first index.
  const TRPoint units = across ? TRPoint{position, mapping->Units.Top} : TRPoint{mapping->Units.Left, position};
  const TRPoint at = mapping->ToWindow(units);
  TD2OneLabelSet& set = spectrum.LabelHandler->SetAt(0);
  if (!set.Grid) set.Grid = std::make_unique<TD2Grid>();
  set.Grid->Lines[across ? 0 : 1].AddPlainLine(false, 0, across ? at.X : at.Y, 0);
  Show(spectrum, {kLabelsBit, kLabelGridBit, kFullGridLinesBit});
  return true;
}

bool AddDarkBand2D(TD2GraphSpectrum& spectrum, D2Axis axis, float from, float to) {
  const std::optional<TSetMapping> mapping = MappingOf(spectrum);
  if (!mapping || !std::isfinite(from) || !std::isfinite(to) || from == to) return false;
  const bool across = RunsAcross(spectrum, axis);
  const TRange band = Ordered(from, to);
  const TRange shown = ShownRange(*mapping, across), other = ShownRange(*mapping, !across);
  if (band.Hi < shown.Lo || band.Lo > shown.Hi) return false;
  const TRange f1 = axis == D2Axis::F1 ? band : other, f2 = axis == D2Axis::F2 ? band : other;
  auto region = std::make_unique<TD2DarkRegion>(f1, f2, std::string(), 0, true);
  // The same band in data points: columns across the map, rows down it.
  const TRange acrossUnits = across ? band : other, downUnits = across ? other : band;
  const TRPoint first = mapping->ToWindow({acrossUnits.Lo, downUnits.Lo});
  const TRPoint second = mapping->ToWindow({acrossUnits.Hi, downUnits.Hi});
  region->ColumnRange = Ordered(first.X, second.X);
  region->RowRange = Ordered(first.Y, second.Y);
  TD2OneLabelSet& set = spectrum.LabelHandler->SetAt(0);
  if (!set.DarkRegions) set.DarkRegions = std::make_unique<TD2DarkRegionsColl>();
  set.DarkRegions->Insert(std::move(region));
  return true;
}

}  // namespace ventrolo
