// Delocalisations and Markush shadows: their curves and shading, the charges a delocalised system shows at
// its centre, and their records through save, load and copy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "document/pages/document_page.h"
#include "document/shapes/brackets.h"
#include "document/styles/bond_style.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/drawn/sheet_render.h"
#include "edmol/drawn/sketch.h"
#include "edmol/drawn/text_port.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/crossing_gap.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"
#include "support/reader_fuzz.h"
#include "system/guid.h"

namespace ventrolo::test {
namespace {

/// A delocalisation over the bonds along the atoms (closed: back to the first).
TDelocalization* Delocalize(TEdMol& mol, const std::vector<TEdAtom*>& atoms, bool closed, bool dashed,
                            TEdAtom* centre = nullptr) {
  auto system = std::make_unique<TDelocalization>(static_cast<int>(atoms.size()), 2, closed, dashed);
  const std::size_t bonds = closed ? atoms.size() : atoms.size() - 1;
  for (std::size_t i = 0; i < bonds; ++i) system->Insert(FindBondBetween(atoms[i], atoms[(i + 1) % atoms.size()]));
  system->CentreAtom = centre;
  TDelocalization* held = system.get();
  mol.AddInMolObject(std::move(system));
  held->Recalculate();
  return held;
}

/// Three carbons in a zigzag from (x, y): up to the right, then down.
std::array<TEdAtom*, 3> Zigzag(TSketch& s, float x, float y) {
  TEdAtom* a = s.Atom("C", x, y);
  TEdAtom* b = Branch(s, a, -30, "C");
  return {a, b, Branch(s, b, 30, "C")};
}

TNewMarkushShadow* Shadow(TEdMol& mol, const std::vector<TEdAtom*>& atoms) {
  const sys::TGUID id = sys::NewGUID();
  for (TEdAtom* atom : atoms) atom->AddLink(id);
  auto shadow = std::make_unique<TNewMarkushShadow>(mol, nullptr, id, false, true);
  TNewMarkushShadow* held = shadow.get();
  mol.AddInMolObject(std::move(shadow));
  return held;
}

std::string StoreOf(TPicture& picture) {
  TMemStream stream;
  picture.Store(stream);
  EXPECT_EQ(stream.Status(), 0);
  return stream.ToString();
}

std::unique_ptr<TPicture> LoadOf(const std::string& bytes) {
  TMemStream stream(bytes);
  return TPicture::Load(nullptr, stream);
}

TEdMol* FirstMol(const TPicture& picture) {
  for (TGraphObject* object : picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object)) return mol;
  return nullptr;
}

template <typename T>
std::vector<T*> ObjectsOf(const TEdMol& mol) {
  std::vector<T*> found;
  if (mol.InMolObjects)
    for (TInMolObject* object : *mol.InMolObjects)
      if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
  return found;
}

/// A cyclopentadienide ring with a centre atom, an allyl chain and an isobutyl part under a shadow.
struct TObjectsSketch {
  TSketch s;
  std::vector<TEdAtom*> ring;
  std::vector<TEdAtom*> allyl;
  std::vector<TEdAtom*> shaded;
  TEdAtom* centre = nullptr;

