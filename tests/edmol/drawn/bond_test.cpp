// The drawn bond: kinds and the bond tool, width, hit test and bounds, double-bond sides, what its drawing
// records, its stored form and its crossings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "base/exceptions.h"

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "edmol/bond/bond_outline.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/list_port.h"

namespace ventrolo::test {
namespace {

TEST(BondKind, SettingThePresentKindAgainReversesTheBond) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdBond* bond = s.Bond(a, b);
  bond->SetKind(kKindArrow);
  EXPECT_EQ(bond->Order, kOrderCoordinating);
  EXPECT_EQ(bond->Atom1, a);
  bond->SetKind(kKindArrow);
  EXPECT_EQ(bond->Atom1, b) << "the arrow now points the other way";
  bond->SetKind(kKindAromatic);
  EXPECT_EQ(bond->CustomShape, "Ar");
  EXPECT_EQ(bond->Order, kOrderSingle);
  EXPECT_EQ(bond->GetDrawKind(), kOrderDouble);
  bond->InDelocalization = true;
  EXPECT_EQ(bond->GetDrawKind(), kOrderSingle);
  bond->SetKind(kKindHollowWedge);
  bond->SetKind(kKindHollowWedge);
  bond->SetKind(kKindHollowWedge);
  EXPECT_EQ(bond->Position, kWedgeBand) << "the hollow wedge cycles its position";
  EXPECT_EQ(bond->GetDrawKind(), kOrderWedge);
}

TEST(BondTool, SingleToolCyclesAndSkipsOrdersTheAtomsRefuse) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdBond* bond = s.Bond(a, b);
  const TBondTool single{.Order = kOrderSingle};
  bond->ApplyBondTool(single, false);
  EXPECT_EQ(bond->Order, kOrderDouble);
  bond->ApplyBondTool(single, false);
  EXPECT_EQ(bond->Order, kOrderTriple);
  bond->ApplyBondTool(single, false);
  EXPECT_EQ(bond->Order, kOrderSingle);
  // A carbon that already has three more bonds takes no double bond.
  for (float y : {-60.0f, 60.0f, 30.0f}) s.Bond(a, s.Atom("C", -50, y));
  a->CheckValence();
  bond->ApplyBondTool(single, false);
  EXPECT_EQ(bond->Order, kOrderSingle);
}

TEST(BondTool, RepeatedOrderToolsCyclePositionAndSwapEnds) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdBond* bond = s.Bond(a, b, kOrderHash);
  const TBondTool hash{.Order = kOrderHash};
  std::vector<int> positions;
  for (int i = 0; i < 4; ++i) {
    bond->ApplyBondTool(hash, false);
    positions.push_back(bond->Position);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 0}));
  bond->Position = kHashDashed;
  bond->ApplyBondTool({.Order = kOrderWedge}, false);
  EXPECT_EQ(bond->Order, kOrderWedge);
  EXPECT_EQ(bond->Position, kWedgeBand);
}

TEST(BondGeometry, WidthScalesAndHitsStayNearTheLine) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdBond* bond = s.Bond(a, b);
  const std::int32_t single = bond->CalcWidth();
  bond->SizeFactor = 2.0f;
  EXPECT_EQ(bond->CalcWidth(), 2 * single);
  EXPECT_TRUE(bond->HitTest(30, 3, 2));
  EXPECT_FALSE(bond->HitTest(30, 6, 2));
  EXPECT_FALSE(bond->HitTest(-10, 0, 2)) << "beyond an end";
}

