// The crossing style, ring systems and the selection record.
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/objects/kind_registry.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/bond_grid.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/molecule/ring_systems.h"
#include "edmol/molecule/selection_coll.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/in_mol_object.h"
#include "molecule_fixture.h"

namespace ventrolo::test {
namespace {

class CrossingsAndRings : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDrawingKinds(); }
};

TEST_F(CrossingsAndRings, TheCrossingStyleRecordKeepsShowAndGapButNoCrossings) {
  TMemStream stored(std::string("\x00\x00\x01\x05\x00", 5));
  const auto style = TIntersectStyle::LoadStyle(stored);
  ASSERT_TRUE(style);
  const auto& crossings = static_cast<const TIntersectStyle&>(*style);
  EXPECT_TRUE(crossings.ShowCrossings);
  EXPECT_EQ(crossings.Gap, 5);

  TIntersectStyle hidden;
  hidden.ShowCrossings = false;
  hidden.Gap = -3;
  TMemStream stream;
  WriteGraphStyle(stream, &hidden);
  stream.SeekTo(0);
  const auto read = ReadGraphStyle(stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Kind, kStyleIntersect);
  EXPECT_FALSE(static_cast<const TIntersectStyle&>(*read).ShowCrossings);
  EXPECT_EQ(static_cast<const TIntersectStyle&>(*read).Gap, -3);
  EXPECT_EQ(static_cast<const TIntersectStyle&>(*read).Crossings.Count(), 0);
}

TEST_F(CrossingsAndRings, MoleculesOfAPictureShareOneCrossingStyle) {
  TPicture picture(nullptr, 300);
  TEdMol* first = AddChain(picture, 2, 100, 100);
  TEdMol* second = AddChain(picture, 2, 100, 300);
  EXPECT_EQ(first->CrossingStyle, second->CrossingStyle);
  first->CrossingStyle->UpdateCrossings(nullptr);
}

TEST_F(CrossingsAndRings, ACrossingBetweenTwoMoleculesIsCopiedOnceWhicheverGoesFirst) {
  for (const bool reversed : {false, true}) {
    TPicture source(nullptr, 300);
    TEdMol* horizontal = AddChain(source, 2, 100, 200);
    TEdMol* vertical = AddChain(source, 2, 130, 150);
    TIntersectStyle& style = *horizontal->CrossingStyle;
    TEdBond* upper = (reversed ? vertical : horizontal)->Bonds().At(0);
    TEdBond* lower = (reversed ? horizontal : vertical)->Bonds().At(0);
    style.AddCrossing(std::make_unique<TIntersection>(upper, lower, std::vector<TPoint>{{1, 1}, {5, 1}, {5, 5}}));
    TPicture target(nullptr, 300);
    target.AddPicture(source);
    const TEdMol* copy = FirstMol(target);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->CrossingStyle->Crossings.Count(), 1) << reversed;
    const TIntersection* crossing = copy->CrossingStyle->Crossings.At(0);
    EXPECT_EQ(crossing->First->Owner->Owner, &target);
    EXPECT_EQ(crossing->Second->Owner->Owner, &target);
    EXPECT_NE(crossing->First->Owner, crossing->Second->Owner);
  }
}

TEST_F(CrossingsAndRings, FreeingAMoleculeDropsItsCrossings) {
  TPicture picture(nullptr, 300);
  TEdMol* a = AddChain(picture, 2, 100, 200);
  TEdMol* b = AddChain(picture, 2, 130, 150);
  TIntersectStyle* style = a->CrossingStyle;
  style->AddCrossing(std::make_unique<TIntersection>(a->Bonds().At(0), b->Bonds().At(0), std::vector<TPoint>{{1, 1}}));
  picture.FreeObject(b);
  EXPECT_EQ(style->Crossings.Count(), 0);
}