  TObjectsSketch() {
    ring = Ring(s, 150, 150, 5, -90);
    centre = s.Atom("C", 150, 150);
    centre->ChargeHolder = true;
    ring[0]->Charge = -1;
    ring[0]->ChargeGiven = true;
    Delocalize(*s.Mol, ring, true, false, centre)->UpdateCharges(true);
    const auto chain = Zigzag(s, 300, 180);
    allyl.assign(chain.begin(), chain.end());
    allyl[0]->Charge = 1;
    Delocalize(*s.Mol, allyl, false, true);
    TEdAtom* b = Branch(s, ring[1], -30, "C");
    TEdAtom* c = Branch(s, b, 30, "C");
    shaded = {b, c, Branch(s, c, -30, "O")};
    Shadow(*s.Mol, shaded);
  }
};

TEST(Delocalization, ShowsTheSummedChargeAtItsCentre) {
  struct Case {
    std::vector<int> charges;
    int radicalAt;
    int centreCharge;
    bool ringAtomsHide;
  };
  const std::vector<Case> cases = {
      {{1, 0, 1, 0, 0, 0}, -1, 2, true},
      {{1, 0, 1, 0, 0, 0}, 0, 0, false},  // a radical beside another charge: nothing at the centre
      {{5, 0, 6, 0, 0, 0}, -1, 8, true},  // limited to 8
  };
  for (const Case& c : cases) {
    TSketch s;
    std::vector<TEdAtom*> ring = Ring(s, 100, 100, 6, -90);
    TEdAtom* centre = s.Atom("C", 100, 100);
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i]->Charge = static_cast<std::int8_t>(c.charges[i]);
    if (c.radicalAt >= 0) ring[static_cast<std::size_t>(c.radicalAt)]->SetRadical(1);
    TDelocalization* system = Delocalize(*s.Mol, ring, true, false, centre);
    system->UpdateCharges(true);
    EXPECT_EQ(centre->Charge, c.centreCharge);
    EXPECT_EQ(ring[0]->ChargeElsewhere, c.ringAtomsHide);
    EXPECT_FALSE(ring[1]->ChargeElsewhere);

    TDelocalization::RemoveSystem(system, true);
    EXPECT_FALSE(ring[0]->ChargeElsewhere);
    EXPECT_EQ(s.Mol->IndexOfAtom(centre), -1) << "an unbonded centre goes with its system";
    for (TEdBond* bond : s.Mol->Bonds()) EXPECT_FALSE(bond->InDelocalization);
  }
}

TEST(Delocalization, TheCentreFollowsAnAtomWhoseElementChanges) {
  TSketch s;
  std::vector<TEdAtom*> ring = Ring(s, 100, 100, 6, -90);
  TEdAtom* centre = s.Atom("C", 100, 100);
  ring[0]->Charge = 1;
  ring[2]->Charge = 1;
  TDelocalization* system = Delocalize(*s.Mol, ring, true, false, centre);
  system->UpdateCharges(true);
  ASSERT_EQ(centre->Charge, 2);
  ring[0]->SetElement(FindElement("N"));
  EXPECT_EQ(ring[0]->Charge, 0);
  EXPECT_EQ(centre->Charge, 1) << "the centre shows the charges that the ring holds now";
  EXPECT_FALSE(ring[0]->ChargeElsewhere);
  EXPECT_TRUE(ring[2]->ChargeElsewhere);
}

TEST(Delocalization, DrawsACurveOnlyForTwoBondsOrMore) {
  TSketch s;
  const auto [a, b, c] = Zigzag(s, 100, 100);
  TDelocalization* one = Delocalize(*s.Mol, {a, b}, false, false);
  EXPECT_EQ(one->Shape, nullptr);
  EXPECT_GT(one->GetBoundsRect().Left, one->GetBoundsRect().Right);
  TDelocalization* two = Delocalize(*s.Mol, {a, b, c}, false, false);
  ASSERT_NE(two->Shape, nullptr);
  EXPECT_FALSE(two->Shape->Outline().IsClosed());
  // The curve of the allyl lies in its bend, below the middle atom, and no farther than the bond.
  const TRect bounds = two->GetBoundsRect();
  EXPECT_GT(bounds.Bottom, TrueRound(b->Y));
  EXPECT_LT(bounds.Right - bounds.Left, TrueRound(c->X - a->X) + 4);
}

TEST(Delocalization, ARingCurveLiesInsideTheRing) {
  TSketch s;
  std::vector<TEdAtom*> ring = Ring(s, 200, 200, 6, -90);
  TDelocalization* system = Delocalize(*s.Mol, ring, true, false);
  ASSERT_NE(system->Shape, nullptr);
  EXPECT_TRUE(system->Shape->Outline().IsClosed());
  const TRect bounds = system->GetBoundsRect();
  EXPECT_GT(bounds.Left, TrueRound(200 - kBond));
  EXPECT_LT(bounds.Right, TrueRound(200 + kBond));
}