TEST(BondGeometry, TheBoxThatSettlesFarPointsChangesNoAnswer) {
  // The rule in full: within twice the tolerance of the line, and no end farther than the bond is long.
  const auto hitsByRule = [](const TEdBond& bond, float x, float y, float tolerance) {
    const float length = std::hypot(bond.Atom2->X - bond.Atom1->X, bond.Atom2->Y - bond.Atom1->Y);
    if (std::hypot(x - bond.Atom1->X, y - bond.Atom1->Y) > length) return false;
    if (std::hypot(x - bond.Atom2->X, y - bond.Atom2->Y) > length || length <= 0.0f) return false;
    const float cross =
        (bond.Atom2->X - bond.Atom1->X) * (y - bond.Atom1->Y) - (bond.Atom2->Y - bond.Atom1->Y) * (x - bond.Atom1->X);
    return std::fabs(cross) / length <= 2.0f * tolerance;
  };
  TSketch s;
  struct Ends {
    float x1, y1, x2, y2;
  };
  for (const Ends e : {Ends{0, 0, 60, 0}, Ends{0, 0, 0, 60}, Ends{10, 50, 62, 20}, Ends{40, 40, 41, 42},
                       Ends{5000, 9000, 5052, 9030}}) {
    TEdBond* bond = s.Bond(s.Atom("C", e.x1, e.y1), s.Atom("C", e.x2, e.y2));
    int hits = 0;
    for (float dx = -20.0f; dx <= 80.0f; dx += 0.75f) {
      for (float dy = -20.0f; dy <= 80.0f; dy += 0.75f) {
        const float x = e.x1 + dx;
        const float y = e.y1 + dy;
        for (const float tolerance : {0.0f, 2.0f, 7.5f}) {
          ASSERT_EQ(bond->HitTest(x, y, tolerance), hitsByRule(*bond, x, y, tolerance))
              << "bond " << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2 << " at " << x << "," << y;
          hits += hitsByRule(*bond, x, y, tolerance);
        }
      }
    }
    EXPECT_GT(hits, 0);
  }
}

TEST(BondDrawing, CoincidentAtomsDrawNothingAndKeepNoOutline) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = s.Atom("C", 100, 100);
  TEdBond* bond = s.Bond(a, b, kOrderWedge);
  s.Refresh();
  TListPort port;
  bond->ComputeBondLines(port, false, false);
  EXPECT_TRUE(bond->OutlinePoints().empty());
}

TEST(BondDrawing, LinesStopAtLabelsAndInnerLinesLieInsideTheRing) {
  TSketch s;
  std::vector<TEdAtom*> ring;
  for (int i = 0; i < 6; ++i) {
    const float angle = 3.14159f / 3.0f * static_cast<float>(i);
    ring.push_back(s.Atom(i == 0 ? "N" : "C", 300 + 60 * std::cos(angle), 300 + 60 * std::sin(angle)));
  }
  std::vector<TEdBond*> bonds;
  for (int i = 0; i < 6; ++i)
    bonds.push_back(s.Bond(ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % 6)],
                           i % 2 == 1 ? kOrderDouble : kOrderSingle));
  s.Refresh();
  TListPort port;
  for (TEdBond* bond : bonds) bond->ComputeBondLines(port, false, false);
  // The glyphs: the label's box without the room that the font keeps for descenders and accents.
  TRect label = ring[0]->LabelRect;
  label.Top += label.Height() / 5;
  label.Bottom -= label.Height() / 5;
  for (TEdBond* bond : {bonds[0], bonds[5]}) {
    const TRect& seg = bond->DrawnSegment;
    const TPoint nearN = bond->Atom1 == ring[0] ? TPoint{seg.Left, seg.Top} : TPoint{seg.Right, seg.Bottom};
    EXPECT_FALSE(label.Contains(nearN)) << "no bond touches the label: " << nearN.X << "," << nearN.Y << " in "
                                        << label.Left << "," << label.Top << "," << label.Right << "," << label.Bottom;
  }
  for (int i : {1, 3, 5}) {
    TEdBond* bond = bonds[static_cast<std::size_t>(i)];
    ASSERT_NE(bond->Side, kSideCentred) << i;
    const TRect& seg = bond->DrawnSegment;
    const float midX = (seg.Left + seg.Right) / 2.0f;
    const float midY = (seg.Top + seg.Bottom) / 2.0f;
    const float axisX = (bond->Atom1->X + bond->Atom2->X) / 2.0f;
    const float axisY = (bond->Atom1->Y + bond->Atom2->Y) / 2.0f;
    EXPECT_LT(std::hypot(midX - 300, midY - 300), std::hypot(axisX - 300, axisY - 300)) << "bond " << i;
  }
}

