// Operations on every molecule of a page: splitting into fragments, mirroring and turning the selection,
// finding aromatic rings, numbering selected atoms and hits under the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge_fixture.h"
#include "chem/elements/element_table.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/bridge/total_selection.h"
#include "edmol/clean/fragment_clean.h"
#include "edmol/clean/fragment_cleaner.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo::test {
namespace {

constexpr float kBond = 83.0f;

class PictureMolecules : public ::testing::Test {
 protected:
  void SetUp() override { RegisterElementsAndDrawingKinds(); }

  TEdAtom* Carbon(float x, float y) {
    TEdAtom* atom = AddEdAtom(picture, ElementTable().At(kCarbonPosition), mol, x, y, 0, 1);
    mol = atom->Owner;
    return atom;
  }
  /// A Kekulé benzene about the point.
  std::vector<TEdAtom*> Benzene(float cx, float cy, float bond = kBond) {
    std::vector<TEdAtom*> ring;
    for (int i = 0; i < 6; ++i) {
      const float angle = static_cast<float>(i) * 3.14159265f / 3;
      ring.push_back(Carbon(cx + bond * std::cos(angle), cy + bond * std::sin(angle)));
    }
    for (int i = 0; i < 6; ++i) AddEdBond(ring[i], ring[(i + 1) % 6], i % 2 == 0 ? kOrderDouble : kOrderSingle, 1);
    return ring;
  }