TEST(MarkushShadow, ShadesItsAtomsAndFollowsThem) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, 0, "C");
  TEdAtom* c = Branch(s, b, 0, "N");
  s.Refresh();
  TNewMarkushShadow* shadow = Shadow(*s.Mol, {b, c});
  ASSERT_NE(shadow->Group, nullptr);
  ASSERT_EQ(shadow->Atoms->Count(), 2);
  // Two ellipses and the band between them.
  EXPECT_EQ(shadow->Group->Members.Count(), 3);
  EXPECT_EQ(shadow->Brush()->Color, GetMolPref().MarkushDrawRecords[0].Color);
  const TRect before = shadow->GetBoundsRect();
  EXPECT_GT(before.Left, TrueRound(a->X));
  ASSERT_TRUE(TNewMarkushShadow::BrushAt(*s.Mol, {TrueRound(b->X), TrueRound(b->Y)}).has_value());
  EXPECT_FALSE(TNewMarkushShadow::BrushAt(*s.Mol, {TrueRound(a->X), TrueRound(a->Y)}).has_value());

  shadow->Visible = false;
  EXPECT_FALSE(TNewMarkushShadow::BrushAt(*s.Mol, {TrueRound(b->X), TrueRound(b->Y)}).has_value());
  EXPECT_EQ(shadow->GetBoundsRect(), before) << "a hidden shadow keeps its group";

  s.Mol->Move(10, 20);
  const TRect moved = shadow->GetBoundsRect();
  EXPECT_EQ(moved.Left, before.Left + 10);
  EXPECT_EQ(moved.Top, before.Top + 20);

  bool empty = false;
  shadow->RemoveAtom(*c, empty);
  EXPECT_FALSE(empty);
  EXPECT_FALSE(c->HasLink(shadow->LinkID));
  shadow->RemoveAtom(*b, empty);
  EXPECT_TRUE(empty);
}

TEST(MarkushShadow, FillsTheGapWhereAnotherMoleculesBondCrossesItsOwn) {
  TSketch s;
  TEdAtom* top = s.Atom("C", 200, 170);
  TEdAtom* bottom = Branch(s, top, 90, "C");
  s.Refresh();
  TNewMarkushShadow* shadow = Shadow(*s.Mol, {top, bottom});
  ASSERT_TRUE(shadow->Brush().has_value());
  TEdMol* shaded = s.Mol;
  TEdAtom* left = AddEdAtom(s.Picture, CarbonElement(), nullptr, 170, 200, 0.0f, 1.0f);
  TEdAtom* right = AddEdAtom(s.Picture, CarbonElement(), left->Owner, 230, 200, 0.0f, 1.0f);
  ASSERT_NE(left->Owner, shaded);
  TEdBond* upper = AddEdSingleBond(left, right, 1.0f);
  const TIntersection crossing(upper, FindBondBetween(top, bottom), {{196, 196}, {204, 196}, {204, 204}, {196, 204}});
  TTextPort port;
  SetCrossingGapBrush(crossing, port);
  EXPECT_EQ(port.Brush().Info().Color, shadow->Brush()->Color) << "the lower bond's shadow lies under the gap";
  shaded->Hidden = true;
  SetCrossingGapBrush(crossing, port);
  EXPECT_EQ(port.Brush().Info().Color, kDefaultPageColor) << "a hidden molecule shows no shadow";
  shaded->Hidden = false;
  shaded->HideSelected = true;
  SetCrossingGapBrush(crossing, port);
  EXPECT_EQ(port.Brush().Info().Color, kDefaultPageColor);
}

