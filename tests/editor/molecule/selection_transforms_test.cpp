// Selecting by rectangle and outline, the parked selection, and the transforms of the selection.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/molecule/mol_selection.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

using SelectionTransforms = StructurePage;

TEST_F(SelectionTransforms, ARectangleSelectsTheAtomsInsideAndTheBondsBetweenThem) {
  auto chain = Chain(4, 100, 300);
  const TRect rect{0, 200, static_cast<std::int32_t>(chain[1]->X) + 2, 400};
  SelectMolInRect(*page, rect, nullptr);
  EXPECT_TRUE(chain[0]->IsSelected());
  EXPECT_TRUE(chain[1]->IsSelected());
  EXPECT_FALSE(chain[2]->IsSelected());
  EXPECT_EQ(CountSelected(*page, TSelectedKind::Bonds), 1);
  EXPECT_EQ(CountSelected(*page, TSelectedKind::Both), 3);

  // A smaller band takes back what it no longer covers.
  SelectMolInRect(*page, {0, 200, static_cast<std::int32_t>(chain[0]->X) + 1, 400}, nullptr);
  EXPECT_FALSE(chain[1]->IsSelected());
  EXPECT_EQ(CountSelected(*page, TSelectedKind::Bonds), 0);
}

TEST_F(SelectionTransforms, AnOutlineSelectsWhatItEncloses) {
  auto chain = Chain(3, 100, 300);
  const TPoint at = RPointToPoint(chain[2]->Position());
  const TOutlineTest outline = [at](TPoint p) { return p == at; };
  SelectMolInRect(*page, {0, 0, 2000, 2000}, &outline);
  EXPECT_FALSE(chain[0]->IsSelected());
  EXPECT_TRUE(chain[2]->IsSelected());
}

TEST_F(SelectionTransforms, AParkedAtomOutsideLosesOnlyItsSelectionBit) {
  auto chain = Chain(2, 100, 300);
  chain[0]->State = kStateParked | kStateSelected;
  chain[1]->IncludeState(kStateSelected);
  SelectMolInRect(*page, {0, 0, 1, 1}, nullptr);
  EXPECT_EQ(chain[0]->State, kStateParked) << "no change mark recorded";
  EXPECT_FALSE(chain[1]->IsSelected());
  EXPECT_NE(chain[1]->State & (kStateSelected << 4), 0) << "the change is marked";
}

TEST_F(SelectionTransforms, SettingTheSelectionAsideAndBringingItBack) {
  auto chain = Chain(2, 100, 300);
  chain[0]->State = kStateSelected;
  SetAsideMolSelection(*page, 1);
  EXPECT_EQ(chain[0]->State, kStateParked);
  EXPECT_FALSE(HasTwoSelectedAtoms(*page));
  SetAsideMolSelection(*page, 2);
  EXPECT_EQ(chain[0]->State, kStateSelected);
}

TEST_F(SelectionTransforms, MirroringScalesNegateDepthAndKeepSizes) {
  auto chain = Chain(2, 100, 300);
  chain[1]->Z = 7;
  SelectAll(*chain[0]->Owner);
  const float x = chain[1]->X;
  ScaleMolSelection(*page, {-1, 1}, {0, 0});
  EXPECT_FLOAT_EQ(chain[1]->X, -x);
  EXPECT_FLOAT_EQ(chain[1]->Z, -7);
  EXPECT_FLOAT_EQ(chain[1]->SizeFactor, 1.0f);
}

TEST_F(SelectionTransforms, RotatingInDepthByAHalfTurnLeavesThatAxisOut) {
  auto chain = Chain(2, 100, 300);
  SelectAll(*chain[0]->Owner);
  const TRPoint before = chain[1]->Position();
  RotateMolSelection3D(*page, {100, 300, 0}, nullptr, 3.14159f, 0);
  EXPECT_EQ(chain[1]->Position(), before);
  RotateMolSelection3D(*page, {100, 300, 0}, nullptr, 1.5707963f, 0);
  EXPECT_NEAR(chain[1]->X, 100, 0.01f);
  EXPECT_NEAR(std::fabs(chain[1]->Z), std::fabs(before.X - 100), 0.01f);
}

TEST_F(SelectionTransforms, RotatingAboutABondKeepsItsAtoms) {
  auto chain = Chain(3, 100, 300);
  SelectAll(*chain[0]->Owner);
  const TEdBond* axis = chain[0]->Owner->Bonds().At(0);
  const TRPoint a = chain[0]->Position();
  RotateMolSelection3D(*page, {}, axis, 3.14159265f, 0);
  EXPECT_EQ(chain[0]->Position(), a);
  EXPECT_GT(std::fabs(chain[2]->Y - 300), 1.0f) << "the far atom turned through the plane";
}

