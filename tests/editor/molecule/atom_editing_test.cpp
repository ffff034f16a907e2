// Clicks of atom tools on atoms, where bonds grow, and a ring dropped onto a ring bond.
#include <gtest/gtest.h>

#include <cmath>

#include "chem/elements/element_table.h"
#include "editor/molecule/fuse_atoms.h"
#include "editor/molecule/mol_editing.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/tool_ids.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

class AtomEditing : public StructurePage {
 protected:
  ~AtomEditing() override { EditorState().CurrentElement = nullptr; }

  /// A lone atom of its own molecule at the point, its label a square about it.
  TEdAtom* AtomWithLabel(float x, float y) {
    TEdAtom* atom = Chain(1, x, y)[0];
    const auto ix = static_cast<std::int32_t>(x);
    const auto iy = static_cast<std::int32_t>(y);
    atom->LabelRect = {ix - 10, iy - 10, ix + 10, iy + 10};
    return atom;
  }
};

TEST_F(AtomEditing, ALoneAtomGrowsToTheRightByTheDefaultLength) {
  auto atoms = Chain(1, 100, 300);
  TAtomPosition at;
  ASSERT_TRUE(NewAtomPosition(*atoms[0], false, {}, at));
  EXPECT_FLOAT_EQ(at.Y, 300);
  EXPECT_FLOAT_EQ(at.X, 100 + static_cast<float>(DefaultBondLength(1.0f)));
}

TEST_F(AtomEditing, ChainsZigzagUnlessStraightOrChainTool) {
  auto chain = Chain(3, 100, 300);
  TEdAtom* end = chain[2];
  const TEdAtom* before = chain[0];
  const TEdAtom* neighbour = chain[1];
  TAtomPosition at;
  ASSERT_TRUE(NewAtomPosition(*end, false, {}, at));
  EXPECT_TRUE(PointsOnOppositeSides(at.X, at.Y, before->X, before->Y, neighbour->X, neighbour->Y, end->X, end->Y));
  const float length = static_cast<float>(DefaultBondLength(1.0f));
  EXPECT_NEAR(std::hypot(at.X - end->X, at.Y - end->Y), length, 0.01f);

  TAtomPosition straight;
  ASSERT_TRUE(NewAtomPosition(*end, false, {.Straight = true}, straight));
  const float cross = (end->X - neighbour->X) * (straight.Y - end->Y) - (end->Y - neighbour->Y) * (straight.X - end->X);
  EXPECT_NEAR(cross, 0.0f, 1.0f) << "continues the line";

  TAtomPosition chainTool;
  ASSERT_TRUE(NewAtomPosition(*end, false, {.Tool = {.GrowsChains = true}}, chainTool));
  TAtomPosition plain;
  NewAtomPosition(*end, false, {}, plain);
  // The chain tool always turns the same way, whatever the side of the atom before.
  TAtomPosition firstTurn;
  PointAtDistanceAngle(firstTurn.X, firstTurn.Y, neighbour->X, neighbour->Y, end->X, end->Y, 2.094393f, length);
  EXPECT_NEAR(chainTool.X, firstTurn.X, 0.01f);
  EXPECT_NEAR(chainTool.Y, firstTurn.Y, 0.01f);
}

TEST_F(AtomEditing, AnAtomWithTwelveBondsGrowsNothing) {
  auto centre = Chain(1, 500, 500);
  for (int i = 0; i < 12; ++i) {
    const float angle = static_cast<float>(i) * 0.5235988f;
    TEdAtom* arm = AddEdAtom(*page, CarbonElement(), centre[0]->Owner, 500 + 80 * std::cos(angle),
                             500 + 80 * std::sin(angle), 0, 1);
    AddEdSingleBond(centre[0], arm, 1);
  }
  TAtomPosition at;
  EXPECT_FALSE(NewAtomPosition(*centre[0], false, {}, at));
}