TEST(BondDrawing, ABondBetweenTwoGroupLabelsStopsClearOfEveryRun) {
  // "(CH2)16" reaches far along its bond: the bond to "CH3" meets its last run, the subscript 16, past the
  // bond's middle, and must stop short of it as it stops short of the first.
  struct TCase {
    float Distance;
    float Degrees;
  };
  const TCase cases[] = {{180, 0}, {200, 0}, {240, 0}, {190, 10}, {220, -15}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Distance << " at " << c.Degrees << " degrees");
    TSketch s;
    TEdAtom* chain = s.Atom("(CH2)16", 100, 300);
    const float a = c.Degrees * 3.14159f / 180.0f;
    TEdAtom* methyl = s.Atom("CH3", 100 + c.Distance * std::cos(a), 300 + c.Distance * std::sin(a));
    TEdBond* bond = s.Bond(chain, methyl);
    s.Bond(s.Atom("C", 50, 330), chain);
    s.Refresh();
    TListPort port;
    bond->ComputeBondLines(port, false, false);
    const TRect& seg = bond->DrawnSegment;
    ASSERT_NE(seg.Left, kUnsetCoordinate) << "the bond is drawn";
    for (const TEdAtom* atom : {chain, methyl}) {
      ASSERT_FALSE(atom->LabelPieces.empty());
      for (TRect run : atom->LabelPieces) {
        // The glyphs: the run's box without the room that the font keeps above capitals and below the baseline.
        run.Top += run.Height() / 8;
        run.Bottom -= run.Height() / 5;
        for (float t = 0; t <= 1.0f; t += 0.02f) {
          const TPoint p{TrueRound(seg.Left + t * (seg.Right - seg.Left)),
                         TrueRound(seg.Top + t * (seg.Bottom - seg.Top))};
          EXPECT_FALSE(run.Contains(p)) << atom->LabelText << " run " << run.Left << "," << run.Top << "," << run.Right
                                        << "," << run.Bottom << " holds " << p.X << "," << p.Y;
        }
      }
    }
  }
}

/// Records the filled polygons that a drawing makes.
class TPolygonPort : public TListPort {
 public:
  void Polygon(std::span<const TPoint> points) override { Polygons.emplace_back(points.begin(), points.end()); }
  std::vector<std::vector<TPoint>> Polygons;
};

TEST(BondDrawing, DativeArrowHeadsFitBetweenTheLabels) {
  // An ammine on a metal: both ends carry labels, which leave the arrow little room at a standard length.
  for (const std::uint8_t kind : {kKindArrow, kKindDoubleArrow, kKindDashedDoubleArrow})
    for (const float length : {40.0f, 60.0f, 120.0f}) {
      SCOPED_TRACE(testing::Message() << "kind " << int{kind} << ", length " << length);
      TSketch s;
      TEdAtom* n = s.Atom("N", 100, 100);
      TEdAtom* cu = s.Atom("Cu", 100 + length, 100);
      TEdBond* bond = s.Bond(n, cu);
      bond->SetKind(kind);
      s.Refresh();
      TPolygonPort port;
      bond->ComputeBondLines(port, false, false);
      const TRect& seg = bond->DrawnSegment;
      ASSERT_LT(seg.Left, seg.Right);
      ASSERT_EQ(port.Polygons.size(), kind == kKindArrow ? 1u : 2u);
      // Along the bond, every head lies within the drawn segment, and two heads leave each other alone.
      std::vector<std::pair<std::int32_t, std::int32_t>> spans;
      for (const auto& head : port.Polygons) {
        const auto [low, high] =
            std::minmax_element(head.begin(), head.end(), [](const TPoint& a, const TPoint& b) { return a.X < b.X; });
        EXPECT_GE(low->X, seg.Left);
        EXPECT_LE(high->X, seg.Right);
        spans.emplace_back(low->X, high->X);
      }
      if (spans.size() == 2) {
        std::sort(spans.begin(), spans.end());
        EXPECT_LE(spans[0].second, spans[1].first) << "the two heads overlap";
      }
    }
}