TEST_F(SelectionTransforms, ASelectionLeftOfThePageMovesTwentyUnitsIn) {
  auto chain = Chain(2, 100, 300);
  SelectAll(*chain[0]->Owner);
  TRect area;
  ResetBounds(area);
  EXPECT_FALSE(ShiftSelectionIntoPage(*page, 0, area));
  const TRect bounds = GetMolSelectionRect(*page, true, false);
  BeginMoveSelection(*page);
  MoveMolSelection(*page, static_cast<float>(-5 - bounds.Left), 0);
  EndMoveSelection(*page);
  const float x = chain[0]->X;
  const float y = chain[0]->Y;
  EXPECT_TRUE(ShiftSelectionIntoPage(*page, 0, area));
  EXPECT_NEAR(chain[0]->X - x, 25.0f, 1.0f);
  EXPECT_FLOAT_EQ(chain[0]->Y, y);
}

TEST_F(SelectionTransforms, RotatingTheSelectionTurnsItAboutTheCentre) {
  auto chain = Chain(2, 100, 300);
  SelectAll(*chain[0]->Owner);
  const float length = RPointDist(chain[0]->Position(), chain[1]->Position());
  RotateMolSelection(*page, {100, 300}, 1.5707963f);
  EXPECT_NEAR(chain[0]->X, 100, 0.01f);
  EXPECT_NEAR(RPointDist(chain[0]->Position(), chain[1]->Position()), length, 0.01f);
}

TEST_F(SelectionTransforms, QueriesFindTheFirstSelectedPartsInPageOrder) {
  auto first = Chain(2, 100, 300);
  auto second = Chain(2, 100, 600);
  second[1]->IncludeState(kStateSelected);
  second[0]->Owner->Bonds().At(0)->IncludeState(kStateSelected);
  first[1]->LabelText = "OH";
  EXPECT_EQ(FirstSelectedAtom(*page, kAnyElement), second[1]);
  EXPECT_EQ(FirstSelectedAtom(*page, 7), nullptr);
  EXPECT_EQ(FirstSelectedBond(*page), second[0]->Owner->Bonds().At(0));
  EXPECT_EQ(NextLabelAtom(*page, nullptr, false), first[1]);
  EXPECT_EQ(NextLabelAtom(*page, first[1], false), nullptr);
  EXPECT_EQ(MoleculeCount(*page), 2);
  EXPECT_TRUE(HasSelectedStructure(*page));
  ClearMolStates(*page, kStateSelected);
  EXPECT_FALSE(HasSelectedStructure(*page));
}

TEST_F(SelectionTransforms, ThePageTypicalBondIsTheCommonestLengthAndBondsGoOnTop) {
  EXPECT_EQ(PageTypicalBond(*page), nullptr);
  auto first = Chain(3, 100, 100);
  auto second = Chain(3, 100, 500);
  auto odd = Chain(2, 100, 900);
  odd[1]->X += 200;
  const TEdBond* typical = PageTypicalBond(*page);
  ASSERT_NE(typical, nullptr);
  EXPECT_NE(typical->Owner, odd[0]->Owner);
  SetBondsOnTop({first[0]->Owner}, true);
  EXPECT_EQ(first[0]->Owner->Bonds().At(0)->CrossingLevel, kLevelFront);
  SetBondsOnTop({first[0]->Owner}, false);
  EXPECT_EQ(first[0]->Owner->Bonds().At(1)->CrossingLevel, kLevelBehind);
}

TEST_F(SelectionTransforms, AShadowFollowsItsChangedAtomsWhenTheChangedAreaIsTaken) {
  auto chain = Chain(3, 100, 300);
  TEdMol& mol = *chain[0]->Owner;
  const sys::TGUID id = sys::NewGUID();
  for (TEdAtom* atom : chain) atom->AddLink(id);
  mol.AddInMolObject(std::make_unique<TNewMarkushShadow>(mol, nullptr, id, false, true));
  const auto* shadow = static_cast<const TNewMarkushShadow*>(mol.InMolObjects->At(0));
  const TRect before = shadow->GetBoundsRect();
  ASSERT_LE(before.Left, before.Right);
  ClearChangeMarks(*page);
  ClearMolStates(*page, kStateLayoutDue);
  chain[2]->Y += 400;
  chain[2]->IncludeState(kStateLayoutDue);
  const TRect area = GetMolSelectionRect(*page, false, true);
  const TRect after = shadow->GetBoundsRect();
  EXPECT_GT(after.Bottom, before.Bottom + 300) << "the shading was built again over the moved atom";
  EXPECT_GE(area.Bottom, after.Bottom);
  EXPECT_LE(area.Top, before.Top) << "the old shading is repainted too";
}

}  // namespace
}  // namespace ventrolo::test
