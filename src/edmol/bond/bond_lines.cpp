// Drawing one bond: its lines are cut where they meet the labels of their atoms, the inner lines of multiple
// bonds stop where they meet the neighbouring bonds' inner lines, and wedges, hashes, arrows and wavy bonds
// get their shapes. On the way the drawn segment and the outline used for crossings are recorded.
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/atom/label_measure.h"
#include "edmol/bond/bond_outline.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"
#include "ports/port/port_font.h"

namespace ventrolo {

namespace {

enum TDim : std::size_t {
  kDoubleSpacing = 0,
  kDoubleEndGap = 1,
  kTripleSpacing = 2,
  kTripleEndGap = 3,
  kWedgeWidth = 4,
  kHashWidth = 5,
  kHashSpacing = 6,
  kArrowLength = 7,
  kArrowHalfWidth = 8,
  kZigzagWidth = 9,
  kZigzagStep = 10,
};

constexpr float kCoincident = 1e-6f;
constexpr TColor kShapeTextColour = 0xFF0000;
constexpr TColor kPaperColour = 0xFFFFFF;
constexpr std::int32_t kShapeTextMargin = 2;
/// How far a joined corner of a wedge may move along its edge, in half widths, before it would be a spike.
constexpr float kMaxJoinReach = 3.0f;
/// The part of a dative bond that its heads may take at most.
constexpr float kHeadShare = 2.0f / 3.0f;

TPoint Round(TRPoint p) { return {TrueRound(p.X), TrueRound(p.Y)}; }

float Cross(TRPoint a, TRPoint b) { return a.X * b.Y - a.Y * b.X; }
float Dot(TRPoint a, TRPoint b) { return a.X * b.X + a.Y * b.Y; }

/// A line of the bond from its first-atom end to its second-atom end.
struct TSegment {
  TRPoint A;
  TRPoint B;
  TSegment Offset(TRPoint normal, float distance) const { return {A + normal * distance, B + normal * distance}; }
  /// The part between the parameters t0 and t1 of the line.
  TSegment Part(float t0, float t1) const { return {A + (B - A) * t0, A + (B - A) * t1}; }
};

/// The parameter range in which a line runs through a rectangle; empty when it misses.
bool ClipToRect(const TSegment& line, const TRect& rect, float& t0, float& t1) {
  t0 = -1e30f;
  t1 = 1e30f;
  const TRPoint d = line.B - line.A;
  const auto clip = [&](float p, float q) {
    if (std::fabs(p) < kCoincident) return q >= 0;
    const float t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    return t0 <= t1;
  };
  return clip(-d.X, line.A.X - static_cast<float>(rect.Left)) && clip(d.X, static_cast<float>(rect.Right) - line.A.X) &&
         clip(-d.Y, line.A.Y - static_cast<float>(rect.Top)) && clip(d.Y, static_cast<float>(rect.Bottom) - line.A.Y);
}

class TBondPainter {
 public:
  TBondPainter(TEdBond& bond, TGraphPort& port, bool transient, bool newBondMode)
      : bond_(bond), port_(port), style_(bond.Style()), transient_(transient) {
    a1_ = {bond.Atom1->X, bond.Atom1->Y};
    a2_ = {bond.Atom2->X, bond.Atom2->Y};
    length_ = std::hypot(a2_.X - a1_.X, a2_.Y - a1_.Y);
    if (length_ > kCoincident) {
      u_ = (a2_ - a1_) * (1.0f / length_);
      n_ = {-u_.Y, u_.X};
    }
    rects1_ = LabelRects(*bond.Atom1, newBondMode);
    rects2_ = LabelRects(*bond.Atom2, newBondMode);
  }

  bool Degenerate() const { return length_ <= kCoincident; }

  std::int32_t Dim(std::size_t index) const { return bond_.ScaledSize(static_cast<float>(style_.Dims[index])); }