/// Naphthalene: two six-rings sharing a bond, each with its aromatic circle.
TEdMol* Naphthalene(TPicture& picture, TEdBond*& fusion) {
  TEdMol* mol = AddRing(picture, 6, 300, 300);
  TEdAtom* a = mol->Atoms().At(0);
  TEdAtom* b = mol->Atoms().At(1);
  // The second ring is the first mirrored across the bond a-b.
  const float mx = (a->X + b->X) / 2.0f;
  const float my = (a->Y + b->Y) / 2.0f;
  std::vector<TEdAtom*> atoms{b, a};
  for (int i = 2; i < 6; ++i) {
    const TEdAtom* from = mol->Atoms().At(7 - i);
    atoms.push_back(AddEdAtom(picture, a->Element, mol, 2 * mx - from->X, 2 * my - from->Y, 0, 1));
  }
  for (int i = 1; i < 6; ++i) AddEdSingleBond(atoms[i], atoms[(i + 1) % 6], 1);
  fusion = FindBondBetween(a, b);
  auto first = std::make_unique<TAromaRing>(6, 1);
  for (int i = 0; i < 6; ++i) first->Insert(mol->Bonds().At(i));
  auto second = std::make_unique<TAromaRing>(6, 1);
  for (int i = 0; i < 6; ++i) second->Insert(FindBondBetween(atoms[i], atoms[(i + 1) % 6]));
  first->MakeCircle();
  second->MakeCircle();
  mol->AddInMolObject(std::move(first));
  mol->AddInMolObject(std::move(second));
  return mol;
}

TEST_F(CrossingsAndRings, FusedAromaticRingsFormOneSystemThatGoesWithTheFusionBond) {
  TPicture picture(nullptr, 300);
  TEdBond* fusion = nullptr;
  TEdMol* mol = Naphthalene(picture, fusion);
  ASSERT_NE(fusion, nullptr);
  TEdRingSystems systems(*mol);
  ASSERT_EQ(systems.Systems().size(), 1u);
  EXPECT_EQ(systems.Systems()[0].size(), 2u);
  TRect invalid;
  ResetBounds(invalid);
  const TRepaintCollector repaint(invalid);
  RemoveRingSystemsWithBond(*mol, *fusion, nullptr);
  EXPECT_TRUE(!mol->InMolObjects || mol->InMolObjects->IsEmpty());
  EXPECT_FALSE(fusion->InAromaticRing);
  EXPECT_LE(invalid.Left, invalid.Right) << "the area to redraw was collected";
}

TEST_F(CrossingsAndRings, ABondToolThatMakesARingBondMultipleTakesItsAromaticSystemAway) {
  struct TCase {
    TBondTool Tool;
    bool CirclesStay;
  };
  const TCase cases[] = {
      {{{}, kOrderWedge, kKindNone}, true},      {{{}, kOrderWavy, kKindNone}, true},
      {{{}, kOrderDouble, kKindNone}, false},    {{{}, kOrderSingle, kKindNone}, false},
      {{"Any", kOrderSingle, kKindNone}, false},
  };
  for (const TCase& c : cases) {
    TPicture picture(nullptr, 300);
    TEdBond* fusion = nullptr;
    TEdMol* mol = Naphthalene(picture, fusion);
    TEdBond* outer = mol->Bonds().At(2);
    ASSERT_TRUE(outer->InAromaticRing);
    const TRepaintCollector repaint;
    outer->ApplyBondTool(c.Tool, true);
    const int circles = mol->InMolObjects ? mol->InMolObjects->Count() : 0;
    EXPECT_EQ(circles, c.CirclesStay ? 2 : 0) << int(c.Tool.Order) << " " << c.Tool.Shape;
    EXPECT_EQ(outer->InAromaticRing, c.CirclesStay);
    EXPECT_EQ(fusion->InAromaticRing, c.CirclesStay) << "the fused ring goes with its system";
  }
}