  TPicture picture{nullptr, 300};
  TEdMol* mol = nullptr;
};

TEST_F(PictureMolecules, AMoleculeOfThreeFragmentsBecomesThreeMolecules) {
  AddEdSingleBond(Carbon(0, 0), Carbon(kBond, 0), 1);
  AddEdSingleBond(Carbon(0, 300), Carbon(kBond, 300), 1);
  Carbon(0, 600);
  EXPECT_EQ(SplitMoleculesIntoFragments(picture), 1);
  EXPECT_EQ(CountPictureMolecules(picture, false), 3);
  EXPECT_EQ(SplitMoleculesIntoFragments(picture), 0);
}

TEST_F(PictureMolecules, MirroringTwiceRestoresAndSwapsStereoOnce) {
  TEdAtom* a = Carbon(100, 100);
  TEdAtom* b = Carbon(100 + kBond, 140);
  TEdBond* wedge = AddEdBond(a, b, kOrderWedge, 1);
  mol->IncludeStateInAll(kStateSelected);
  ASSERT_TRUE(TransformSelection(picture, kMirrorLeftRight, nullptr, {.swapStereo = true}));
  EXPECT_NEAR(a->X, 100 + kBond, 0.01);
  EXPECT_EQ(wedge->Order, kOrderHash);
  ASSERT_TRUE(TransformSelection(picture, kMirrorLeftRight, nullptr, {}));
  EXPECT_NEAR(a->X, 100, 0.01);
  EXPECT_NEAR(b->Y, 140, 0.01);
  EXPECT_EQ(wedge->Order, kOrderHash);
}

TEST_F(PictureMolecules, TurningNeedsABondAndPutsItOnTheAxis) {
  TEdAtom* a = Carbon(100, 100);
  TEdAtom* b = Carbon(160, 160);
  TEdBond* bond = AddEdSingleBond(a, b, 1);
  EXPECT_FALSE(TransformSelection(picture, kTurnBondToXAxis, nullptr));
  ASSERT_TRUE(TransformSelection(picture, kTurnBondToXAxis, bond));
  EXPECT_NEAR(a->Y, b->Y, 0.01);
}

TEST_F(PictureMolecules, AKekuleBenzeneGetsOneAromaticRing) {
  Benzene(400, 400);
  EXPECT_TRUE(DetectAromaticRings(picture));
  ASSERT_TRUE(mol->InMolObjects);
  ASSERT_EQ(mol->InMolObjects->Count(), 1);
  EXPECT_NE(dynamic_cast<const TAromaRing*>(mol->InMolObjects->At(0)), nullptr);
  EXPECT_EQ(mol->InMolObjects->At(0)->Count(), 6);
}

TEST_F(PictureMolecules, TheAromaticCircleFollowsItsRingThroughAClean) {
  /// A clean-up that squeezes the ring to half its width.
  struct TSqueeze : TFragmentCleaner {
    bool CleanFragment(TEdMol& fragment, const TCleanSwitches&) override {
      for (TEdAtom* atom : fragment.Atoms()) atom->X = 1000 + (atom->X - 1000) / 2;
      return true;
    }
  };
  SetFragmentCleaner(std::make_unique<TSqueeze>());
  Benzene(1000, 1000);
  ASSERT_TRUE(DetectAromaticRings(picture));
  CleanMolecule(*mol);
  SetFragmentCleaner(nullptr);
  const auto* ring = dynamic_cast<const TAromaRing*>(mol->InMolObjects->At(0));
  ASSERT_NE(ring, nullptr);
  ASSERT_TRUE(ring->Circle);
  const std::optional<TRingCircle> fitted = CalcRingCircle(ring->RingPolygon());
  ASSERT_TRUE(fitted);
  EXPECT_NEAR(ring->Circle->Centre.X, fitted->Centre.X, 0.5f);
  EXPECT_NEAR(ring->Circle->Centre.Y, fitted->Centre.Y, 0.5f);
  EXPECT_NEAR(ring->Circle->Rect.Width(), fitted->Rect.Width(), 0.5f) << "the circle is fitted to the cleaned ring";
  EXPECT_NEAR(ring->Circle->Rect.Height(), fitted->Rect.Height(), 0.5f);
}

TEST_F(PictureMolecules, SelectedAtomsAreNumberedAfterTheLargestShownNumber) {
  TEdAtom* a = Carbon(0, 0);
  TEdAtom* b = Carbon(kBond, 0);
  TEdAtom* c = Carbon(2 * kBond, 0);
  a->SetNumberText(std::string("4"));
  b->IncludeState(kStateSelected);
  c->IncludeState(kStateSelected);
  NumberSelectedAtoms(picture);
  EXPECT_EQ(b->NumberText.value_or(""), "5");
  EXPECT_EQ(c->NumberText.value_or(""), "6");
}

TEST_F(PictureMolecules, NumbersRunOnAcrossTheMoleculesOfThePage) {
  TEdAtom* first = Carbon(0, 0);
  first->SetNumberText(std::string("2"));
  first->IncludeState(kStateSelected);
  mol = nullptr;
  TEdAtom* second = Carbon(0, 300);
  second->IncludeState(kStateSelected);
  ASSERT_EQ(CountPictureMolecules(picture, false), 2);
  NumberSelectedAtoms(picture);
  EXPECT_EQ(first->NumberText.value_or(""), "3");
  EXPECT_EQ(second->NumberText.value_or(""), "4");
}

TEST_F(PictureMolecules, ScalingTakesTheTypicalSelectedBondNotTheFirst) {
  const float standard = static_cast<float>(GetMolPref().StandardBondLength);
  constexpr float kStretched = 3 * kBond;
  TEdAtom* a = Carbon(0, 0);
  TEdAtom* b = Carbon(kStretched, 0);
  TEdAtom* c = Carbon(kStretched + kBond, 0);
  TEdAtom* d = Carbon(kStretched + 2 * kBond, 0);
  AddEdSingleBond(a, b, 1);
  TEdBond* usual = AddEdSingleBond(b, c, 1);
  AddEdSingleBond(c, d, 1);
  EXPECT_FALSE(ScaleSelectionToStandardBond(picture)) << "nothing selected";
  mol->IncludeStateInAll(kStateSelected);
  ASSERT_TRUE(ScaleSelectionToStandardBond(picture));
  EXPECT_NEAR(usual->GetLength3D(), standard, 0.01);
}

TEST_F(PictureMolecules, MonomersTurnAndMirrorWithTheirAtoms) {
  TEdAtom* a = Carbon(100, 100);
  TEdAtom* b = Carbon(160, 160);
  TEdBond* bond = AddEdSingleBond(a, b, 1);
  auto made = std::make_unique<TMonomer>(3, &picture);
  made->Label = "n";
  for (TEdAtom* atom : {a, b}) made->Atoms.Insert(atom);
  TMonomer* monomer = made.get();
  picture.LinkedObjects().Insert(std::move(made));
  monomer->RebuildBrackets();
  ASSERT_NE(monomer->Brackets, nullptr);
  mol->IncludeStateInAll(kStateSelected);

  ASSERT_TRUE(TransformSelection(picture, kTurnBondToXAxis, bond));
  const float turned = monomer->Angle;
  // The bond stood at 45 degrees and now lies on the axis: the brackets took that turn.
  EXPECT_NEAR(std::fabs(std::sin(turned)), std::sqrt(0.5f), 1e-3);
  ASSERT_TRUE(TransformSelection(picture, kMirrorLeftRight, nullptr));
  EXPECT_NEAR(monomer->Angle, -turned, 1e-5);
  // The brackets still stand around the atoms.
  const TRRect around = monomer->Brackets->GetBounds();
  for (const TEdAtom* atom : {a, b}) {
    EXPECT_GT(atom->X, around.Left);
    EXPECT_LT(atom->X, around.Right);
  }
}

TEST_F(PictureMolecules, ABondHitNeverGivesAnAtom) {
  TEdAtom* a = Carbon(100, 100);
  TEdAtom* b = Carbon(100 + kBond, 100);
  AddEdSingleBond(a, b, 1);
  mol->RecalcGeometry();
  const THit bondHit = FindAtomOrBondAt(picture, {140, 100}, THitMode::Bonds, 5);
  EXPECT_EQ(bondHit.kind, THitKind::Bond);
  EXPECT_EQ(bondHit.atom, nullptr);
  EXPECT_EQ(FindAtomOrBondAt(picture, {140, 400}, THitMode::AtomsAndBonds, 5).kind, THitKind::Nothing);
  EXPECT_TRUE(IsGenericSymbolText("A~", 'A'));
  EXPECT_FALSE(IsGenericSymbolText("A-", 'A'));
}

TEST_F(PictureMolecules, SplittingKeepsTheMonomersOnTheNewMolecules) {
  TEdAtom* a = Carbon(0, 0);
  TEdAtom* b = Carbon(kBond, 0);
  AddEdSingleBond(a, b, 1);
  TEdAtom* c = Carbon(0, 300);
  Carbon(kBond, 300);
  auto made = std::make_unique<TMonomer>(7, &picture);
  made->Label = "n";
  for (TEdAtom* atom : {a, b, c}) made->Atoms.Insert(atom);
  picture.LinkedObjects().Insert(std::move(made));

  EXPECT_EQ(SplitMoleculesIntoFragments(picture), 1);
  ASSERT_EQ(CountPictureMolecules(picture, false), 3);
  const TMonomer* monomer = FindMonomer(picture, 7);
  ASSERT_NE(monomer, nullptr);
  EXPECT_EQ(monomer->Label, "n");
  ASSERT_EQ(monomer->Atoms.Count(), 3);
  std::int32_t index = 0;
  int holders = 0;
  while (const TEdMol* part = NextEdMol(picture, index, false)) {
    if (monomer->HoldsAtomOf(*part)) ++holders;
    for (const TEdAtom* atom : part->Atoms()) EXPECT_EQ(atom->Mark(2), 0);
  }
  EXPECT_EQ(holders, 2);
  for (const TEdAtom* atom : monomer->Atoms) EXPECT_EQ(atom->Owner->Owner, &picture);
}

TEST_F(PictureMolecules, FragmentBoundsComeOnePairPerFragment) {
  AddEdSingleBond(Carbon(0, 0), Carbon(kBond, 0), 1);
  Carbon(0, 600);
  const TFragmentBounds found = CollectFragmentBounds(picture);
  ASSERT_EQ(found.bounds.size(), 2u);
  ASSERT_EQ(found.pointBounds.size(), 2u);
  EXPECT_EQ(found.pointBounds[0].Left, 0);
  EXPECT_EQ(found.pointBounds[0].Right, static_cast<std::int32_t>(kBond));
  EXPECT_EQ(found.pointBounds[1].Top, 600);
  EXPECT_LT(found.bounds[0].Bottom, found.bounds[1].Top);
  for (const TEdAtom* atom : mol->Atoms()) EXPECT_EQ(atom->Mark(kMarkFragment), 0);
}

TEST_F(PictureMolecules, TheSelectionSnapshotPutsBackEveryMoleculesSelection) {
  TEdAtom* a = Carbon(0, 0);
  TEdAtom* b = Carbon(kBond, 0);
  TEdBond* bond = AddEdSingleBond(a, b, 1);
  TEdMol* first = mol;
  mol = nullptr;
  TEdAtom* c = Carbon(0, 600);
  ASSERT_NE(mol, first);
  b->IncludeState(kStateSelected);
  bond->IncludeState(kStateSelected);
  c->IncludeState(kStateSelected);

  TTotalSelectionColl saved(picture);
  saved.Save();
  ASSERT_EQ(saved.Count(), 2);
  TTotalSelectionColl copy(picture);
  copy.Assign(saved);
  ExcludeStateInPicture(picture, kStateSelected, nullptr);
  a->IncludeState(kStateSelected);

  copy.Restore(true);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  EXPECT_TRUE(bond->IsSelected());
  EXPECT_TRUE(c->IsSelected());

  ExcludeStateInPicture(picture, kStateSelected, nullptr);
  a->IncludeState(kStateSelected);
  saved.Restore(false);
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
}

}  // namespace
}  // namespace ventrolo::test