  /// Cut parameters of a line at the two atoms' labels; false when nothing of it is left. Every box of an
  /// atom's label that the line runs through between the two atoms counts, also one that the line only meets
  /// past the middle: a long label such as "(CH2)16" reaches far along its bond, and its last run must cut
  /// the line as well as its first.
  bool CutAtLabels(const TSegment& line, float& t0, float& t1) const {
    t0 = 0.0f;
    t1 = 1.0f;
    const auto alongTheBond = [](float r0, float r1) { return r0 < 1.0f && r1 > 0.0f; };
    for (const TRect& rect : rects1_) {
      float r0 = 0, r1 = 0;
      if (ClipToRect(line, rect, r0, r1) && alongTheBond(r0, r1)) t0 = std::max(t0, r1);
    }
    for (const TRect& rect : rects2_) {
      float r0 = 0, r1 = 0;
      if (ClipToRect(line, rect, r0, r1) && alongTheBond(r0, r1)) t1 = std::min(t1, r0);
    }
    return t0 < t1;
  }

  std::optional<TSegment> Cut(const TSegment& line) const {
    float t0 = 0, t1 = 0;
    if (!CutAtLabels(line, t0, t1)) return std::nullopt;
    return line.Part(t0, t1);
  }

  /// How far from the given end an inner line at offset (side * normal) has to stop so that it meets the
  /// inner line of the neighbouring bonds on that side: the mitre of the two parallels.
  float NeighbourCut(const TEdAtom& atom, float offset, int sideSign, bool atFirst) const {
    float cut = 0.0f;
    const TRPoint at = {atom.X, atom.Y};
    const TRPoint along = atFirst ? u_ : u_ * -1.0f;
    for (int i = 0; i < atom.Neighbours.Count(); ++i) {
      const TEdAtom* far = atom.Neighbours.NeighbourAt(i);
      if (far == nullptr || far == bond_.Atom1 || far == bond_.Atom2) continue;
      const TRPoint v = TRPoint{far->X, far->Y} - at;
      const float side = Cross(u_, v);
      if ((side > 0 ? 1 : -1) != sideSign) continue;
      const float len = std::hypot(v.X, v.Y);
      if (len <= kCoincident) continue;
      // The angle between the bond (leaving this end) and the neighbour; the mitre lies at offset / tan(a/2).
      const float cosine = std::clamp(Dot(along, v) / len, -1.0f, 1.0f);
      const float angle = std::acos(cosine);
      if (angle < 0.05f) continue;
      cut = std::max(cut, offset / std::tan(angle / 2.0f));
    }
    return cut;
  }

  /// A line parallel to the axis, cut at the labels and shortened at each end by the larger of the neighbour
  /// mitre and the end gap (the end gap only at labelled ends or ends without neighbours on that side).
  /// With both sides, the stronger mitre of the two sides applies, as for the two side lines of a triple bond.
  std::optional<TSegment> InnerLine(float offset, std::int32_t endGap, bool bothSides = false) const {
    const int sideSign = offset > 0 ? 1 : -1;
    const TSegment line = TSegment{a1_, a2_}.Offset(n_, offset);
    float t0 = 0, t1 = 0;
    if (!CutAtLabels(line, t0, t1)) return std::nullopt;
    const auto endCut = [&](const TEdAtom& atom, bool atFirst) {
      float mitre = NeighbourCut(atom, std::fabs(offset), sideSign, atFirst);
      if (bothSides) mitre = std::max(mitre, NeighbourCut(atom, std::fabs(offset), -sideSign, atFirst));
      if (!atom.IsBareVertex() || mitre <= 0.0f) return std::max(mitre, static_cast<float>(endGap));
      return mitre;
    };
    if (!bond_.FullInnerLines()) {
      t0 = std::max(t0, endCut(*bond_.Atom1, true) / length_);
      t1 = std::min(t1, 1.0f - endCut(*bond_.Atom2, false) / length_);
    }
    if (t0 >= t1) return std::nullopt;
    return line.Part(t0, t1);
  }

  void SetPen(int penNumber, std::uint8_t dashStyle) {
    if (transient_) return;
    const TGrPenInfo& info = style_.Pens[static_cast<std::size_t>(penNumber - 1)]->Info;
    port_.Pen().SetAll(dashStyle, std::max(bond_.ScaledSize(static_cast<float>(info.Width)), 1), info.Color);
    port_.Brush().SetSolid(info.Color);
  }