TEST_F(AtomEditing, ClickingAnAtomGrowsABondIntoFreeRoomAndJoinsOnlyWhenCrowded) {
  auto chain = Chain(2, 100, 300);
  TRect area;
  ResetBounds(area);
  const TAtomClickResult grown = ClickOnAtom(*chain[1], {}, area);
  ASSERT_NE(grown.Bond, nullptr);
  EXPECT_EQ(chain[0]->Owner->Atoms().Count(), 3);

  // An atom of another molecule where the next bond would end turns the bond aside: a new atom, no join.
  TEdAtom* end = grown.Bond->OtherAtom(chain[1]);
  TAtomPosition next;
  ASSERT_TRUE(NewAtomPosition(*end, false, {}, next));
  TEdAtom* other = AtomWithLabel(next.X, next.Y);
  const TAtomClickResult turned = ClickOnAtom(*end, {}, area);
  ASSERT_NE(turned.Bond, nullptr);
  const TEdAtom* added = turned.Bond->OtherAtom(end);
  EXPECT_NE(added, other);
  EXPECT_EQ(Molecules().size(), 2u);
  const float length = static_cast<float>(DefaultBondLength(1.0f));
  EXPECT_GE(std::hypot(added->X - other->X, added->Y - other->Y), length / 2);

  // With every direction crowded the bond keeps its place and joins the atom there.
  auto crowdedChain = Chain(2, 100, 900);
  TEdAtom* crowded = ClickOnAtom(*crowdedChain[1], {}, area).Bond->OtherAtom(crowdedChain[1]);
  ASSERT_TRUE(NewAtomPosition(*crowded, false, {}, next));
  TEdAtom* there = AtomWithLabel(next.X, next.Y);
  constexpr int kCrowd = 12;
  for (int i = 1; i < kCrowd; ++i) {
    float x = next.X;
    float y = next.Y;
    const float angle = static_cast<float>(i) * 0.5235988f;
    RotatePointSinCos(x, y, crowded->X, crowded->Y, std::cos(angle), std::sin(angle));
    if (std::hypot(x - crowdedChain[1]->X, y - crowdedChain[1]->Y) > 1.0f) AtomWithLabel(x, y);
  }
  const std::size_t molecules = Molecules().size();
  const TAtomClickResult joined = ClickOnAtom(*crowded, {}, area);
  ASSERT_NE(joined.Bond, nullptr);
  EXPECT_EQ(joined.Bond->OtherAtom(crowded), there);
  EXPECT_EQ(Molecules().size(), molecules - 1);
}

TEST_F(AtomEditing, AnElementToolReplacesTheElementAndGrowsNothing) {
  auto chain = Chain(2, 100, 300);
  EditorState().CurrentElement = FindElement("N");
  TRect area;
  ResetBounds(area);
  const TAtomClickResult result = ClickOnAtom(*chain[1], {.Tool = {.ReplacesElement = true}}, area);
  EXPECT_EQ(result.Bond, nullptr);
  EXPECT_TRUE(result.ElementReplaced);
  EXPECT_EQ(chain[1]->Element, FindElement("N"));
  EXPECT_EQ(chain[0]->Owner->Atoms().Count(), 2);
}

TEST_F(AtomEditing, TheSameElementOnAHiddenLabelMakesItAutomatic) {
  auto chain = Chain(2, 100, 300);
  chain[1]->LabelMode = kLabelHidden;
  TRect area;
  ResetBounds(area);
  EXPECT_EQ(ClickOnAtom(*chain[1], {}, area).Bond, nullptr);
  EXPECT_EQ(chain[1]->LabelMode, kLabelAuto);
}

TEST_F(AtomEditing, CanGrowFromLeavesTheMoleculeAsItWas) {
  auto chain = Chain(2, 100, 300);
  EditorState().CurrentElement = FindElement("O");
  TRect area;
  ResetBounds(area);
  ClickOnAtom(*chain[1], {}, area);
  TEdAtom* oxygen = chain[0]->Owner->Atoms().At(2);
  EXPECT_EQ(oxygen->Element, FindElement("O"));
  EditorState().CurrentElement = nullptr;
  EXPECT_TRUE(CanGrowFrom(*oxygen));
  EXPECT_EQ(chain[0]->Owner->Atoms().Count(), 3);
  EXPECT_EQ(chain[0]->Owner->Bonds().Count(), 2);
}

TEST_F(AtomEditing, BenzeneDroppedOnABenzeneBondGivesNaphthalene) {
  auto ring = Ring(6, 300, 300);
  auto dropped = Ring(6, 900, 900);
  TEdMol* templateMol = dropped[0]->Owner;
  SelectAll(*templateMol);
  // Mirror the template's bond 0-1 onto the ring's bond 1-0, so that the second ring lies outside the first.
  const TEdAtom* a = ring[0];
  const TEdAtom* b = ring[1];
  const float ux = 2 * (a->X + b->X) / 2 - 2 * 300;
  const float uy = 2 * (a->Y + b->Y) / 2 - 2 * 300;
  MoveMolSelection(*page, (300 + ux) - 900, (300 + uy) - 900);
  for (TEdAtom* atom : dropped) {
    if (std::hypot(atom->X - a->X, atom->Y - a->Y) < 2) atom->X += 1;
  }
  ASSERT_TRUE(SnapSelectionToAtoms(*page, *page, true, nullptr, TFuseCandidates::AllMolecules));
  TRect area;
  ResetBounds(area);
  EXPECT_EQ(FuseMarkedAtoms(*page, area), 2);
  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 1u);
  EXPECT_EQ(molecules[0]->Atoms().Count(), 10);
  EXPECT_EQ(molecules[0]->Bonds().Count(), 11);
}

}  // namespace
}  // namespace ventrolo::test