TEST_F(CrossingsAndRings, ABondKeepsItsRingFlagWhileAnotherRingHoldsIt) {
  TPicture picture(nullptr, 300);
  TEdBond* fusion = nullptr;
  TEdMol* mol = Naphthalene(picture, fusion);
  TInMolObject::Remove(mol->InMolObjects->At(0));
  EXPECT_TRUE(fusion->InAromaticRing);
  EXPECT_FALSE(mol->Bonds().At(3)->InAromaticRing) << "a bond of the removed ring alone";
}

TEST_F(CrossingsAndRings, AFragmentCopyTakesTheRingsWhoseAtomsItTakes) {
  TPicture picture(nullptr, 300);
  TEdBond* fusion = nullptr;
  TEdMol* mol = Naphthalene(picture, fusion);
  AddChain(picture, 3, 900, 300, mol);
  mol->MarkFragments();
  auto rings = TEdMol::CreateFragment(*mol, 1, &picture, false, false);
  ASSERT_TRUE(rings->InMolObjects);
  EXPECT_EQ(rings->InMolObjects->Count(), 2);
  auto chain = TEdMol::CreateFragment(*mol, 2, &picture, false, false);
  EXPECT_FALSE(chain->InMolObjects && !chain->InMolObjects->IsEmpty());
}

TEST_F(CrossingsAndRings, TheSelectionRecordSkipsWhatIsNoLongerThere) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddChain(picture, 4, 100, 100);
  mol->Atoms().At(1)->IncludeState(kStateSelected);
  mol->Atoms().At(3)->IncludeState(kStateSelected);
  mol->Bonds().At(2)->IncludeState(kStateSelected);
  TSelectionColl record;
  record.Capture(*mol);
  record.Capture(*mol);
  EXPECT_EQ(record.AtomIndexes, (std::vector<std::int32_t>{1, 3, 1, 3})) << "captures append";
  EXPECT_EQ(record.MolIndex, 0);

  TEdMol* shorter = AddChain(picture, 2, 100, 400);
  record.Restore(shorter, true);
  EXPECT_TRUE(shorter->Atoms().At(1)->IsSelected());
  EXPECT_FALSE(shorter->Atoms().At(0)->IsSelected());

  mol->ClearSelectionQuietly();
  record.Restore(nullptr, true);
  EXPECT_TRUE(mol->Atoms().At(3)->IsSelected());
  EXPECT_TRUE(mol->Bonds().At(2)->IsSelected());

  // Another kind of object at the remembered place: nothing happens.
  picture.InsertAt(0, std::make_unique<TRectGraphObject>(kGraphRect, &picture));
  mol->ClearSelectionQuietly();
  record.Restore(nullptr, true);
  EXPECT_FALSE(mol->HasSelection());
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

struct TChainScales {
  float Zigzag;
  float Vertical;
};

/// A zigzag chain and a vertical chain through it, as two molecules, each drawn its scale times the standard
/// size about the place where they cross.
void CrossingChains(TPicture& picture, TChainScales scales) {
  constexpr float kCentreX = 280.0f;
  constexpr float kCentreY = 300.0f;
  // Far enough into the page that the largest drawing stays at positive coordinates.
  constexpr float kShift = 100000.0f;
  AddChain(picture, 6, 100, 300);
  TEdMol* vertical = nullptr;
  TEdAtom* previous = nullptr;
  for (int i = 0; i < 4; ++i) {
    TEdAtom* atom = AddEdAtom(picture, ElementTable().At(kCarbonPosition), vertical, 280, 150.0f + 83.0f * i, 0, 1);
    vertical = atom->Owner;
    if (previous != nullptr) AddEdSingleBond(previous, atom, 1);
    previous = atom;
  }
  for (TGraphObject* object : picture.Objects()) {
    auto* mol = static_cast<TEdMol*>(object);
    const float scale = mol == vertical ? scales.Vertical : scales.Zigzag;
    for (TEdAtom* atom : mol->Atoms()) {
      atom->X = kShift + kCentreX + (atom->X - kCentreX) * scale;
      atom->Y = kShift + kCentreY + (atom->Y - kCentreY) * scale;
    }
  }
}