  void Line(const TSegment& s) { port_.LinePts(Round(s.A), Round(s.B)); }

  void RecordOutline(std::initializer_list<TRPoint> points) {
    if (transient_ || bond_.OutlineState >= kOutlineWidened) return;
    SetOutline(points);
    bond_.OutlineState = kOutlineDrawn;
  }

  void SetOutline(std::initializer_list<TRPoint> points) {
    bond_.ClearOutline();
    std::size_t i = 0;
    for (TRPoint p : points) {
      if (i >= bond_.Outline.size()) break;
      bond_.Outline[i++] = p;
    }
    if (i < bond_.Outline.size()) bond_.Outline[i].X = kUnsetOutline;
  }

  void RecordSegment(const TSegment& s) {
    if (transient_) return;
    bond_.DrawnSegment = {TrueRound(s.A.X), TrueRound(s.A.Y), TrueRound(s.B.X), TrueRound(s.B.Y)};
  }

  void DrawSingle(const TSegment& axis) {
    SetPen(bond_.Kind == kKindPlainLine || bond_.Kind == kKindDashedLine ? 6 : 1,
           bond_.Kind == kKindDashedLine ? kPenDash : kPenSolid);
    Line(axis);
    RecordSegment(axis);
    RecordOutline({axis.B, axis.A, axis.A, axis.B});
    DrawCustomShapeText(axis);
  }

  /// The dot where two cumulated double bonds meet (C=C=C): the first of the two bonds drawn puts it at the
  /// shared atom and tells the other, which leaves it out. Answers the room the dot takes from the lines.
  float EndDot(TBondEnd& end, const TEdAtom& atom, float innerOffset) {
    if (end.Angle != kEndDotWanted && end.Angle != kEndDotDrawn) return 0.0f;
    const TFontStyle& font = *atom.Style().SymbolFont;
    const float radius =
        std::max(1.0f, static_cast<float>(TrueRound(font.Info().Size * static_cast<double>(atom.SizeFactor) / 4.0)));
    TBondEnd* partner = nullptr;
    if (end.Neighbour != nullptr) partner = &end.Neighbour->Ends[end.Neighbour->Atom1 == &atom ? 0 : 2];
    if (end.Angle == kEndDotWanted) {
      if (!transient_) {
        const TColor colour = font.Info().Color;
        port_.Pen().SetSolid(1, colour);
        port_.Brush().SetSolid(colour);
      }
      const TPoint c = Round(TRPoint{atom.X, atom.Y} + n_ * innerOffset);
      const std::int32_t r = TrueRound(radius);
      port_.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
      if (partner != nullptr) partner->Angle = kEndDotDrawn;
    } else if (partner != nullptr) {
      partner->Angle = 0.0f;
    }
    return 2.0f * radius;
  }

  /// Shortens both lines of a double bond at the ends that carry a cumulated-bond dot.
  std::optional<TSegment> TrimForDots(std::optional<TSegment> line, float room1, float room2) const {
    if (!line) return line;
    const float length = std::hypot(line->B.X - line->A.X, line->B.Y - line->A.Y);
    if (room1 + room2 >= length) return std::nullopt;
    return TSegment{line->A + u_ * room1, line->B - u_ * room2};
  }

