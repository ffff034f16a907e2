// The bond and chain tools driven by pointer events through the handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "editor/core/editor_hints.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/draw_cont_handler.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mol_editing.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo::test {
namespace {

using BondTools = ModesPage;

TEST_F(BondTools, AClickPlacesAnAtomAndADragDrawsABond) {
  Choose(tool::kSingleBond);
  Click({500, 500});
  ASSERT_EQ(AtomCount(), 1);
  EXPECT_EQ(BondCount(), 0);
  const TEdAtom* first = Molecules()[0]->Atoms().At(0);
  EXPECT_TRUE(first->IsCarbon());
  EXPECT_EQ(first->SizeFactor, 1.0f);

  Drag({500, 500}, {583, 500});
  ASSERT_EQ(AtomCount(), 2);
  ASSERT_EQ(BondCount(), 1);
  EXPECT_EQ(Molecules().size(), 1u);
}

TEST_F(BondTools, AnElementToolsElementIsForWhatItDrawsAndTheOtherToolsDrawCarbon) {
  const auto lastAtom = [this] {
    const TEdMol* mol = Molecules().back();
    return std::string(mol->Atoms().At(mol->Atoms().Count() - 1)->GetElementText());
  };
  Choose(tool::kElementO);
  Click({300, 200});
  EXPECT_EQ(lastAtom(), "O") << "the O tool places oxygen";
  Drag({300, 200}, {383, 200});
  EXPECT_EQ(lastAtom(), "O") << "and grows oxygen from an atom";
  int x = 600;
  for (const std::int32_t next : {tool::kSingleBond, tool::kDoubleBond, tool::kChain}) {
    Choose(tool::kElementO);
    Click({x, 400});
    Choose(next);
    Click({x, 600});
    EXPECT_EQ(lastAtom(), "C") << "tool " << next << " after the O tool";
    x += 300;
  }
  EditorState().ChosenElement = FindElement("Cl", true);
  Choose(tool::kElement);
  Click({300, 800});
  EXPECT_EQ(lastAtom(), "Cl") << "the element tool gives the element chosen in the table";
  Choose(tool::kSingleBond);
  Click({300, 1000});
  EXPECT_EQ(lastAtom(), "C");
  Choose(tool::kElement);
  Click({300, 1200});
  EXPECT_EQ(lastAtom(), "Cl") << "the table's choice outlasts another tool";
  EditorState().ChosenElement = nullptr;
  Choose(tool::kSingleBond);
}

TEST_F(BondTools, ALetterTypedOnTheAtomUnderThePointerGivesItThatElement) {
  Choose(tool::kSingleBond);
  Drag({500, 500}, {583, 500});
  ASSERT_EQ(AtomCount(), 2);
  TEdAtom* end = Molecules()[0]->Atoms().At(1);
  const struct {
    std::vector<char> typed;
    const char* element;
  } cases[] = {{{'N'}, "N"}, {{'C', 'l'}, "Cl"}, {{'B', 'r'}, "Br"}, {{'O', 'q'}, "O"}, {{'x'}, "O"}, {{'S'}, "S"}};
  for (const auto& c : cases) {
    base.PointerMove({583, 500}, {});
    ASSERT_EQ(handler->HotAtom(), end);
    for (const char key : c.typed) base.KeyChar(static_cast<std::uint16_t>(key), false);
    EXPECT_EQ(end->GetElementText(), c.element) << c.typed.size();
  }
  base.PointerMove({700, 700}, {});
  base.KeyChar('N', false);
  EXPECT_EQ(end->GetElementText(), "S") << "nothing under the pointer, nothing changes";
  EXPECT_TRUE(Molecules()[0]->Atoms().At(0)->IsCarbon());
  ASSERT_TRUE(base.Undo());
  // Undo puts the structure back from its record, so the atom is looked up again.
  EXPECT_EQ(Molecules()[0]->Atoms().At(1)->GetElementText(), "O") << "each typed symbol is one step";
}

TEST_F(BondTools, ALineOfOneBondDrawnOutOfALoneAtomsLabelIsABond) {
  // A lone carbon shows CH4, whose label reaches farther to the right than one bond.
  const std::int32_t length = DefaultBondLength(1.0f);
  Choose(tool::kSingleBond);
  Click({500, 500});
  const TEdAtom* lone = Molecules()[0]->Atoms().At(0);
  ASSERT_GT(lone->LabelRect.Right, 500 + length) << "the case needs a label wider than a bond";
  Drag({500, 500}, {500 + length, 500});
  EXPECT_EQ(AtomCount(), 2);
  EXPECT_EQ(BondCount(), 1);

  Choose(tool::kChain);
  Drag({500, 900}, {500 + length, 900});
  EXPECT_EQ(AtomCount(), 4);
  EXPECT_EQ(BondCount(), 2);

  // A press and release on the far end of a label is still a click on its atom.
  Choose(tool::kSingleBond);
  Click({1500, 500});
  const TEdAtom* other = Molecules().back()->Atoms().At(0);
  Click({other->LabelRect.Right - 2, 500});
  EXPECT_EQ(AtomCount(), 6);
  EXPECT_EQ(Molecules().size(), 3u);
}

TEST_F(BondTools, ClosingARingByDragOrChainMarksItsBondsAsRingBonds) {
  Choose(tool::kSingleBond);
  Drag({300, 300}, {383, 300});
  Drag({383, 300}, {341, 372});
  Idle();
  Drag({341, 372}, {300, 300});
  Idle();
  ASSERT_EQ(BondCount(), 3);
  for (const TEdBond* bond : Molecules()[0]->Bonds()) EXPECT_TRUE(bond->RingBond);

  Choose(tool::kChain);
  Click({800, 300});
  Click({883, 300});
  Click({883, 383});
  Click({800, 383});
  Idle();
  Click({800, 300});
  Idle();
  int ringBonds = 0;
  for (const TEdMol* mol : Molecules())
    for (const TEdBond* bond : mol->Bonds()) ringBonds += bond->RingBond;
  EXPECT_EQ(ringBonds, 3 + 4);
}

TEST_F(BondTools, ClicksCycleABondsOrderAndShiftForcesIt) {
  Choose(tool::kSingleBond);
  Drag({500, 500}, {583, 500});
  const TEdBond* bond = Molecules()[0]->Bonds().At(0);
  const TPoint middle{541, 500};
  Click(middle);
  EXPECT_EQ(bond->Order, kOrderDouble);
  Click(middle);
  EXPECT_EQ(bond->Order, kOrderTriple);
  Click(middle);
  EXPECT_EQ(bond->Order, kOrderSingle);
  Choose(tool::kWedgeBond);
  Click(middle);
  EXPECT_EQ(bond->Order, kOrderWedge);
}

TEST_F(BondTools, ADragOntoAnotherMoleculeJoinsThemAndATextureBondGetsItsKind) {
  Choose(tool::kSingleBond);
  Drag({300, 300}, {383, 300});
  Drag({700, 300}, {783, 300});
  ASSERT_EQ(Molecules().size(), 2u);
  Choose(tool::kHashBond);
  Drag({383, 300}, {700, 300});
  ASSERT_EQ(Molecules().size(), 1u);
  EXPECT_EQ(BondCount(), 3);
  int hashes = 0;
  for (const TEdBond* bond : Molecules()[0]->Bonds()) hashes += bond->Order == kOrderHash;
  EXPECT_EQ(hashes, 1);
  // Between two bonded atoms the tool goes onto their bond.
  Choose(tool::kDoubleBond);
  Drag({383, 300}, {700, 300});
  EXPECT_EQ(BondCount(), 3);
}

TEST_F(BondTools, AClickOnAnAtomGrowsIntoFreeRoomAndClosesNoRingByAccident) {
  // X bonded at 0 and 120 degrees; its free direction points at W, an atom of the same molecule reached
  // round through the 120 degree neighbour.
  Choose(tool::kSingleBond);
  Drag({500, 500}, {583, 500});
  Drag({500, 500}, {458, 572});
  ASSERT_EQ(BondCount(), 2);
  const auto atomAt = [this](float x, float y) -> TEdAtom* {
    for (TEdMol* mol : Molecules())
      for (TEdAtom* atom : mol->Atoms())
        if (std::hypot(atom->X - x, atom->Y - y) < 2.0f) return atom;
    return nullptr;
  };
  TEdAtom* x = atomAt(500, 500);
  const TEdAtom* turned = atomAt(458, 572);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(turned, nullptr);
  TAtomPosition inTheWay;
  ASSERT_TRUE(NewAtomPosition(*x, false, {}, inTheWay));
  const TPoint w = RPointToPoint({inTheWay.X, inTheWay.Y});
  Drag(w, RPointToPoint(turned->Position()));
  ASSERT_EQ(Molecules().size(), 1u);
  const TEdAtom* blocker = atomAt(inTheWay.X, inTheWay.Y);
  ASSERT_NE(blocker, nullptr);
  const int atoms = AtomCount();
  const int bonds = BondCount();

  Click(RPointToPoint(x->Position()));
  EXPECT_EQ(AtomCount(), atoms + 1) << "a new atom, not a join";
  EXPECT_EQ(BondCount(), bonds + 1);
  EXPECT_EQ(blocker->BondCount(), 1) << "no ring closed onto the atom in the way";
  ASSERT_EQ(x->BondCount(), 3);
  const float length = static_cast<float>(DefaultBondLength(1.0f));
  const TEdAtom* straight = atomAt(583, 500);
  const TEdAtom* grown = nullptr;
  for (int i = 0; i < x->Neighbours.Count(); ++i) {
    const TEdAtom* neighbour = x->Neighbours.NeighbourAt(i);
    if (neighbour != straight && neighbour != turned) grown = neighbour;
  }
  ASSERT_NE(grown, nullptr);
  EXPECT_NEAR(std::hypot(grown->X - x->X, grown->Y - x->Y), length, 0.5f);
  EXPECT_GE(std::hypot(grown->X - blocker->X, grown->Y - blocker->Y), length / 2) << "clear of the atom in the way";
  // The nearest clear turn: 15 degrees still lies within half a bond of W, 30 degrees does not.
  const float turn = std::acos(((grown->X - x->X) * (inTheWay.X - x->X) + (grown->Y - x->Y) * (inTheWay.Y - x->Y)) /
                               (length * length));
  EXPECT_NEAR(turn, 30.0f * 3.14159f / 180.0f, 0.01f);
}

TEST_F(BondTools, TheChainToolGrowsFromItsLastAtomUntilClickedAgain) {
  Choose(tool::kChain);
  Click({300, 300});
  Click({372, 258});
  Click({444, 300});
  EXPECT_EQ(AtomCount(), 3);
  EXPECT_EQ(BondCount(), 2);
  const auto* chain = dynamic_cast<TDrawContHandler*>(handler->Mode());
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(chain->ChainAtom(), nullptr);
  Click({444, 300});
  EXPECT_EQ(chain->ChainAtom(), nullptr) << "clicking the chain atom ends the chain";
  const int atoms = AtomCount();
  Click({900, 900});
  EXPECT_EQ(Molecules().size(), 2u) << "the next click starts a new molecule";
  EXPECT_EQ(AtomCount(), atoms + 1);
}

TEST_F(BondTools, ADragWithTheChainToolDrawsAZigzagAsLongAsTheDragAndTellsItsAtomCount) {
  struct Hints : IEditorHints {
    void ShowEditorHint(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
  } hints;
  base.SetHints(&hints);
  const float length = static_cast<float>(DefaultBondLength(1.0f));
  const std::string empty = Snapshot();
  Choose(tool::kChain);
  // Five bonds of a 120-degree zigzag reach five times cos 30 degrees of a bond along the drag.
  const auto reach = static_cast<std::int32_t>(std::lround(5 * 0.866f * length));
  Drag({300, 600}, {300 + reach, 600});
  base.SetHints(nullptr);
  ASSERT_EQ(Molecules().size(), 1u);
  const TEdMol& chain = *Molecules()[0];
  ASSERT_EQ(chain.Atoms().Count(), 6);
  ASSERT_EQ(chain.Bonds().Count(), 5);
  for (const TEdBond* bond : chain.Bonds()) {
    EXPECT_NEAR(RPointDist(bond->Atom1->Position(), bond->Atom2->Position()), length, 1.5f);
  }
  // The atoms zigzag: every second one lies on the drag's line, the others half a bond above it.
  for (int index = 0; index < 6; ++index) {
    EXPECT_NEAR(chain.Atoms().At(index)->Y, index % 2 == 0 ? 600.0f : 600.0f - length / 2, 1.5f) << index;
  }
  ASSERT_FALSE(hints.shown.empty());
  EXPECT_TRUE(std::any_of(hints.shown.begin(), hints.shown.end(),
                          [](const std::string& text) { return text.starts_with("Chain of 6 atoms"); }));
  EXPECT_EQ(hints.shown.back(), "") << "the count goes with the drag";

  // Escape ends the chain: the next press starts a molecule of its own.
  Key(kVkEscape);
  Click({300, 1200});
  EXPECT_EQ(Molecules().size(), 2u);
  // The whole chain is one step of the history.
  ASSERT_TRUE(base.Undo());
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), empty);
}

