// The peak labels of a 2D view: for each label set its peaks inside the set's window (and, when asked,
// the annotations of its peaks and areas), each a text beside a small marker at the peak, joined to it by a
// leader line, or for an annotation drawn as a callout box pointing at it as its layer says. The
// labels are ordered by absolute intensity, and placed in that order, each in the least crowded quadrant
// around its marker, sliding away from the anchor until it meets no label placed before it; a leader that
// would cross another label's gives up that quadrant for the next. Placement stops
// when its time budget is spent; the labels left then keep no text and show their markers only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "document/styles/font_style.h"
#include "spectra/label_draw_style.h"

namespace ventrolo {

class TD2Annotations;
class TD2AssignList;
class TD2RealPeaksList;
class TGraphPort;
struct TD2OneSetLabelParams;

struct TD2Label {
  std::string Text;
  float Value = 0;
  TPoint Anchor;
  int SetIndex = 0;
  int ItemIndex = 0;
  /// None until placed, and for a label that found no room.
  std::optional<TRect> TextRect;
  int SignX = 1, SignY = 1;
  /// Annotation labels only: how the layer of the annotation draws it, and the fill in the set's annotation
  /// colour. A peak's own label is a plain text with a leader.
  std::optional<TLabelDrawStyle> Style;
  /// The outline of an annotated area in device units, drawn in place of the marker; area labels only.
  std::vector<TPoint> Shape;
};

class TD2AllLabels {
 public:
  /// Placement ends when this many milliseconds have passed.
  static constexpr std::int64_t kTimeBudgetMs = 1000;
  /// Milliseconds from any fixed start.
  using TClock = std::function<std::int64_t()>;

  explicit TD2AllLabels(std::int32_t resolution);
  void SetResolution(std::int32_t resolution);
  void Clear();

  /// The labels of one set's peaks inside its window. While enabled the set's parameters are kept even
  /// without peaks, so that later sets find theirs at their own index.
  void AddSet(int setIndex, const TD2RealPeaksList* peaks, const TD2OneSetLabelParams& params,
              const TD2Annotations* annotations, const TD2AssignList* assignments);
  /// Places the labels, strongest first, until the clock says the budget is spent. Answers how many were
  /// tried.
  int PlaceAll(const TClock& clock);
  void DrawAll(TGraphPort& port) const;

  const std::vector<TD2Label>& Labels() const { return labels_; }
  float Scale() const { return scale_; }
  std::int32_t MarkerHalf() const { return markerHalf_; }

  bool Enabled = false;
  TRect Area;
  std::uint8_t UnitA = 1, UnitB = 1;
  bool ShowIntensity = false, ShowIntegralB = false, ShowIntegralB2 = false, ShowAnnotations = false,
       ShowAssignments = false, ShowFirst = false, ShowSecond = false, SkipPairOnly = false;

 private:
  class TGrid;
  void Insert(TD2Label label);
  void AddAreaLabels(int setIndex, const TD2Annotations& annotations, const TRPoint& scale, const TRPoint& offset);
  void Draw(TGraphPort& port, const TD2Label& label) const;
  void Place(std::size_t index, TGrid& grid);
  TRect Marker(const TD2Label& label) const;
  TPoint MarkerCorner(const TD2Label& label) const;
  bool Collides(std::size_t index, const TRect& text, const TGrid& grid) const;
  /// The label's leader would cross a placed label before it (or just after the labels equal to it), or
  /// that label's leader would cross its text.
  bool Blocked(std::size_t index, const TRect& text, const TGrid& grid) const;
  std::size_t LastOfEqualRun(std::size_t index) const;
  /// The set's font, or the font of the label's style at the set font's resolution.
  TFontStyle FontOf(const TD2Label& label) const;

  float scale_ = 1;
  std::int32_t markerHalf_ = 2;
  std::vector<TD2Label> labels_;
  std::vector<const TD2OneSetLabelParams*> params_;
};

}  // namespace ventrolo