  void DrawDouble(const TSegment& axis) {
    const float spacing = static_cast<float>(Dim(kDoubleSpacing));
    const bool dashInner = bond_.Kind == kKindAromatic || bond_.Kind == kKindAromaticBothDashed;
    const bool dashOuter = bond_.Kind == kKindAromaticBothDashed;
    RecordSegment(axis);
    const bool centred = bond_.Side == kSideCentred || bond_.Side == kPlaceAuto;
    const float dotOffset = centred ? 0.0f : (bond_.Side == kSide2 ? spacing / 2 : -spacing / 2);
    const float room1 = EndDot(bond_.Ends[0], *bond_.Atom1, dotOffset);
    const float room2 = EndDot(bond_.Ends[2], *bond_.Atom2, dotOffset);
    if (centred) {
      const auto plus = TrimForDots(Cut(TSegment{a1_, a2_}.Offset(n_, spacing / 2)), room1, room2);
      const auto minus = TrimForDots(Cut(TSegment{a1_, a2_}.Offset(n_, -spacing / 2)), room1, room2);
      SetPen(2, dashOuter ? kPenDash : kPenSolid);
      if (plus) Line(*plus);
      SetPen(2, dashInner ? kPenDash : kPenSolid);
      if (minus) Line(*minus);
      if (plus && minus) RecordOutline({plus->B, plus->A, minus->A, minus->B});
      return;
    }
    const float offset = bond_.Side == kSide2 ? spacing : -spacing;
    if (bond_.Kind == kKindSemiboldDouble && !transient_) {
      const TGrPenInfo& info = style_.Pens[1]->Info;
      port_.Pen().SetAll(kPenSolid, std::max(Dim(kWedgeWidth), 1), info.Color);
    } else {
      SetPen(2, dashOuter ? kPenDash : kPenSolid);
    }
    // A dot at an end takes its room from both lines.
    const auto outer = TrimForDots(axis, room1, room2);
    if (outer) Line(*outer);
    const auto inner = TrimForDots(InnerLine(offset, Dim(kDoubleEndGap)), room1, room2);
    SetPen(2, dashInner ? kPenDash : kPenSolid);
    if (inner && outer) {
      Line(*inner);
      if (const auto half = Cut(TSegment{a1_, a2_}.Offset(n_, offset / 2))) RecordSegment(*half);
      RecordOutline({outer->A, outer->B, inner->B, inner->A});
    } else {
      RecordOutline({axis.B, axis.A, axis.A, axis.B});
    }
  }

  void DrawTriple(const TSegment& axis) {
    SetPen(3, kPenSolid);
    Line(axis);
    RecordSegment(axis);
    const float spacing = static_cast<float>(Dim(kTripleSpacing));
    const auto plus = InnerLine(spacing, Dim(kTripleEndGap), true);
    const auto minus = InnerLine(-spacing, Dim(kTripleEndGap), true);
    if (plus) Line(*plus);
    if (minus) Line(*minus);
    if (plus && minus) {
      std::vector<TRPoint> hull{axis.A, minus->A, minus->B, axis.B, plus->B, plus->A};
      ConvexHullInPlace(hull);
      bond_.ClearOutline();
      if (!transient_ && bond_.OutlineState < kOutlineWidened) {
        for (std::size_t i = 0; i < hull.size() && i < bond_.Outline.size(); ++i) bond_.Outline[i] = hull[i];
        if (hull.size() < bond_.Outline.size()) bond_.Outline[hull.size()].X = kUnsetOutline;
        bond_.OutlineState = kOutlineDrawn;
      }
    }
  }

  void DrawQuadruple(const TSegment& axis) {
    SetPen(3, kPenSolid);
    RecordSegment(axis);
    const float step = static_cast<float>(Dim(kTripleSpacing));
    std::optional<TSegment> outer1, outer2;
    for (float k : {-1.5f, -0.5f, 0.5f, 1.5f}) {
      const auto line = Cut(TSegment{a1_, a2_}.Offset(n_, k * step));
      if (!line) continue;
      Line(*line);
      if (k > 1.0f) outer1 = line;
      if (k < -1.0f) outer2 = line;
    }
    if (outer1 && outer2) RecordOutline({outer1->B, outer1->A, outer2->A, outer2->B});
  }

  void DrawCrossed(const TSegment& axis) {
    SetPen(2, kPenSolid);
    RecordSegment(axis);
    const float spacing = static_cast<float>(Dim(kDoubleSpacing));
    const auto plus = Cut(TSegment{a1_, a2_}.Offset(n_, spacing / 2));
    const auto minus = Cut(TSegment{a1_, a2_}.Offset(n_, -spacing / 2));
    if (!plus || !minus) return;
    Line({minus->A, plus->B});
    Line({plus->A, minus->B});
    RecordOutline({plus->B, plus->A, minus->A, minus->B});
  }