TEST(BondDrawing, BoldBondsMeetWithoutANotch) {
  // The lower edge of a ring in perspective: bold bands in a chain, and a wedge whose wide end meets a band.
  for (const float turn : {60.0f, 30.0f, 90.0f})
    for (const std::uint8_t firstPosition : {kWedgeBand, std::uint8_t{0}}) {
      SCOPED_TRACE(testing::Message() << "turn " << turn << ", first position " << int{firstPosition});
      TSketch s;
      TEdAtom* a = s.Atom("C", 100, 100);
      TEdAtom* b = Branch(s, a, 0, "C");
      TEdAtom* c = Branch(s, b, turn, "C");
      TEdBond* first = FindBondBetween(a, b);
      TEdBond* second = FindBondBetween(b, c);
      for (TEdBond* bond : {first, second}) bond->SetOrder(kOrderWedge);
      first->Position = firstPosition;
      second->Position = kWedgeBand;
      s.Refresh();
      s.Mol->ComputeBondEnds(false);
      TPolygonPort port;
      first->ComputeBondLines(port, false, false);
      second->ComputeBondLines(port, false, false);
      ASSERT_EQ(port.Polygons.size(), 2u);
      // The corners of each shape beside the shared atom, other than the atom itself, are those of the other.
      const auto cornersAt = [&](const std::vector<TPoint>& shape) {
        std::vector<TPoint> corners;
        for (const TPoint& p : shape) {
          const float d = std::hypot(p.X - b->X, p.Y - b->Y);
          if (d > 1.0f && d < 20.0f &&
              std::none_of(corners.begin(), corners.end(), [&](const TPoint& q) { return q == p; }))
            corners.push_back(p);
        }
        return corners;
      };
      const auto own = cornersAt(port.Polygons[0]);
      const auto other = cornersAt(port.Polygons[1]);
      ASSERT_EQ(own.size(), 2u);
      ASSERT_EQ(other.size(), 2u);
      for (const TPoint& p : own)
        EXPECT_TRUE(std::any_of(other.begin(), other.end(),
                                [&](const TPoint& q) { return std::abs(p.X - q.X) <= 1 && std::abs(p.Y - q.Y) <= 1; }))
            << p.X << "," << p.Y;
    }
}

/// Counts the dots a drawing makes.
class TDotCounter : public TListPort {
 public:
  void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Dots; }
  int Dots = 0;
};

TEST(BondDrawing, CumulatedDoubleBondsShareOneDot) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdAtom* c = s.Atom("C", 120, 0);
  s.Bond(a, b, kOrderDouble);
  s.Bond(b, c, kOrderDouble);
  s.Refresh();
  s.Mol->ComputeBondEnds(false);
  TDotCounter port;
  for (TEdBond* bond : s.Mol->Bonds()) bond->ComputeBondLines(port, false, false);
  EXPECT_EQ(port.Dots, 1);
}

/// Keeps the lines and polylines a drawing makes.
class TStrokePort : public TListPort {
 public:
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Strokes.push_back({{x1, y1}, {x2, y2}});
  }
  void Polyline(std::span<const TPoint> points) override { Strokes.emplace_back(points.begin(), points.end()); }
  std::vector<std::vector<TPoint>> Strokes;
};

TEST(BondSides, ATransChainDoubleBondKeepsItsSideWhenItsNeighboursMoveByRounding) {
  // The neighbours mirror each other across the bond's middle; a drawing stored and read back moves them by
  // a few thousandths, which must not put the second line on the other side.
  std::vector<std::uint8_t> sides;
  for (const float nudge : {-0.01f, 0.0f, 0.01f}) {
    TSketch s;
    TEdAtom* b = s.Atom("C", 0, 0);
    TEdAtom* c = s.Atom("C", 60, 0);
    s.Bond(s.Atom("C", -30, 52 + nudge), b);
    TEdBond* bond = s.Bond(b, c, kOrderDouble);
    s.Bond(c, s.Atom("C", 90, -52));
    s.Refresh();
    sides.push_back(bond->Side);
  }
  EXPECT_NE(sides[1], kSideCentred);
  EXPECT_EQ(sides[0], sides[1]);
  EXPECT_EQ(sides[2], sides[1]);
}

