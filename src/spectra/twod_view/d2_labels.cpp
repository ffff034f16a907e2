#include "spectra/twod_view/d2_labels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/polygons.h"
#include "document/styles/font_style.h"
#include "document/text/label/label_pieces.h"
#include "ports/port/graph_port.h"
#include "spectra/doc_layers.h"
#include "spectra/twod/annotations.h"
#include "spectra/twod/assignments.h"
#include "spectra/twod/d2_units.h"
#include "spectra/twod/real_peaks.h"
#include "spectra/twod_view/d2_label_handler.h"

namespace ventrolo {
namespace {

constexpr float kResolutionOfScale1 = 98.0f;
/// How far a text may slide from its marker, in units of the scale.
constexpr float kMaxSlide = 30.0f;
constexpr std::int32_t kGridCell = 48;
/// The alignment bytes of the label texts: the characters "3", "1" and "2", whose low digit is centred,
/// left and right, and whose high one centres the lines on the height.
constexpr std::uint8_t kCalloutTextAlign = '3';
constexpr std::uint8_t kLeftTextAlign = '1';
constexpr std::uint8_t kRightTextAlign = '2';
static_assert((kCalloutTextAlign & kAlignHorizontalMask) == kAlignCentre &&
              (kLeftTextAlign & kAlignHorizontalMask) == kAlignLeft &&
              (kRightTextAlign & kAlignHorizontalMask) == kAlignRight &&
              (kLeftTextAlign & kAlignVerticalMask) == kAlignMiddle);

/// Rectangles with ordered corners that meet, edges included.
bool Meet(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

TRect Grown(const TRect& r, std::int32_t by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

TRect Spanned(TPoint a, TPoint b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

/// The corner of the text that faces the anchor.
TPoint TextCorner(const TD2Label& label, const TRect& text) {
  return {label.SignX > 0 ? text.Left : text.Right, label.SignY > 0 ? text.Top : text.Bottom};
}

/// The other end of the text's edge that faces the anchor.
TPoint EdgeEnd(const TD2Label& label, const TRect& text) {
  return {label.SignX > 0 ? text.Right : text.Left, label.SignY > 0 ? text.Top : text.Bottom};
}

/// The style of an annotation's label as its layer gives it, a callout by default; none when the layer is
/// hidden.
std::optional<TLabelDrawStyle> AnnotationStyle(const TD2Number2AnnotationsList& list, std::int32_t number) {
  const TD2Number2Annotation* annotation = list.Find(number);
  if (!annotation) return TLabelDrawStyle();
  const TBaseDocLayerInfoMap* layers = DefaultLayerInfoMap().Get(TBaseLayerInfoMap::kSpectrumDocKind);
  const TBaseLayerInfo* layer = layers ? layers->Get(annotation->LayerNo()) : nullptr;
  if (!layer) return TLabelDrawStyle();
  if (!layer->Visible) return std::nullopt;
  return TLabelDrawStyle(*layer);
}

TPoint Rounded(const TRPoint& p) {
  return {static_cast<std::int32_t>(std::lround(p.X)), static_cast<std::int32_t>(std::lround(p.Y))};
}

}  // namespace

/// The labels whose marker, text or leader lies in each cell of the area, so that a label is held against
/// its neighbours only.
class TD2AllLabels::TGrid {
 public:
  explicit TGrid(const TRect& area)
      : left_(area.Left),
        top_(area.Top),
        columns_(std::max(1, (area.Right - area.Left) / kGridCell + 1)),
        rows_(std::max(1, (area.Bottom - area.Top) / kGridCell + 1)),
        cells_(static_cast<std::size_t>(columns_) * rows_) {}

  void Add(const TRect& r, std::size_t label) {
    ForCells(r, [&](std::vector<std::size_t>& cell) {
      if (cell.empty() || cell.back() != label) cell.push_back(label);
    });
  }
  /// Every label in the cells that the rectangle touches, each once, in list order.
  std::vector<std::size_t> Near(const TRect& r) const {
    std::vector<std::size_t> found;
    const_cast<TGrid*>(this)->ForCells(
        r, [&](std::vector<std::size_t>& cell) { found.insert(found.end(), cell.begin(), cell.end()); });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

 private:
  template <class F>
  void ForCells(const TRect& r, F&& f) {
    const int c0 = std::clamp((r.Left - left_) / kGridCell, 0, columns_ - 1);
    const int c1 = std::clamp((r.Right - left_) / kGridCell, 0, columns_ - 1);
    const int r0 = std::clamp((r.Top - top_) / kGridCell, 0, rows_ - 1);
    const int r1 = std::clamp((r.Bottom - top_) / kGridCell, 0, rows_ - 1);
    for (int row = r0; row <= r1; ++row)
      for (int c = c0; c <= c1; ++c) f(cells_[static_cast<std::size_t>(row) * columns_ + c]);
  }

  std::int32_t left_, top_;
  int columns_, rows_;
  std::vector<std::vector<std::size_t>> cells_;
};

TD2AllLabels::TD2AllLabels(std::int32_t resolution) { SetResolution(resolution); }

void TD2AllLabels::SetResolution(std::int32_t resolution) {
  scale_ = static_cast<float>(resolution) / kResolutionOfScale1;
  // Halves go to even, as the marker size was always rounded.
  markerHalf_ = static_cast<std::int32_t>(std::nearbyint(2 * scale_));
}

void TD2AllLabels::Clear() {
  labels_.clear();
  params_.clear();
}

void TD2AllLabels::Insert(TD2Label label) {
  if (label.Text.empty()) return;
  // Larger magnitudes first, then the set and the item; equal labels keep the order they came in.
  const auto before = [](const TD2Label& a, const TD2Label& b) {
    const float x = std::fabs(a.Value), y = std::fabs(b.Value);
    if (x != y) return x > y;
    if (a.SetIndex != b.SetIndex) return a.SetIndex < b.SetIndex;
    return a.ItemIndex < b.ItemIndex;
  };
  labels_.insert(std::upper_bound(labels_.begin(), labels_.end(), label, before), std::move(label));
}

void TD2AllLabels::AddSet(int setIndex, const TD2RealPeaksList* peaks, const TD2OneSetLabelParams& params,
                          const TD2Annotations* annotations, const TD2AssignList* assignments) {
  if (!Enabled) return;
  params_.push_back(&params);
  if (!peaks) return;
  const TRRect window = OrderedRRectCopy(params.SetRect);
  TRPoint scale, offset;
  CalcRRectMapping(params.SetRect, RectToRRect(Area), scale, offset);
  const TPeakTextOptions options{.UnitA = UnitA,
                                 .UnitB = UnitB,
                                 .ShowIntegralB2 = ShowIntegralB2,
                                 .ShowIntegralB = ShowIntegralB,
                                 .ShowIntensity = ShowIntensity,
                                 .ShowFirst = ShowFirst,
                                 .ShowSecond = ShowSecond,
                                 .Swapped = params.Swapped,
                                 .IntensityFactor = params.IntensityFactor,
                                 .FactorB = params.FactorB,
                                 .FactorA = params.FactorA};
  const int index = static_cast<int>(params_.size()) - 1;
  for (int i = 0; i < peaks->Count(); ++i) {
    const TD2ExtRealPeakInfo& peak = *peaks->At(i);
    // A peak assigned only as a pair is left out when asked; without assignments nothing is.
    if (SkipPairOnly && assignments && assignments->FindPeakPairs(i) && !assignments->FindPeakAtoms(i, true) &&
        !assignments->FindPeakAtoms(i, false))
      continue;
    const TRPoint p = params.Swapped ? TRPoint{peak.AnchorY, peak.AnchorX} : TRPoint{peak.AnchorX, peak.AnchorY};
    if (p.X < window.Left || p.X > window.Right || p.Y < window.Top || p.Y > window.Bottom) continue;
    TD2Label label;
    label.Value = peak.Intensity;
    label.Anchor = Rounded({p.X * scale.X + offset.X, p.Y * scale.Y + offset.Y});
    label.SetIndex = index;
    label.ItemIndex = i;
    label.Text = peak.FormatPeakText(options);
    if (ShowAssignments && assignments) {
      const std::string assigned = assignments->AssignmentText(i);
      if (!assigned.empty()) label.Text += (label.Text.empty() ? "" : " ") + assigned;
    }
    Insert(label);
    if (ShowAnnotations && annotations) {
      label.Text = annotations->PeakAnnotationText(i);
      label.Style = AnnotationStyle(annotations->PeakAnnotations, i);
      if (label.Style) Insert(std::move(label));
    }
  }
  if (ShowAnnotations && annotations) AddAreaLabels(index, *annotations, scale, offset);
  (void)setIndex;
}

void TD2AllLabels::AddAreaLabels(int setIndex, const TD2Annotations& annotations, const TRPoint& scale,
                                 const TRPoint& offset) {
  for (int j = 0; j < annotations.AnnotatedAreas.Count(); ++j) {
    TD2Label label;
    label.Style = AnnotationStyle(annotations.AreaAnnotations, j);
    if (!label.Style) continue;
    label.Text = annotations.AreaAnnotationText(j);
    std::vector<TRPoint> mapped;
    for (const TRPoint p : *annotations.AnnotatedAreas.At(j)) {
      mapped.push_back({p.X * scale.X + offset.X, p.Y * scale.Y + offset.Y});
      label.Shape.push_back(Rounded(mapped.back()));
    }
    label.Anchor = Rounded(PolygonLabelPoint(mapped));
    label.SetIndex = setIndex;
    label.ItemIndex = j;
    Insert(std::move(label));
  }
}

TFontStyle TD2AllLabels::FontOf(const TD2Label& label) const {
  const TFontStyle& font = *params_[static_cast<std::size_t>(label.SetIndex)]->Font;
  return {label.Style && label.Style->Font ? *label.Style->Font : font.Info(), font.Resolution()};
}

TRect TD2AllLabels::Marker(const TD2Label& label) const {
  return {label.Anchor.X - markerHalf_, label.Anchor.Y - markerHalf_, label.Anchor.X + markerHalf_,
          label.Anchor.Y + markerHalf_};
}

TPoint TD2AllLabels::MarkerCorner(const TD2Label& label) const {
  return {label.Anchor.X + markerHalf_ * label.SignX, label.Anchor.Y + markerHalf_ * label.SignY};
}

int TD2AllLabels::PlaceAll(const TClock& clock) {
  TGrid grid(Area);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i].TextRect.reset();
    grid.Add(Marker(labels_[i]), i);
  }
  const std::int64_t start = clock();
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    Place(i, grid);
    if (clock() - start > kTimeBudgetMs) return static_cast<int>(i + 1);
  }
  return static_cast<int>(labels_.size());
}

bool TD2AllLabels::Collides(std::size_t index, const TRect& text, const TGrid& grid) const {
  const TD2Label& label = labels_[index];
  const TRect marker = Marker(label);
  const TPoint corner = TextCorner(label, text);
  const TRect leader = Spanned(MarkerCorner(label), corner);
  const TRect grownText = Grown(text, 1);
  for (const std::size_t k : grid.Near(Grown(Union(Union(text, leader), marker), 1))) {
    if (k == index) continue;
    const TD2Label& other = labels_[k];
    // The labels of one peak (its own and its annotation's) share their marker, which is no obstacle to them.
    const bool sharedMarker = other.Anchor == label.Anchor;
    const TRect otherMarker = Marker(other);
    if (Meet(grownText, Grown(otherMarker, 1)) || (!sharedMarker && Meet(leader, otherMarker))) return true;
    if (!other.TextRect) continue;
    const TRect otherLeader = Spanned(MarkerCorner(other), TextCorner(other, *other.TextRect));
    if (Meet(grownText, Grown(*other.TextRect, 1)) || (!sharedMarker && Meet(otherLeader, marker))) return true;
  }
  return false;
}

bool TD2AllLabels::Blocked(std::size_t index, const TRect& text, const TGrid& grid) const {
  const TD2Label& label = labels_[index];
  const TPoint corner = TextCorner(label, text);
  const TRect leader = Spanned(MarkerCorner(label), corner);
  // The labels before it, and the one after the run of labels equal to it; only placed ones can block, and
  // the grid holds every placed text and leader.
  const std::size_t last = std::min(LastOfEqualRun(index) + 1, labels_.size() - 1);
  for (const std::size_t k : grid.Near(Grown(Union(Union(text, leader), Marker(label)), 1))) {
    if (k == index || k > last) continue;
    const TD2Label& other = labels_[k];
    if (!other.TextRect) continue;
    const TRect otherLeader = Spanned(MarkerCorner(other), TextCorner(other, *other.TextRect));
    if (SegmentBoxMeetsRect(label.Anchor, corner, *other.TextRect) ||
        SegmentBoxMeetsRect(other.Anchor, TextCorner(other, *other.TextRect), text) || Meet(leader, otherLeader))
      return true;
  }
  return false;
}

std::size_t TD2AllLabels::LastOfEqualRun(std::size_t index) const {
  const TD2Label& label = labels_[index];
  std::size_t last = index;
  while (last + 1 < labels_.size() && std::fabs(labels_[last + 1].Value) == std::fabs(label.Value) &&
         labels_[last + 1].SetIndex == label.SetIndex && labels_[last + 1].ItemIndex == label.ItemIndex)
    ++last;
  return last;
}

void TD2AllLabels::Place(std::size_t index, TGrid& grid) {
  TD2Label& label = labels_[index];
  const TPoint a = label.Anchor;
  const TRect& r = Area;
  const std::array<TRect, 4> quadrants{TRect{r.Left, r.Top, a.X, a.Y}, TRect{a.X, r.Top, r.Right, a.Y},
                                       TRect{r.Left, a.Y, a.X, r.Bottom}, TRect{a.X, a.Y, r.Right, r.Bottom}};
  constexpr std::array<std::pair<int, int>, 4> signs{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  std::array<double, 4> density{};
  // The anchors in each quadrant, its left and top edges inside; over its area, an area of 0 counting as 1.
  for (const TD2Label& other : labels_) {
    const TPoint p = other.Anchor;
    for (std::size_t q = 0; q < 4; ++q) {
      const TRect& quad = quadrants[q];
      if (p.X >= quad.Left && p.X < quad.Right && p.Y >= quad.Top && p.Y < quad.Bottom) density[q] += 1;
    }
  }
  for (std::size_t q = 0; q < 4; ++q) {
    const double area = std::abs(static_cast<double>(quadrants[q].Width()) * quadrants[q].Height());
    density[q] /= area != 0 ? area : 1.0;
  }
  const double most = *std::max_element(density.begin(), density.end());
  const TFontStyle font = FontOf(label);
  // The block of lines as it is drawn: the widest line, and each line's height with a point of leading.
  const TPoint extent = CaptionExtent(font.Info(), font.Resolution(), label.Text);
  const std::int32_t width = extent.X, height = extent.Y;
  const std::int32_t h = font.GetHeight(), c = font.GetAveCharWidth();
  const std::int32_t maxSlide = static_cast<std::int32_t>(kMaxSlide * scale_);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::size_t q = static_cast<std::size_t>(std::min_element(density.begin(), density.end()) - density.begin());
    label.SignX = signs[q].first;
    label.SignY = signs[q].second;
    density[q] = most;
    const TPoint first{a.X + c * label.SignX, a.Y + h * label.SignY};
    const TPoint second{first.X + (h / 6 + width + c) * label.SignX, first.Y + height * label.SignY};
    TRect text = Spanned(first, second);
    const TRect& quad = quadrants[q];
    while (true) {
      const TPoint corner = TextCorner(label, text);
      const bool inside =
          text.Left >= quad.Left && text.Right <= quad.Right && text.Top >= quad.Top && text.Bottom <= quad.Bottom;
      // Out of the quadrant, too far from the marker, or a leader crossing another label's: the next
      // quadrant is tried.
      if (!inside || std::abs(corner.Y - MarkerCorner(label).Y) > maxSlide || Blocked(index, text, grid)) break;
      if (!Collides(index, text, grid)) {
        label.TextRect = text;
        grid.Add(text, index);
        grid.Add(Spanned(MarkerCorner(label), corner), index);
        return;
      }
      text.Top += label.SignY;
      text.Bottom += label.SignY;
    }
  }
}

void TD2AllLabels::DrawAll(TGraphPort& port) const {
  for (const TD2Label& label : labels_) Draw(port, label);
}

void TD2AllLabels::Draw(TGraphPort& port, const TD2Label& label) const {
  const TGrPenInfo savedPen = port.Pen().Info();
  const TGrBrushInfo savedBrush = port.Brush().Info();
  const TGrFontInfo savedFont = port.Font().Info();
  const TD2OneSetLabelParams& params = *params_[static_cast<std::size_t>(label.SetIndex)];
  const TFontStyle font = FontOf(label);
  const bool callout = label.Style && label.Style->Callout;
  port.Pen().SetInfo(params.Pen->Info);
  port.Font().SetInfo(font.Info());
  if (callout) {
    if (label.Style->CalloutPen) port.Pen().SetInfo(*label.Style->CalloutPen);
    if (label.Style->Transparent) {
      port.Brush().SetNone();
    } else {
      port.Brush().SetSolid(params.AnnotationColor);
    }
  }
  const TRect m = Marker(label);
  const std::array<TPoint, 4> marker{TPoint{m.Left, m.Top}, {m.Right, m.Top}, {m.Right, m.Bottom}, {m.Left, m.Bottom}};
  if (!label.Shape.empty()) {
    DrawClippedPolyline(port, label.Shape, Area);
  } else if (callout) {
    port.Polygon(marker);
  } else {
    port.Polyline(marker);
  }
  if (label.TextRect) {
    const TRect& text = *label.TextRect;
    const TPoint corner = TextCorner(label, text), edgeEnd = EdgeEnd(label, text);
    if (callout) {
      // From the text corner out to the marker and back onto the facing edge, then round the box.
      const std::int32_t d = font.TextWidth(" ") / 2;
      const std::int32_t farY = corner.Y == text.Top ? text.Bottom : text.Top;
      const std::array<TPoint, 6> box{corner,  MarkerCorner(label), {corner.X + 8 * d * label.SignX, corner.Y},
                                      edgeEnd, {edgeEnd.X, farY},   {corner.X, farY}};
      port.Polygon(box);
    } else {
      const std::array<TPoint, 3> leader{MarkerCorner(label), corner, edgeEnd};
      port.Polyline(leader);
    }
    // Centred in a callout; otherwise flush with the side away from the marker, so that the leader's gap
    // stays beside the text. The lines are centred on the height, which holds their leading.
    const std::uint8_t align = callout ? kCalloutTextAlign : label.SignX < 0 ? kLeftTextAlign : kRightTextAlign;
    port.Font().SetInfo(font.Info());
    WriteCaptionFormText(port, text, label.Text, align);
  }
  port.Pen().SetInfo(savedPen);
  port.Brush().SetInfo(savedBrush);
  port.Font().SetInfo(savedFont);
}

}  // namespace ventrolo