  /// A corner of a wedge or band at the atom, on the given side of the axis, moved along its edge to the line
  /// that halves the angle to the neighbouring wedge named by the atom's end records: the neighbour on the
  /// same side when there is one, else the one on the other side. The corner stays where that line meets the
  /// edge behind the other corner of the edge, or so far out that it would make a spike.
  TRPoint JoinCorner(TRPoint corner, TRPoint otherCorner, const TEdAtom& atom, bool atFirst, int sideSign) const {
    if (!atom.IsBareVertex()) return corner;
    const TRPoint at{atom.X, atom.Y};
    const std::size_t first = atFirst ? 0 : 2;
    std::optional<TRPoint> sameSide, otherSide;
    for (std::size_t i = first; i < first + 2; ++i) {
      const TBondEnd& end = bond_.Ends[i];
      if (end.Neighbour == nullptr || end.Angle == 0.0f || end.Angle == kEndDotWanted || end.Angle == kEndDotDrawn)
        continue;
      const TEdAtom* far = end.Neighbour->OtherAtom(&atom);
      if (far == nullptr) continue;
      const TRPoint v = TRPoint{far->X, far->Y} - at;
      const float len = std::hypot(v.X, v.Y);
      if (len <= kCoincident) continue;
      const TRPoint direction = v * (1.0f / len);
      (Cross(u_, direction) > 0 ? 1 : -1) == sideSign ? sameSide = direction : otherSide = direction;
    }
    const std::optional<TRPoint> neighbour = sameSide ? sameSide : otherSide;
    if (!neighbour) return corner;
    const TRPoint along = atFirst ? u_ : u_ * -1.0f;
    TRPoint bisector = along + *neighbour;
    if (std::hypot(bisector.X, bisector.Y) <= kCoincident) bisector = n_;
    const float denominator = Cross(u_, bisector);
    if (std::fabs(denominator) <= kCoincident) return corner;
    // The point at + k * u_ on the edge that lies on the line at + t * bisector.
    const float k = Cross(at - corner, bisector) / denominator;
    const TRPoint joined = corner + u_ * k;
    const float halfWidth = std::hypot(corner.X - at.X, corner.Y - at.Y);
    const bool pastOther = Dot(joined - otherCorner, corner - otherCorner) <= 0.0f;
    if (pastOther || std::fabs(k) > kMaxJoinReach * std::max(halfWidth, 1.0f)) return corner;
    return joined;
  }