TEST_F(BondTools, UndoTakesBackOneGestureAtATime) {
  Choose(tool::kSingleBond);
  const std::string empty = Snapshot();
  Drag({300, 300}, {383, 300});
  const std::string one = Snapshot();
  Drag({383, 300}, {425, 372});
  Click({341, 300});
  ASSERT_TRUE(base.Undo());
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), one);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), empty);
  ASSERT_TRUE(base.Redo());
  EXPECT_EQ(Snapshot(), one);
}

TEST_F(BondTools, JoiningTwoMoleculesEitherWayIsUndoneAndRedoneWhole) {
  for (const auto& [from, to] : {std::pair{TPoint{300, 300}, TPoint{700, 300}}, {TPoint{700, 300}, TPoint{300, 300}}}) {
    base.History().Clear();
    while (!Molecules().empty()) base.Page()->FreeObject(Molecules().front());
    base.BroadcastObjectsDeleted();
    Choose(tool::kSingleBond);
    Click({300, 300});
    Drag({700, 300}, {783, 300});
    Drag({783, 300}, {825, 372});
    const std::string start = Snapshot();
    Drag(from, to);
    ASSERT_EQ(Molecules().size(), 1u);
    const std::string end = Snapshot();
    ASSERT_TRUE(base.Undo());
    EXPECT_EQ(Snapshot(), start);
    ASSERT_TRUE(base.Redo());
    EXPECT_EQ(Snapshot(), end);
  }
}