TEST(InMolObjects, SurviveSaveLoadAndCopyToTheSameBytes) {
  TObjectsSketch sketch;
  sketch.s.Refresh();
  const std::string bytes = StoreOf(sketch.s.Picture);
  std::unique_ptr<TPicture> loaded = LoadOf(bytes);
  ASSERT_NE(loaded, nullptr);
  TEdMol* mol = FirstMol(*loaded);
  ASSERT_NE(mol, nullptr);
  const auto systems = ObjectsOf<TDelocalization>(*mol);
  ASSERT_EQ(systems.size(), 2u);
  EXPECT_TRUE(systems[0]->Closed);
  EXPECT_TRUE(systems[1]->Dashed);
  ASSERT_NE(systems[0]->CentreAtom, nullptr);
  EXPECT_EQ(mol->IndexOfAtom(systems[0]->CentreAtom), sketch.s.Mol->IndexOfAtom(sketch.centre));
  EXPECT_EQ(systems[0]->CentreAtom->Charge, -1);
  const auto shadows = ObjectsOf<TNewMarkushShadow>(*mol);
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0]->Atoms->Count(), 3);
  EXPECT_EQ(StoreOf(*loaded), bytes);

  TPicture copied(nullptr, 300);
  ASSERT_NE(CopyEdMolToPicture(*mol, copied), nullptr);
  EXPECT_EQ(StoreOf(copied), bytes);
}

/// The molecule record of the picture's bytes, as the reader meets it, for edits of single fields.
std::size_t FindBytes(const std::string& haystack, const std::string& needle) {
  const std::size_t at = haystack.find(needle);
  EXPECT_NE(at, std::string::npos);
  return at;
}

TEST(InMolObjects, ABadIndexCostsOnlyItsRecord) {
  TSketch s;
  const auto [a, b, c] = Zigzag(s, 100, 100);
  Delocalize(*s.Mol, {a, b, c}, false, false);
  TNewMarkushShadow* shadow = Shadow(*s.Mol, {b, c});
  const sys::TGUID id = shadow->LinkID;
  s.Refresh();
  std::string bytes = StoreOf(s.Picture);
  // The delocalisation's two bond indexes (0, 1) become (0, 9); the shadow's atom indexes (1, 2) become (1, 7).
  const std::string bondIndexes("\x02\x00\x00\x00\x01\x00", 6);
  bytes.replace(FindBytes(bytes, bondIndexes), 6, std::string("\x02\x00\x00\x00\x09\x00", 6));
  const std::array<std::uint8_t, 16> raw = id.ToBytes();
  const std::size_t afterId = FindBytes(bytes, std::string(raw.begin(), raw.end()) + '\x01');
  const std::string atomIndexes("\x02\x00\x01\x00\x02\x00", 6);
  bytes.replace(bytes.find(atomIndexes, afterId), 6, std::string("\x02\x00\x01\x00\x07\x00", 6));

  std::unique_ptr<TPicture> loaded = LoadOf(bytes);
  ASSERT_NE(loaded, nullptr);
  TEdMol* mol = FirstMol(*loaded);
  ASSERT_NE(mol, nullptr);
  EXPECT_EQ(mol->Atoms().Count(), 3);
  EXPECT_TRUE(ObjectsOf<TDelocalization>(*mol).empty());
  for (TEdBond* bond : mol->Bonds()) EXPECT_FALSE(bond->InDelocalization);
  const auto shadows = ObjectsOf<TNewMarkushShadow>(*mol);
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0]->Atoms->Count(), 1);
}

TEST(InMolObjects, DamagedRecordsNeverCrash) {
  TObjectsSketch sketch;
  sketch.s.Refresh();
  const std::string bytes = StoreOf(sketch.s.Picture);
  FuzzStreamReader(bytes, [](TBaseStream& stream) {
    std::unique_ptr<TPicture> picture = TPicture::Load(nullptr, stream);
    if (picture == nullptr) return;
    // What was read can be stored and painted from.
    TMemStream again;
    picture->Store(again);
  });
}