  void DrawWedge(const TSegment& axis, float t0, float t1) {
    const bool hash = bond_.GetDrawKind() == kOrderHash;
    const float width = static_cast<float>(Dim(hash ? kHashWidth : kWedgeWidth));
    RecordSegment(axis);
    if (hash && bond_.Position == kHashDashed) {
      SetPen(5, kPenDash);
      Line(axis);
      RecordOutline({axis.B, axis.A, axis.A, axis.B});
      return;
    }
    const float half = width / 2.0f;
    float wideHalf = half;
    float narrowHalf = 0.0f;
    if (bond_.FirstWedgeOption) {
      const float cutEnd = t1 * length_;
      wideHalf = half * (bond_.SecondWedgeOption ? cutEnd / length_ : (t1 - t0) / std::max(1.0f - t0, kCoincident));
    }
    if (bond_.SecondWedgeOption) {
      narrowHalf = half * (bond_.FirstWedgeOption ? t0 : t0 / std::max(1.0f - t0, kCoincident));
    }
    if (bond_.Position == kWedgeBand) {
      wideHalf = half;
      narrowHalf = half;
    }
    TRPoint nA1 = axis.A + n_ * -narrowHalf;
    TRPoint nA2 = axis.A + n_ * narrowHalf;
    TRPoint wB2 = axis.B + n_ * wideHalf;
    TRPoint wB1 = axis.B + n_ * -wideHalf;
    const bool band = bond_.Position == kWedgeBand;
    // Where a wide end meets another wedge or band, both are cut along the line that halves the angle
    // between them, so that their edges meet without a notch.
    if (!hash) {
      wB2 = JoinCorner(wB2, nA2, *bond_.Atom2, false, 1);
      wB1 = JoinCorner(wB1, nA1, *bond_.Atom2, false, -1);
      if (band) {
        nA2 = JoinCorner(nA2, wB2, *bond_.Atom1, true, 1);
        nA1 = JoinCorner(nA1, wB1, *bond_.Atom1, true, -1);
      }
    }
    // A band's ends may come to a point at its atoms when both of its corners are cut.
    const TRPoint start = band ? axis.A : nA1;
    if (bond_.OutlineState != kOutlineCrossed) {
      SetOutline({start, nA2, wB2, axis.B, wB1, nA1});
      bond_.OutlineState = bond_.Order == kOrderWedge && bond_.Kind == kKindNone ? kOutlineWidened : kOutlineDrawn;
    }
    if (hash && !transient_) {
      SetPen(5, kPenSolid);
      const float spacing = std::max(static_cast<float>(Dim(kHashSpacing)), 1.0f);
      const float total = std::hypot(axis.B.X - axis.A.X, axis.B.Y - axis.A.Y);
      for (float d = spacing / 2.0f; d < total; d += spacing) {
        const float f = d / std::max(total, kCoincident);
        const float h = narrowHalf + (wideHalf - narrowHalf) * f;
        const TRPoint c = axis.A + u_ * d;
        Line({c + n_ * -h, c + n_ * h});
      }
      return;
    }
    const std::vector<TPoint> polygon{Round(start), Round(nA2), Round(wB2),  Round(axis.B),
                                      Round(wB1),   Round(nA1), Round(start)};
    if (!transient_) {
      const TGrPenInfo& info = style_.Pens[3]->Info;
      if (bond_.Kind == kKindHollowWedge) {
        port_.Pen().SetAll(kPenSolid, std::max(bond_.ScaledSize(static_cast<float>(info.Width)), 1), info.Color);
        port_.Brush().SetNone();
      } else {
        port_.Pen().SetAll(kPenSolid, 1, info.Color);
        port_.Brush().SetSolid(info.Color);
      }
    }
    port_.Polygon(polygon);
  }

  void ArrowHead(TRPoint tip, TRPoint direction, float length, float halfWidth) {
    const TRPoint base = tip - direction * length;
    const TRPoint normal{-direction.Y, direction.X};
    const std::vector<TPoint> head{Round(tip), Round(base + normal * halfWidth), Round(base + normal * -halfWidth)};
    if (!transient_) {
      const TGrPenInfo& info = style_.Pens[5]->Info;
      port_.Pen().SetSolid(1, info.Color);
      port_.Brush().SetSolid(info.Color);
    }
    port_.Polygon(head);
  }

  void DrawArrow(const TSegment& axis) {
    const bool both = bond_.Kind == kKindDoubleArrow || bond_.Kind == kKindDashedDoubleArrow;
    const bool dashed =
        bond_.Kind == kKindNone || bond_.Kind == kKindDashedLine || bond_.Kind == kKindDashedDoubleArrow;
    // Between two labels a dative bond may be shorter than its heads: they shrink to two thirds of the room
    // there is, so that a head never reaches into the label behind it, two heads never overlap, and a shaft
    // still shows.
    const float room = std::hypot(axis.B.X - axis.A.X, axis.B.Y - axis.A.Y) * kHeadShare / (both ? 2.0f : 1.0f);
    const float fullLength = static_cast<float>(Dim(kArrowLength));
    const float length = std::min(fullLength, room);
    const float halfWidth =
        static_cast<float>(Dim(kArrowHalfWidth)) * (fullLength > kCoincident ? length / fullLength : 1.0f);
    SetPen(6, dashed && bond_.Order == kOrderCoordinating && bond_.Kind != kKindArrow && bond_.Kind != kKindDoubleArrow
                  ? kPenDash
                  : kPenSolid);
    Line({both ? axis.A + u_ * length : axis.A, axis.B - u_ * length});
    RecordSegment(axis);
    RecordOutline({axis.B, axis.A, axis.A, axis.B});
    ArrowHead(axis.B, u_, length, halfWidth);
    if (both) ArrowHead(axis.A, u_ * -1.0f, length, halfWidth);
  }