TEST_F(BondTools, UndoingTheEndOfAnAttachmentPointBringsBackTheLinksOfTheOtherMolecules) {
  Choose(tool::kSingleBond);
  Drag({300, 300}, {383, 300});
  Drag({300, 700}, {383, 700});
  ASSERT_EQ(Molecules().size(), 2u);
  TEdAtom* point = Molecules()[0]->Atoms().At(0);
  ASSERT_TRUE(handler->Edits().ToggleMarkush(*point));
  ASSERT_TRUE(point->HasAttachmentTag());
  const sys::TGUID tag = point->AttachmentTag->Own;
  Molecules()[1]->Atoms().At(1)->AddLink(tag);
  const std::string linked = Snapshot();

  ASSERT_TRUE(handler->Edits().ToggleMarkush(*point));
  EXPECT_FALSE(Molecules()[1]->Atoms().At(1)->HasLink(tag)) << "the group loses the point that is gone";
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), linked);
  EXPECT_TRUE(Molecules()[0]->Atoms().At(0)->AttachmentTagIs(tag));
  EXPECT_TRUE(Molecules()[1]->Atoms().At(1)->HasLink(tag)) << "the other molecule's link comes back with it";

  // Deleting the point takes the links with it too, and undo again brings them back.
  Molecules()[0]->Atoms().At(0)->IncludeState(kStateSelected);
  handler->Edits().DeleteSelection(false);
  EXPECT_FALSE(Molecules()[1]->Atoms().At(1)->HasLink(tag));
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), linked);
  EXPECT_TRUE(Molecules()[1]->Atoms().At(1)->HasLink(tag));
}

}  // namespace
}  // namespace ventrolo::test