TEST(BondDrawing, ADotTakesItsRoomFromBothLinesOfASidePlacedDoubleBond) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 60, 0);
  TEdAtom* c = s.Atom("C", 120, 0);
  TEdBond* first = s.Bond(a, b, kOrderDouble);
  TEdBond* second = s.Bond(b, c, kOrderDouble);
  s.Refresh();
  for (TEdBond* bond : {first, second}) bond->Side = kSide2;
  s.Mol->ComputeBondEnds(false);
  TStrokePort port;
  for (TEdBond* bond : {first, second}) bond->ComputeBondLines(port, false, false);
  ASSERT_FALSE(port.Strokes.empty());
  for (const auto& stroke : port.Strokes)
    for (const TPoint& p : stroke)
      EXPECT_GT(std::hypot(static_cast<float>(p.X) - b->X, static_cast<float>(p.Y) - b->Y), 1.5f)
          << "a line runs into the dot at " << p.X << "," << p.Y;
}

TEST(BondRecord, StoredBondsReadBackAndUnknownKindsBecomeAnyBonds) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("O", 60, 10);
  TEdBond* bond = s.Bond(a, b, kOrderDouble);
  bond->Placement = kSide3;
  bond->CrossingLevel = 4;
  const auto atomAt = [&](std::int32_t index) {
    return index >= 0 && index < s.Mol->Atoms().Count() ? s.Mol->Atoms().At(index) : nullptr;
  };
  TMemStream stream;
  bond->Store(stream);
  stream.SeekTo(0);
  const auto read = TEdBond::Load(stream, s.Mol, atomAt);
  EXPECT_EQ(read->Atom1, a);
  EXPECT_EQ(read->Atom2, b);
  EXPECT_EQ(read->Order, kOrderDouble);
  EXPECT_EQ(read->Placement, kSide3);
  EXPECT_EQ(read->CrossingLevel, 4);

  bond->Kind = 13;
  TMemStream odd;
  bond->Store(odd);
  odd.SeekTo(0);
  const auto repaired = TEdBond::Load(odd, s.Mol, atomAt);
  EXPECT_EQ(repaired->CustomShape, "Any");
  EXPECT_EQ(repaired->Order, kOrderSingle);

  TMemStream dangling;
  bond->Store(dangling);
  dangling.SeekTo(0);
  EXPECT_THROW(TEdBond::Load(dangling, s.Mol, [](std::int32_t) -> TEdAtom* { return nullptr; }), EFail);
}

TEST(BondCrossings, ALaterBondGoesOverAndBondsSharingAnAtomNeverCross) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 0, 0);
  TEdAtom* b = s.Atom("C", 120, 60);
  TEdBond* lower = s.Bond(a, b);
  TEdBond* upper = s.Bond(s.Atom("C", 20, 80), s.Atom("C", 100, -20));
  TEdBond* touching = s.Bond(b, s.Atom("C", 60, 120));
  s.Refresh();
  TListPort port;
  for (TEdBond* bond : s.Mol->Bonds()) bond->ComputeBondLines(port, false, false);
  for (TEdBond* bond : s.Mol->Bonds()) bond->AddPenToOutline();
  for (TEdBond* bond : s.Mol->Bonds()) bond->UpdateCrossings();
  ASSERT_NE(s.Mol->CrossingStyle, nullptr);
  const TIntersection* crossing = s.Mol->CrossingStyle->FindCrossing(lower, upper);
  ASSERT_NE(crossing, nullptr);
  EXPECT_EQ(crossing->First, upper);
  EXPECT_EQ(crossing->Second, lower);
  EXPECT_GE(crossing->Points.size(), 3u);
  // Drawn over a level-0 bond that comes earlier on the page, the new bond settles at 0 and stays upper.
  EXPECT_EQ(lower->CrossingLevel, 0);
  EXPECT_EQ(upper->CrossingLevel, 0);
  EXPECT_EQ(s.Mol->CrossingStyle->FindCrossing(lower, touching), nullptr);
}