  void DrawWavy(float t0, float t1) {
    const float half = static_cast<float>(Dim(kZigzagWidth)) / 2.0f;
    const float step = std::max(static_cast<float>(Dim(kZigzagStep)), 1.0f);
    // The zigzag reaches out to both side lines: all three stop at the strongest of their label cuts.
    const TSegment full{a1_, a2_};
    for (const float offset : {half, -half}) {
      float s0 = 0, s1 = 0;
      if (!CutAtLabels(full.Offset(n_, offset), s0, s1)) s0 = 1.0f, s1 = 0.0f;
      t0 = std::max(t0, s0);
      t1 = std::min(t1, s1);
    }
    if (t0 >= t1) {
      if (!transient_) bond_.ClearOutline();
      return;
    }
    const TSegment axis = full.Part(t0, t1);
    SetPen(7, kPenSolid);
    RecordSegment(axis);
    const float total = std::hypot(axis.B.X - axis.A.X, axis.B.Y - axis.A.Y);
    std::vector<TPoint> points{Round(axis.A)};
    float sign = 1.0f;
    for (float d = step / 2.0f; d < total; d += step) {
      points.push_back(Round(axis.A + u_ * d + n_ * (sign * half)));
      sign = -sign;
    }
    points.push_back(Round(axis.B));
    port_.Polyline(points);
    const TSegment plus = axis.Offset(n_, half);
    const TSegment minus = axis.Offset(n_, -half);
    RecordOutline({plus.B, plus.A, minus.A, minus.B});
  }

  void DrawCustomShapeText(const TSegment& axis) {
    if (transient_ || bond_.CustomShape.empty() || bond_.InDelocalization) return;
    const TFontStyle& font = *bond_.Atom1->Style().HCountFont;
    TGrFontInfo info = font.Info();
    const double ratio = static_cast<double>(font.Resolution()) / std::max(port_.Resolution(), 1);
    info.Size = std::max(TrueRound(info.Size * static_cast<double>(bond_.SizeFactor) * ratio), 1);
    info.Color = kShapeTextColour;
    const TMeasuredText measured = MeasureLabelText(bond_.CustomShape, font, bond_.SizeFactor);
    const std::int32_t height = bond_.ScaledSize(static_cast<float>(font.GetHeight()));
    const TPoint mid = Round((axis.A + axis.B) * 0.5f);
    TRect box{mid.X - measured.Width / 2, mid.Y - height / 2, mid.X - measured.Width / 2 + measured.Width,
              mid.Y - height / 2 + height};
    InflateRectSigned(box, kShapeTextMargin, kShapeTextMargin);
    port_.Pen().SetNone();
    port_.Brush().SetSolid(kPaperColour);
    port_.RectangleR(box);
    port_.Font().SetInfo(info);
    port_.Font().SetEscapement(0);
    port_.TextInRect(box, bond_.CustomShape, kAlignCentre);
  }

  void Draw() {
    const TSegment full{a1_, a2_};
    float t0 = 0, t1 = 0;
    if (!CutAtLabels(full, t0, t1)) {
      if (!transient_) bond_.ClearOutline();
      return;
    }
    const TSegment axis = full.Part(t0, t1);
    switch (bond_.GetDrawKind()) {
      case kOrderSingle:
        DrawSingle(axis);
        break;
      case kOrderCoordinating:
        DrawArrow(axis);
        break;
      case kOrderDouble:
        DrawDouble(axis);
        break;
      case kOrderTriple:
        DrawTriple(axis);
        break;
      case kDrawQuadruple:
        DrawQuadruple(axis);
        break;
      case kDrawCrossedDouble:
        DrawCrossed(axis);
        break;
      case kOrderWedge:
      case kOrderHash:
        DrawWedge(axis, t0, t1);
        break;
      case kOrderWavy:
        DrawWavy(t0, t1);
        break;
      default:
        break;
    }
  }

