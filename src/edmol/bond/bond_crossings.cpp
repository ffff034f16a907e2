// The bond's side of crossings: settling its crossing level against the bonds it crosses and recording each
// crossing, with its gap polygon, in the crossing style of its molecule.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/bond_outline.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/bond_grid.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr float kParallelDegrees = 3.0f;

bool Meets(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

bool NearlyParallel(const TEdBond& a, const TEdBond& b) {
  const float angleA = std::atan2(a.Atom2->Y - a.Atom1->Y, a.Atom2->X - a.Atom1->X);
  const float angleB = std::atan2(b.Atom2->Y - b.Atom1->Y, b.Atom2->X - b.Atom1->X);
  float degrees = std::fabs((angleA - angleB) * 180.0f / std::numbers::pi_v<float>);
  while (degrees >= 360.0f) degrees -= 360.0f;
  return degrees < kParallelDegrees || std::fabs(degrees - 180.0f) < kParallelDegrees ||
         std::fabs(degrees - 360.0f) < kParallelDegrees;
}

/// The stretches of a lower bond's drawn line beside its gaps: those kept and those too short to keep.
struct TGapStretches {
  std::vector<TLineSpan> Kept;
  std::vector<TLineSpan> Dropped;
};

/// The line of the bond from its first atom, in the unit direction; nothing for a bond without length.
std::optional<std::pair<TRPoint, TRPoint>> BondAxis(const TEdBond& bond) {
  const TRPoint origin{bond.Atom1->X, bond.Atom1->Y};
  const TRPoint delta = TRPoint{bond.Atom2->X, bond.Atom2->Y} - origin;
  const float length = std::hypot(delta.X, delta.Y);
  if (length < 1e-6f) return std::nullopt;
  return std::pair{origin, delta * (1.0f / length)};
}

/// Where the gaps of the crossings below them cut the bond's line, in order, overlapping cuts joined.
std::vector<TLineSpan> GapCuts(const TEdBond& bond, const TIntersectStyle& style, TRPoint origin, TRPoint direction) {
  std::vector<TLineSpan> cuts;
  for (const TIntersection* crossing : style.Crossings) {
    if (crossing->Second != &bond) continue;
    std::vector<TRPoint> gap;
    gap.reserve(crossing->Points.size());
    for (const TPoint& p : crossing->Points) gap.push_back({static_cast<float>(p.X), static_cast<float>(p.Y)});
    if (const auto cut = LineInsidePolygon(origin, direction, gap)) cuts.push_back(*cut);
  }
  std::sort(cuts.begin(), cuts.end(), [](const TLineSpan& a, const TLineSpan& b) { return a.From < b.From; });
  std::vector<TLineSpan> joined;
  for (const TLineSpan& cut : cuts) {
    if (!joined.empty() && cut.From <= joined.back().To) {
      joined.back().To = std::max(joined.back().To, cut.To);
    } else {
      joined.push_back(cut);
    }
  }
  return joined;
}

TGapStretches SplitAtGaps(const TEdBond& bond, const TIntersectStyle& style) {
  TGapStretches stretches;
  const auto axis = BondAxis(bond);
  if (!axis) return stretches;
  const auto drawn = LineInsidePolygon(axis->first, axis->second, bond.OutlinePoints());
  if (!drawn) return stretches;
  const std::vector<TLineSpan> cuts = GapCuts(bond, style, axis->first, axis->second);
  // Each stretch is measured against the wider of the gaps beside it; one shorter than that would read as a
  // stray dash.
  const auto keepOrDrop = [&](TLineSpan stretch, float gapBefore, float gapAfter, bool mayGo) {
    stretch.From = std::max(stretch.From, drawn->From);
    stretch.To = std::min(stretch.To, drawn->To);
    if (stretch.Length() <= 0) return;
    const bool drop = mayGo && stretch.Length() < std::max(gapBefore, gapAfter);
    (drop ? stretches.Dropped : stretches.Kept).push_back(stretch);
  };
  float start = drawn->From;
  float gapBefore = 0;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    // The stretches at the bond's ends always stay, however short: without them the bond would seem to end
    // at the bond above it, or short of its atom's label, and read as joined to the one or parted from the other.
    keepOrDrop({start, cuts[i].From}, gapBefore, cuts[i].Length(), i > 0);
    start = std::max(start, cuts[i].To);
    gapBefore = cuts[i].Length();
  }
  keepOrDrop({start, drawn->To}, gapBefore, 0, false);
  // A bond never vanishes under its gaps: its longest stretch stays.
  if (stretches.Kept.empty() && !stretches.Dropped.empty()) {
    const auto longest =
        std::max_element(stretches.Dropped.begin(), stretches.Dropped.end(),
                         [](const TLineSpan& a, const TLineSpan& b) { return a.Length() < b.Length(); });
    stretches.Kept.push_back(*longest);
    stretches.Dropped.erase(longest);
  }
  return stretches;
}