TEST(InMolObjectsSheet, DrawsDelocalisationsShadowsAndBrackets) {
  TSketch s;
  // The allyl cation with its dashed curve, a benzene drawn with a delocalised ring, a carboxylate.
  const auto [a, b, c] = Zigzag(s, 80, 200);
  a->Charge = 1;
  a->ChargeGiven = true;
  Delocalize(*s.Mol, {a, b, c}, false, true);
  std::vector<TEdAtom*> ring = Ring(s, 330, 180, 6, -90);
  Delocalize(*s.Mol, ring, true, false);
  TEdAtom* cc = Branch(s, ring[0], -90, "C");
  TEdAtom* o1 = Branch(s, cc, -150, "O");
  TEdAtom* o2 = Branch(s, cc, -30, "O");
  o2->Charge = -1;
  o2->ChargeGiven = true;
  Delocalize(*s.Mol, {o1, cc, o2}, false, true);
  // A Markush part: the ethyl ester under a shadow.
  TEdAtom* n = Branch(s, ring[2], 30, "N");
  TEdAtom* e1 = Branch(s, n, -30, "C");
  TEdAtom* e2 = Branch(s, e1, 30, "C");
  s.Refresh();
  Shadow(*s.Mol, {n, e1, e2});
  // A polymer: the repeat unit of polystyrene-like chain between two brackets.
  TEdAtom* p0 = s.Atom("C", 560, 200);
  TEdAtom* p1 = Branch(s, p0, -30, "C");
  TEdAtom* p2 = Branch(s, p1, 30, "C");
  TEdAtom* p3 = Branch(s, p2, -30, "C");
  (void)p3;
  s.Refresh();
  const TPenStyle pen(DefaultPenInfo());
  const TBrushStyle brush(DefaultBrushInfo());
  const sys::TGUID unit = sys::NewGUID();
  for (TEdAtom* atom : {p1, p2}) atom->AddLink(unit);
  // A bracket opens away from its spine's turn: the left one is drawn upwards, the right one downwards.
  for (const bool left : {true, false}) {
    const float x = left ? (p0->X + p1->X) / 2 : (p2->X + p3->X) / 2;
    auto bracket = std::make_unique<TDrawOneBracket>(kBracketSquareOne, &s.Picture, &pen, &brush, true, unit);
    bracket->SetFromTwoPoints({x, left ? 225.0f : 145.0f}, {x, left ? 145.0f : 225.0f});
    if (!left) bracket->SetLowerLabel("n");
    s.Picture.Insert(std::move(bracket));
  }
  CheckSheet(s, 760, 320, "delocalisations_shadows.png");
}

TEST(Delocalization, AnEndGapOfZeroTurnsTheEndAQuarter) {
  TSketch s;
  const auto [a, b, c] = Zigzag(s, 100, 100);
  s.Refresh();
  TBondStyle style(s.Mol->Bonds().At(0)->Style());
  style.Dims[1] = 0;
  for (TEdBond* bond : s.Mol->Bonds()) bond->SetBondStyle(&style);
  TDelocalization* system = Delocalize(*s.Mol, {a, b, c}, false, false);
  ASSERT_NE(system->Shape, nullptr);
  const TRect bounds = system->GetBoundsRect();
  EXPECT_LE(bounds.Left, bounds.Right);
  EXPECT_LT(bounds.Right - bounds.Left, 4 * TrueRound(kBond)) << "the ends stay beside their atoms";
}