  static constexpr std::uint8_t kAlignCentre = 0x33;

 private:
  /// The label rectangles a line must not enter: widened by a tenth of the font height at the sides and
  /// narrowed by a quarter of the descent at top and bottom; none for a bare vertex.
  std::vector<TRect> LabelRects(const TEdAtom& atom, bool newBondMode) const {
    std::vector<TRect> rects;
    if (atom.IsBareVertex()) return rects;
    if (newBondMode && atom.HasState(kStateSelected)) return rects;
    const TFontStyle& font = *atom.Style().SymbolFont;
    const std::int32_t a = atom.ScaledSize(static_cast<float>(font.GetHeight())) / 10;
    const std::int32_t b = atom.ScaledSize(static_cast<float>(font.GetDescent())) >> 2;
    const auto add = [&](TRect rect, bool allSides) {
      if (rect.Right == rect.Left) return;
      NormalizeRect(rect);
      if (allSides) {
        InflateRectSigned(rect, a, a);
      } else {
        InflateRectSigned(rect, a, -b);
      }
      rects.push_back(rect);
    };
    if (atom.HasLabel() && !atom.LabelPieces.empty()) {
      for (const TRect& piece : atom.LabelPieces) add(piece, false);
      add(atom.Pieces[kPieceNumber], false);
      return rects;
    }
    for (int i = 0; i < kLabelPieceCount; ++i) {
      const bool dots = i == kPieceRadical || i == kPieceRadical2 || (i == kPieceCharge && atom.IsRadicalAnion());
      add(atom.Pieces[static_cast<std::size_t>(i)], dots);
    }
    return rects;
  }

  TEdBond& bond_;
  TGraphPort& port_;
  const TBondStyle& style_;
  bool transient_;
  TRPoint a1_, a2_;
  TRPoint u_{1.0f, 0.0f};
  TRPoint n_{0.0f, 1.0f};
  float length_ = 0;
  std::vector<TRect> rects1_, rects2_;
};

}  // namespace

void TEdBond::ComputeBondLines(TGraphPort& port, bool transient, bool newBondMode) {
  TBondPainter painter(*this, port, transient, newBondMode);
  if (painter.Degenerate()) {
    if (!transient) ClearOutline();
    return;
  }
  const bool crossings =
      !transient && Owner != nullptr && Owner->CrossingStyle != nullptr && Owner->CrossingStyle->ShowCrossings;
  if (crossings) Owner->CrossingStyle->DrawCrossingsOfBond(port, *this);
  painter.Draw();
  if (crossings) Owner->CrossingStyle->RedrawUpperBonds(port, *this);
}

void TEdBond::AddPenToOutline() {
  const std::span<const TRPoint> outline = OutlinePoints();
  if (outline.size() < 3) return;
  std::vector<TRPoint> points(outline.begin(), outline.end());
  const std::int32_t penWidth = Style().Pens[static_cast<std::size_t>(PenForOrder(Order) - 1)]->Info.Width;
  const float distance =
      std::max(1.0f, static_cast<float>(TrueRound((penWidth / 2 + 1) * static_cast<double>(SizeFactor))));
  OffsetPolygonInPlace(points, distance);
  ClearOutline();
  for (std::size_t i = 0; i < points.size() && i < Outline.size(); ++i) Outline[i] = points[i];
  if (points.size() < Outline.size()) Outline[points.size()].X = kUnsetOutline;
  OutlineState = kOutlineWidened;
}

std::span<const TRPoint> TEdBond::OutlinePoints() const {
  const auto unset =
      std::find_if(Outline.begin(), Outline.end(), [](const TRPoint& p) { return p.X == kUnsetOutline; });
  return {Outline.begin(), unset};
}

TRect TEdBond::OutlineBounds() const {
  TRect bounds;
  ResetBounds(bounds);
  for (const TRPoint& p : OutlinePoints()) ExtendBoundsRPt(bounds, p.X, p.Y);
  return bounds;
}

}  // namespace ventrolo