TEST_F(CrossingsAndRings, TheGridAnswersEveryBondWhoseBoundsMeetTheRectangle) {
  constexpr std::int32_t kMargin = 5;
  for (const TChainScales scales : {TChainScales{1, 1}, TChainScales{1, 400}, TChainScales{400, 1}}) {
    TPicture picture(nullptr, 300);
    CrossingChains(picture, scales);
    std::vector<TEdBond*> bonds;
    for (TGraphObject* object : picture.Objects()) {
      auto* mol = static_cast<TEdMol*>(object);
      mol->RecomputeBondOutlines();
      for (TEdBond* bond : mol->Bonds()) bonds.push_back(bond);
    }
    const TBondGrid grid(picture, kMargin);
    const auto widened = [](const TEdBond* bond) {
      TRect bounds = bond->OutlineBounds();
      InflateRectSigned(bounds, kMargin, kMargin);
      return bounds;
    };
    for (const TEdBond* asked : bonds) {
      const TRect rect = widened(asked);
      std::vector<TBondGrid::TEntry> near = grid.Near(rect);
      for (const TEdBond* other : bonds) {
        const TRect bounds = widened(other);
        const bool meets = bounds.Left <= rect.Right && rect.Left <= bounds.Right && bounds.Top <= rect.Bottom &&
                           rect.Top <= bounds.Bottom;
        const bool found =
            std::any_of(near.begin(), near.end(), [other](const auto& entry) { return entry.Bond == other; });
        EXPECT_TRUE(found || !meets) << scales.Zigzag << "/" << scales.Vertical;
      }
    }
  }
}

TEST_F(CrossingsAndRings, TheGridFindsTheCrossingsThatTheWalkOverThePageFinds) {
  // Drawn large, as after scaling up, each bond spans many standard grid cells; beside standard bonds, the
  // large ones span many cells of the grid.
  for (const TChainScales scales :
       {TChainScales{1, 1}, TChainScales{40, 40}, TChainScales{400, 400}, TChainScales{1, 40}, TChainScales{1, 400}}) {
    const float scale = scales.Vertical;
    TPicture byGrid(nullptr, 300);
    CrossingChains(byGrid, scales);
    for (TGraphObject* object : byGrid.Objects()) static_cast<TEdMol*>(object)->RecomputeBondOutlines();
    TPicture byWalk(nullptr, 300);
    CrossingChains(byWalk, scales);
    for (TGraphObject* object : byWalk.Objects()) {
      auto* mol = static_cast<TEdMol*>(object);
      mol->RecomputeBondOutlines();
      mol->CrossingStyle->UpdateCrossings(mol);
    }
    // The walk settles every bond once more over the whole page, in the same order.
    for (TGraphObject* object : byWalk.Objects()) {
      for (TEdBond* bond : static_cast<TEdMol*>(object)->Bonds()) bond->UpdateCrossings();
    }
    const TIntersectStyle& grid = *FirstMol(byGrid)->CrossingStyle;
    const TIntersectStyle& walk = *FirstMol(byWalk)->CrossingStyle;
    ASSERT_GT(grid.Crossings.Count(), 0) << "the chains cross at scales " << scales.Zigzag << " and " << scale
                                         << " walk " << walk.Crossings.Count();
    ASSERT_EQ(grid.Crossings.Count(), walk.Crossings.Count()) << scale;
    for (int i = 0; i < grid.Crossings.Count(); ++i) {
      EXPECT_EQ(grid.Crossings.At(i)->Points, walk.Crossings.At(i)->Points) << scale;
    }
    // Freeing one molecule takes its crossings and leaves the other's bonds free of any.
    FirstMol(byGrid)->CrossingStyle->UpdateCrossings(FirstMol(byGrid));
    EXPECT_EQ(grid.Crossings.Count(), 0) << scale;
    for (TGraphObject* object : byGrid.Objects())
      EXPECT_FALSE(grid.MayHaveCrossingsOf(*static_cast<TEdMol*>(object))) << scale;
  }
}

}  // namespace
}  // namespace ventrolo::test