TEST(InMolObjects, FreeingABondOrAnAtomLeavesNoObjectNamingIt) {
  TSketch s;
  const auto [a, b, c] = Zigzag(s, 100, 100);
  TEdAtom* d = Branch(s, c, -30, "N");
  s.Refresh();
  Delocalize(*s.Mol, {a, b, c}, false, false);
  TNewMarkushShadow* shadow = Shadow(*s.Mol, {c, d});
  ASSERT_EQ(ObjectsOf<TDelocalization>(*s.Mol).size(), 1u);
  s.Mol->Bonds().Free(FindBondBetween(a, b));
  EXPECT_TRUE(ObjectsOf<TDelocalization>(*s.Mol).empty());
  EXPECT_FALSE(FindBondBetween(b, c)->InDelocalization);
  s.Mol->Bonds().Free(FindBondBetween(c, d));
  s.Mol->Atoms().Free(d);
  ASSERT_EQ(s.Mol->FindMarkushShadow(shadow->LinkID), shadow);
  EXPECT_EQ(shadow->Atoms->Count(), 1);
  s.Mol->Bonds().Free(FindBondBetween(b, c));
  s.Mol->Atoms().Free(c);
  EXPECT_TRUE(ObjectsOf<TNewMarkushShadow>(*s.Mol).empty()) << "a shadow left without atoms goes";
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

/// Keeps the points of the curves painted through it.
class TCurvePort : public TGraphPort {
 public:
  void Polyline(std::span<const TPoint> points) override {
    Rounded.emplace_back();
    for (const TPoint& p : points) Rounded.back().push_back({static_cast<float>(p.X), static_cast<float>(p.Y)});
  }
  void PolylineFine(std::span<const TRPoint> points) override { Fine.emplace_back(points.begin(), points.end()); }
  std::vector<std::vector<TRPoint>> Fine;
  std::vector<std::vector<TRPoint>> Rounded;
};

TEST(AromaticRing, ANegativeRingChargeIsAMinusBarAtTheCentre) {
  TSketch s;
  Ring(s, 300, 300, 5, -90);
  s.Refresh();
  auto ring = std::make_unique<TAromaRing>(5, 1);
  for (TEdBond* bond : s.Mol->Bonds()) ring->Insert(bond);
  ring->MakeCircle();
  ring->Charge = -2;
  TTextPort port;
  ring->Paint(port);
  EXPECT_EQ(port.Texts, std::vector<std::string>{"2"}) << "the digit as text, the sign as a bar";
  ASSERT_EQ(port.Bars.size(), 1U);
  const TRect& bar = port.Bars[0];
  EXPECT_GT(bar.Width(), 3 * bar.Height());
  EXPECT_NEAR((bar.Top + bar.Bottom) / 2.0, 300.0, 6.0) << "on the axis of the centred text";
  EXPECT_GT(bar.Left, 300) << "behind the 2, which straddles the centre";
}

TEST(Delocalization, ARingCurveIsPaintedSmoothBetweenWholeUnits) {
  TSketch s;
  std::vector<TEdAtom*> ring = Ring(s, 200, 200, 6, -90);
  s.Refresh();
  TDelocalization* system = Delocalize(*s.Mol, ring, true, false);
  TCurvePort port;
  system->Paint(port);
  ASSERT_EQ(port.Fine.size(), 1U);
  const std::vector<TRPoint>& curve = port.Fine[0];
  ASSERT_GT(curve.size(), 48U);
  EXPECT_EQ(curve.front().X, curve.back().X) << "closed";
  // The points run round the centre at one distance, within a fraction of a unit of their neighbours' mean:
  // no step from one whole unit to the next.
  int fractional = 0;
  for (std::size_t i = 1; i + 1 < curve.size(); ++i) {
    const float mx = (curve[i - 1].X + curve[i + 1].X) / 2;
    const float my = (curve[i - 1].Y + curve[i + 1].Y) / 2;
    EXPECT_LT(std::hypot(curve[i].X - mx, curve[i].Y - my), 0.5f) << i;
    if (curve[i].X != std::round(curve[i].X)) ++fractional;
  }
  EXPECT_GT(fractional, 0);
}

TEST(Delocalization, TheCurveOfACationKeepsClearOfItsLabel) {
  TSketch s;
  const auto [a, b, c] = Zigzag(s, 80, 200);
  a->Charge = 1;
  a->ChargeGiven = true;
  s.Refresh();
  ASSERT_FALSE(a->LabelEmpty) << "a charged end carbon is labelled";
  TDelocalization* system = Delocalize(*s.Mol, {a, b, c}, false, true);
  TCurvePort port;
  system->Paint(port);
  ASSERT_EQ(port.Rounded.size(), 1U);
  // Clear by a few units of every drawn piece: the symbol, its hydrogens and the charge.
  constexpr std::int32_t kClearance = 2;
  for (const TRPoint& p : port.Rounded[0])
    for (TRect piece : a->Pieces) {
      if (piece.IsEmpty()) continue;
      InflateRectSigned(piece, kClearance, kClearance);
      EXPECT_FALSE(piece.Contains({TrueRound(p.X), TrueRound(p.Y)})) << p.X << " " << p.Y;
    }
}

}  // namespace
}  // namespace ventrolo::test