bool ShareAtom(const TEdBond& a, const TEdBond& b) {
  return a.Atom1 == b.Atom1 || a.Atom1 == b.Atom2 || a.Atom2 == b.Atom1 || a.Atom2 == b.Atom2;
}

/// One pass of a bond over every bond of the page, in the page's order.
class TCrossingSearch {
 public:
  TCrossingSearch(TEdBond& bond, TIntersectStyle& style) : bond_(bond), style_(style), gap_(GetMolPref().CrossingGap) {
    search_ = bond.OutlineBounds();
    InflateRectSigned(search_, gap_, gap_);
    front_ = bond.CrossingLevel == kLevelFront;
    behind_ = bond.CrossingLevel == kLevelBehind;
    running_ = front_ ? kLevelBehind : kLevelFront;
  }

  void Walk(const TColl<TGraphObject>& objects) {
    for (TGraphObject* object : objects) {
      if (object->Kind == kGraphGroup) {
        if (const auto* group = dynamic_cast<const TDrawGroup*>(object)) Walk(group->Members);
      } else if (object->Kind == kGraphEdMol) {
        if (const auto* mol = dynamic_cast<const TEdMol*>(object))
          for (TEdBond* other : mol->Bonds()) Test(*other, number_++);
      }
    }
  }

  /// The same tests for the bonds near this one and those it has crossings with, in page order.
  void WalkNear(const TBondGrid& grid) {
    ownNumber_ = grid.NumberOf(&bond_);
    // A bond without an outline (not drawn yet, or too short to draw) crosses nothing new; its search area
    // would be the reset bounds, which span every cell.
    std::vector<TBondGrid::TEntry> near;
    if (!bond_.OutlinePoints().empty()) near = grid.Near(search_);
    for (const TIntersection* crossing : style_.Crossings) {
      TEdBond* other = crossing->First == &bond_    ? crossing->Second
                       : crossing->Second == &bond_ ? crossing->First
                                                    : nullptr;
      if (other != nullptr) {
        near.push_back({other, grid.NumberOf(other)});
        partners_.push_back(other);
      }
    }
    partnersKnown_ = true;
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.Number < b.Number; });
    near.erase(std::unique(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.Bond == b.Bond; }),
               near.end());
    for (const TBondGrid::TEntry& entry : near) {
      if (entry.Number >= 0) Test(*entry.Bond, entry.Number);
    }
  }

  void Settle() {
    if (front_) bond_.CrossingLevel = running_ >= 0 ? running_ + 1 : 0;
    if (behind_) bond_.CrossingLevel = running_ <= 0 ? running_ - 1 : 0;
  }

 private:
  void Test(TEdBond& other, std::int32_t number) {
    if (&other == &bond_) {
      ownNumber_ = number;
      return;
    }
    if (HasCrossingWith(other)) {
      if (!NearlyParallel(bond_, other)) Track(other, number, BondIsUpper(other, number));
      return;
    }
    // Without a crossing each test below only rules the pair out, so the cheapest, which reads no atom, goes
    // first.
    TRect otherBounds = other.OutlineBounds();
    InflateRectSigned(otherBounds, gap_, gap_);
    if (!Meets(otherBounds, search_)) return;
    if (ShareAtom(bond_, other) || NearlyParallel(bond_, other)) return;
    std::vector<TRPoint> common = IntersectPolygons(bond_.OutlinePoints(), other.OutlinePoints());
    if (common.size() <= 1) return;
    OffsetPolygonInPlace(common, static_cast<float>(gap_));
    const bool upper = BondIsUpper(other, number);
    Track(other, number, upper);
    std::vector<TPoint> gap;
    gap.reserve(common.size());
    for (const TRPoint& p : common) gap.push_back(RPointToPoint(p));
    auto crossing = std::make_unique<TIntersection>(upper ? &bond_ : &other, upper ? &other : &bond_, std::move(gap));
    // The new gap may join an older one across a short stretch of the lower bond, anywhere along it.
    ReportRepaint(crossing->GapBounds());
    ReportRepaint(crossing->Second->OutlineBounds());
    style_.AddCrossing(std::move(crossing));
  }

  /// The crossings that this walk adds are with bonds it has tested already, so the partners found before
  /// it stand for the crossing style.
  bool HasCrossingWith(const TEdBond& other) const {
    if (partnersKnown_) return std::find(partners_.begin(), partners_.end(), &other) != partners_.end();
    return style_.FindCrossing(&bond_, &other) != nullptr;
  }

  bool BondIsUpper(const TEdBond& other, std::int32_t number) const {
    return bond_.CrossingLevel > other.CrossingLevel ||
           (bond_.CrossingLevel == other.CrossingLevel && ownNumber_ > number);
  }

  void Track(const TEdBond& other, std::int32_t number, bool upper) {
    if (upper && front_) {
      const bool skip = other.CrossingLevel == kLevelFront || (other.CrossingLevel == 0 && number < ownNumber_);
      if (!skip) running_ = std::max(running_, other.CrossingLevel);
    } else if (!upper && behind_) {
      const bool skip = other.CrossingLevel == kLevelBehind || (other.CrossingLevel == 0 && ownNumber_ < number);
      if (!skip) running_ = std::min(running_, other.CrossingLevel);
    }
  }

  TEdBond& bond_;
  TIntersectStyle& style_;
  std::int32_t gap_;
  TRect search_;
  bool front_ = false;
  bool behind_ = false;
  std::int32_t running_ = 0;
  std::int32_t number_ = 0;
  std::int32_t ownNumber_ = kLevelFront;
  std::vector<const TEdBond*> partners_;
  bool partnersKnown_ = false;
};

}  // namespace