/// Draws every bond once, widens the outlines and finds the crossings, as a repaint after an edit does.
void FindCrossings(TSketch& s) {
  s.Refresh();
  TListPort port;
  for (TEdBond* bond : s.Mol->Bonds()) bond->ComputeBondLines(port, false, false);
  for (TEdBond* bond : s.Mol->Bonds()) bond->AddPenToOutline();
  for (TEdBond* bond : s.Mol->Bonds()) bond->UpdateCrossings();
}

struct GapCase {
  const char* name;
  float lowerLength;
  std::vector<float> uppersAt;  ///< where the upper bonds cross the lower one, from its first atom
  bool cornerAtFirstAtom;       ///< another bond meets the lower one at its first atom
  std::size_t stretches;
  std::size_t joins;
};

TEST(BondCrossings, StretchesOfALowerBondShorterThanTheGapBesideThemAreLeftOut) {
  const std::vector<GapCase> cases{
      {"two crossings close together join", 120, {50, 70}, false, 2, 1},
      {"two crossings far apart keep the middle", 120, {30, 90}, false, 3, 0},
      {"a crossing near a free end keeps the end, which reaches its atom", 120, {6}, false, 2, 0},
      {"a crossing near a corner keeps the joint", 120, {6}, true, 2, 0},
      {"a short bond keeps both ends", 24, {10}, false, 2, 0},
  };
  for (const GapCase& c : cases) {
    TSketch s;
    TEdAtom* first = s.Atom("C", 0, 0);
    TEdBond* lower = s.Bond(first, s.Atom("C", c.lowerLength, 0));
    if (c.cornerAtFirstAtom) s.Bond(first, s.Atom("C", -30, 52));
    for (const float x : c.uppersAt) s.Bond(s.Atom("C", x - 10, -40), s.Atom("C", x + 10, 40));
    FindCrossings(s);
    const TIntersectStyle& style = *s.Mol->CrossingStyle;
    ASSERT_EQ(static_cast<std::size_t>(style.Crossings.Count()), c.uppersAt.size()) << c.name;
    const std::vector<TLineSpan> stretches = lower->StretchesBesideGaps(style);
    EXPECT_EQ(stretches.size(), c.stretches) << c.name;
    const float gap = 2.0f * static_cast<float>(GetMolPref().CrossingGap);
    // Between two gaps no stretch is shorter than the gap; the stretches at the ends stay however short.
    for (std::size_t i = 1; i + 1 < stretches.size(); ++i) EXPECT_GE(stretches[i].Length(), gap) << c.name;
    const std::vector<std::vector<TPoint>> joins = lower->GapJoins(style);
    EXPECT_EQ(joins.size(), c.joins) << c.name;
    const TRect outline = lower->OutlineBounds();
    for (const std::vector<TPoint>& join : joins) {
      for (const TPoint& p : join) {
        EXPECT_TRUE(p.X >= outline.Left - 1 && p.X <= outline.Right + 1 && p.Y >= outline.Top - 1 &&
                    p.Y <= outline.Bottom + 1)
            << c.name << ": a join stays on the lower bond";
      }
    }
    // Each upper bond fills its gap and the joins with it, before it is drawn.
    TListPort painted;
    for (const TEdBond* bond : s.Mol->Bonds()) style.DrawCrossingsOfBond(painted, *bond);
    EXPECT_EQ(painted.Count(), c.uppersAt.size() * (1 + c.joins)) << c.name;
  }
}

TEST(BondOutline, ConvexPartsIntersect) {
  const std::vector<TRPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<TRPoint> shifted{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  std::vector<TRPoint> common = IntersectPolygons(square, shifted);
  ASSERT_EQ(common.size(), 4u);
  const std::vector<TRPoint> far{{50, 50}, {60, 50}, {60, 60}};
  EXPECT_TRUE(IntersectPolygons(square, far).empty());
}

}  // namespace
}  // namespace ventrolo::test
