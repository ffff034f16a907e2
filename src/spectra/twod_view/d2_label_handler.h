// The labels of a 2D view, as its owner stores them: one label set per shown spectrum (its peaks, a second
// peak list whose integrals are outlined, assignments, annotations, dark regions and grid, and the set's
// window, factors, font and pen), the pen of the integral outlines and the pen left selected after painting.
// Over the map it draws the diagonal of a homonuclear set, the grid lines, the labels, the integral
// outlines and the outlines of annotated areas; the dark regions and ranges become filled bands that the
// map paints under its contours.
//
// Stored forms (marked blocks):
//   set parameters  block { block { empty block; source rect: 4 x f32 } annotation colour: u32 }
//                   swapped: u8; set rect: 4 x f32; factor A, factor B, intensity factor: f32; font; pen
//   label set       block { empty block; dark regions present: bool [regions] } then present: bool and
//                   the part for the peaks, second peaks, assignments, annotations and grid; parameters
//   handler         block { block { block { block { empty block; set 0 } grid of set 0 present: bool
//                   [grid]; set count: i32; sets 1 to count - 1 } set rect of set 0: 4 x f32; annotations
//                   of set 0 present: bool [annotations] } set rect of set 0: 4 x i16; true; the peaks,
//                   second peaks and assignments of set 0, each present: bool [part]; false (an area
//                   that older writers kept); font and pen of set 0; integral pen; end pen }
// Set 0 is written whole in the innermost block and again in the older layout, from which readers take
// its peaks, assignments, annotations, grid, window, font and pen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "spectra/filled_regions.h"
#include "spectra/twod/annotations.h"
#include "spectra/twod/assignments.h"
#include "spectra/twod/d2_areas.h"
#include "spectra/twod/grid.h"
#include "spectra/twod/peaks.h"
#include "spectra/twod/real_peaks.h"
#include "spectra/twod_view/d2_integral_marks.h"
#include "spectra/twod_view/d2_labels.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"

namespace ventrolo {

class TD2CalcSpectrumEntry;
class TD2EnvParams;

struct TD2OneSetLabelParams {
  explicit TD2OneSetLabelParams(std::int32_t resolution);
  static TD2OneSetLabelParams Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  TRRect SourceRect;
  TColor AnnotationColor = 0;
  bool Swapped = false;
  TRRect SetRect;
  float FactorA = 0, FactorB = 0, IntensityFactor = 1;
  /// Never null.
  std::unique_ptr<TFontStyle> Font;
  std::unique_ptr<TPenStyle> Pen;
};

struct TD2OneLabelSet {
  explicit TD2OneLabelSet(std::int32_t resolution) : Params(resolution) {}
  static std::unique_ptr<TD2OneLabelSet> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::unique_ptr<TD2RealPeaksList> PeakList;
  std::unique_ptr<TD2RealPeaksList> PeakList2;
  std::unique_ptr<TD2AssignList> AssignList;
  std::unique_ptr<TD2Annotations> Annotations;
  std::unique_ptr<TD2DarkRegionsColl> DarkRegions;
  std::unique_ptr<TD2Grid> Grid;
  /// Ranges drawn as bands; not stored.
  std::unique_ptr<TD2PPArea> RangeArea;
  TD2OneSetLabelParams Params;
};

class TD2LabelHandler {
 public:
  static constexpr std::int32_t kDefaultResolution = 300;
  static constexpr TColor kRangeBandColor = 0xE1E1E1;
  /// Factors of two dimensions closer than this make a set homonuclear: it has a diagonal.
  static constexpr float kDiagonalFactorTolerance = 0.1f;
  /// How far, in data points, a grid line reaches beyond the peaks that it joins.
  static constexpr std::int32_t kGridLineOverhang = 2;

  /// One empty set.
  explicit TD2LabelHandler(std::int32_t resolution = kDefaultResolution);
  /// The sets and pens; rectangles and switches start cleared.
  std::unique_ptr<TD2LabelHandler> Clone() const;
  /// A damaged form reports through the stream; the handler keeps what it read and always has set 0.
  static std::unique_ptr<TD2LabelHandler> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  int SetCount() const { return static_cast<int>(sets_.size()); }
  /// Set 0 always exists; an index outside the sets answers set 0.
  TD2OneLabelSet& SetAt(int index);
  const TD2OneLabelSet& SetAt(int index) const;
  TD2OneLabelSet& AddSet();
  /// A set for each entry, from its peak processor and window; no entries leave one empty set, as in a new
  /// handler.
  void SetFromSpectra(std::span<TD2CalcSpectrumEntry* const> entries);
  void SetFirstSetView(bool swapped, const TRRect& window, float intensityFactor, float factorB, float factorA);
  /// Each set takes the font (at the handler's resolution) and pen of the settings' label set of its index,
  /// and the map's background for filled callouts; the integral and end pens come from label set 0.
  void ApplyStyles(const TD2EnvParams& env);
  /// Takes the rectangles and builds and places the labels of every set again.
  void SetRects(const TRect& plot, const TRect& view);
  /// The diagonal, grid, labels, integral and area outlines, then the end pen.
  void Paint(TGraphPort& port) const;
  /// The bands of the dark regions and the ranges in device units, clipped to nothing: the map that covers
  /// the plot rectangle fills them under its contours.
  std::vector<TD2Band> Bands() const;
  /// The clock of the labels' time budget: the system's tick count unless a caller sets another.
  void SetClock(TD2AllLabels::TClock clock) { clock_ = std::move(clock); }

  TRect PlotRect, ViewRect;
  bool ShowLabels = false, ShowGrid = false, FullGridLines = false, ShowDiagonal = false, ShowRanges = false;
  std::uint8_t UnitA = 1, UnitB = 1;
  std::int32_t Resolution = kDefaultResolution;
  /// Never null.
  std::unique_ptr<TPenStyle> IntegralPen;
  std::unique_ptr<TPenStyle> EndPen;
  /// The labels' switches; built again at each change of rectangles.
  TD2AllLabels Labels{kDefaultResolution};
  /// The outlines of set 0's integrals, mapped at each change of rectangles.
  TD2GraphIntegralList Integrals;
  /// The bands, built at each change of rectangles; the owner sets the dark regions' colour.
  TFilledRegionList DarkFill, RangeFill;

 private:
  void BuildBands();
  void PaintDiagonal(TGraphPort& port) const;
  void PaintGrid(TGraphPort& port) const;
  void PaintAreaOutlines(TGraphPort& port) const;

  TD2AllLabels::TClock clock_;
  std::vector<std::unique_ptr<TD2OneLabelSet>> sets_;
};

}  // namespace ventrolo