void TEdBond::SetOnTop(bool front) {
  CrossingLevel = front ? kLevelFront : kLevelBehind;
  IsNew = true;
}

std::vector<TLineSpan> TEdBond::StretchesBesideGaps(const TIntersectStyle& style) const {
  return SplitAtGaps(*this, style).Kept;
}

std::vector<std::vector<TPoint>> TEdBond::GapJoins(const TIntersectStyle& style) const {
  std::vector<std::vector<TPoint>> joins;
  const std::vector<TLineSpan> dropped = SplitAtGaps(*this, style).Dropped;
  if (dropped.empty()) return joins;
  const auto [origin, direction] = *BondAxis(*this);
  const TRect bounds = OutlineBounds();
  // Across the line the strip reaches past the whole outline, so that the outline alone bounds each join.
  const float reach = static_cast<float>(bounds.Right - bounds.Left + bounds.Bottom - bounds.Top + 1);
  const TRPoint across{-direction.Y * reach, direction.X * reach};
  // Each join reaches half the crossing gap into the gaps beside it: the gaps' edges cross the line aslant,
  // and a join that only met them on the line would leave slivers at its sides. The upper bond lies a whole
  // gap further in.
  const float overlap = static_cast<float>(std::max(GetMolPref().CrossingGap, 0)) / 2.0f;
  for (const TLineSpan& stretch : dropped) {
    const TRPoint from = origin + direction * (stretch.From - overlap);
    const TRPoint to = origin + direction * (stretch.To + overlap);
    const std::vector<TRPoint> strip{from - across, to - across, to + across, from + across};
    const std::vector<TRPoint> part = IntersectPolygons(OutlinePoints(), strip);
    if (part.size() < 3) continue;
    std::vector<TPoint>& join = joins.emplace_back();
    join.reserve(part.size());
    for (const TRPoint& p : part) join.push_back(RPointToPoint(p));
  }
  return joins;
}

void TEdBond::UpdateCrossings(const TBondGrid* grid) {
  OutlineState = kOutlineCrossed;
  if (Owner == nullptr || Owner->CrossingStyle == nullptr || Owner->Owner == nullptr) return;
  TCrossingSearch search(*this, *Owner->CrossingStyle);
  if (grid != nullptr) {
    search.WalkNear(*grid);
  } else {
    search.Walk(Owner->Owner->Objects());
  }
  search.Settle();
}

}  // namespace ventrolo
