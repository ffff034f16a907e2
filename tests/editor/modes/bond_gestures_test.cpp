#include <gtest/gtest.h>

#include "chem/elements/element_table.h"
#include "editor/modes/bond_gestures.h"
#include "editor/modes/page_fixture.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {
namespace {

TEST(BondGestures, JoiningTwoMoleculesMovesTheSmallerIntoTheLarger) {
  test::TTestPage page;
  TEdMol* ring = page.Ring(6, 300, 300);
  TEdAtom* lone = page.Atom("O", 600, 300);
  const TJoinResult join = JoinAtoms(*ring->Atoms().At(1), *lone, TBondTool{});
  ASSERT_NE(join.Bond, nullptr);
  EXPECT_FALSE(join.Existing);
  ASSERT_EQ(PageMolecules(page.Picture).size(), 1u);
  EXPECT_EQ(PageMolecules(page.Picture)[0]->Atoms().Count(), 7);
  EXPECT_EQ(join.Bond->Order, kOrderSingle);

  // Joined again: the tool goes onto the bond, forced past the valence of the oxygen.
  const TJoinResult again = JoinAtoms(*ring->Atoms().At(1), *lone, TBondTool{});
  EXPECT_TRUE(again.Existing);
  EXPECT_EQ(again.Bond, join.Bond);
  EXPECT_EQ(join.Bond->Order, kOrderDouble);
  EXPECT_EQ(JoinAtoms(*lone, *lone, TBondTool{}).Bond, nullptr);
}

TEST(BondGestures, GrownBondsTakeTheStartAtomsDepthAndTheCurrentElement) {
  test::TTestPage page;
  TEdAtom* start = page.Atom("C", 100, 100);
  start->Z = 7;
  EditorState().CurrentElement = FindElement("N", true);
  TEdBond* bond = GrowEdBond(page.Picture, *start, NewAtomElement(), 183, 100);
  EditorState().CurrentElement = nullptr;
  ASSERT_NE(bond, nullptr);
  TEdAtom* grown = bond->OtherAtom(start);
  EXPECT_EQ(grown->Owner, start->Owner);
  EXPECT_EQ(grown->Element, FindElement("N", true));
  EXPECT_EQ(grown->Z, 7);
  GiveBondTool(*bond, kOrderWedge, kKindNone);
  EXPECT_EQ(bond->Order, kOrderWedge);
  GiveBondTool(*bond, kOrderSingle, kKindHollowWedge);
  EXPECT_EQ(bond->Kind, kKindHollowWedge);
  EXPECT_EQ(bond->Width, bond->CalcWidth());
  EXPECT_EQ(NewAtomElement(), CarbonElement());
}

}  // namespace
}  // namespace ventrolo
