// The click selection tools, delete, flip, turns and templates driven by pointer and key events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "base/numbers.h"
#include "editor/core/editor_hints.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/atom_actions.h"
#include "editor/modes/click_tools.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/template_handler.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mol_selection.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

class SelectionTools : public ModesPage {
 protected:
  /// A hexagon drawn with the chain tool about (cx, cy), its first atom straight above.
  void Hexagon(int cx, int cy) {
    Choose(tool::kChain);
    for (int i = 0; i <= 6; ++i) {
      const double angle = -3.14159265 / 2 + i * 3.14159265 / 3;
      Click({cx + static_cast<int>(std::lround(83 * std::cos(angle))),
             cy + static_cast<int>(std::lround(83 * std::sin(angle)))});
    }
    Choose(tool::kSelect);
    Idle();
  }
  /// A bond from (400, 500) to a nitrogen at (600, 500), the two selected; answers the nitrogen.
  const TEdAtom* SelectedCarbonNitrogen() {
    Choose(tool::kSingleBond);
    Drag({400, 500}, {600, 500});
    Choose(tool::kElementN);
    Click({600, 500});
    Idle();
    Choose(tool::kSelect);
    Drag({300, 400}, {700, 600});
    return AtomAt(0, 1);
  }
  const TEdAtom* AtomAt(int molecule, int index) const {
    return Molecules()[static_cast<std::size_t>(molecule)]->Atoms().At(index);
  }
};

TEST_F(SelectionTools, ToolsWhoseGestureMissedSayWhatTheyWaitForAndAGestureThatActsClearsIt) {
  struct Hints : IEditorHints {
    void ShowEditorHint(std::string_view text) override { last = text; }
    std::string last = "none";
  } hints;
  base.SetHints(&hints);
  Hexagon(500, 500);
  const TPoint empty{1500, 1500};
  const TPoint atom{500, 417};
  struct Case {
    std::int32_t tool;
    std::string_view waits;
  };
  for (const Case c :
       {Case{tool::kRotate3D, "in space"}, Case{tool::kRotate, "rotate"}, Case{tool::kScale, "enlarge"},
        Case{tool::kFlip, "flip"}, Case{tool::kCleanUp, "cleaned up"}, Case{tool::kChargePlus, "atom"}}) {
    Choose(c.tool);
    hints.last = "none";
    Click(empty);
    EXPECT_NE(hints.last.find(c.waits), std::string::npos) << c.tool << ": " << hints.last;
  }
  // A drag of the structure turns it, and a click with the clean-up tool cleans it: each clears the hint.
  Choose(tool::kRotate3D);
  Click(empty);
  Drag(atom, {600, 417});
  EXPECT_EQ(hints.last, "");
  Choose(tool::kCleanUp);
  Click(empty);
  Click(atom);
  EXPECT_EQ(hints.last, "");
  base.SetHints(nullptr);
}

TEST_F(SelectionTools, ClicksSelectAtomsAndEveryClickOnEmptyPageClears) {
  Hexagon(500, 500);
  ASSERT_EQ(AtomCount(), 6);
  ASSERT_EQ(BondCount(), 6);
  Click({500, 417});
  EXPECT_TRUE(AtomAt(0, 0)->IsSelected());
  EXPECT_EQ(CountSelected(*base.Page(), TSelectedKind::Atoms), 1);
  for (const TPoint empty : {TPoint{1500, 1500}, TPoint{500, 520}, TPoint{1500, 1500}, TPoint{500, 520}}) {
    Click(empty);
    EXPECT_EQ(CountSelected(*base.Page(), TSelectedKind::Atoms), 0)
        << "a click on empty page at " << empty.X << "," << empty.Y << " leaves nothing selected";
  }
  Drag({380, 380}, {620, 620});
  Click({500, 520});
  EXPECT_EQ(CountSelected(*base.Page(), TSelectedKind::Atoms), 0);
}

TEST_F(SelectionTools, ADoubleClickOnABondSelectsItsWholeStructureAndShiftAddsAnother) {
  Hexagon(500, 500);
  Choose(tool::kSingleBond);
  Drag({1400, 500}, {1483, 500});
  Choose(tool::kSelect);
  ASSERT_EQ(Molecules().size(), 2u);
  const auto selectedIn = [this](int molecule) {
    int count = 0;
    for (const TEdAtom* atom : Molecules()[static_cast<std::size_t>(molecule)]->Atoms()) count += atom->IsSelected();
    return count;
  };
  // The middle of the hexagon's upper right bond, as a chemist double-clicks it: two clicks, then the double.
  const TPoint bond{536, 437};
  Click(bond);
  Click(bond);
  base.LeftDoubleClick(bond, {});
  EXPECT_EQ(selectedIn(0), 6);
  EXPECT_EQ(CountSelected(*base.Page(), TSelectedKind::Bonds), 6);
  EXPECT_EQ(selectedIn(1), 0);
  const TPoint other{1441, 500};
  base.LeftDoubleClick(other, kWithShift);
  EXPECT_EQ(selectedIn(0), 6) << "Shift keeps what was selected";
  EXPECT_EQ(selectedIn(1), 2);
  base.LeftDoubleClick(other, {});
  EXPECT_EQ(selectedIn(0), 0) << "without Shift the structure is selected alone";
  EXPECT_EQ(selectedIn(1), 2);
}

TEST_F(SelectionTools, OutsideTheSelectToolAClickBesideAStructurePicksItAndFarAwayPicksEveryStructure) {
  Choose(tool::kSingleBond);
  Drag({400, 500}, {483, 500});
  Drag({1400, 500}, {1483, 500});
  ASSERT_EQ(Molecules().size(), 2u);
  Choose(tool::kRotate);
  const auto selectedIn = [this](int molecule) {
    int count = 0;
    for (const TEdAtom* atom : Molecules()[static_cast<std::size_t>(molecule)]->Atoms()) count += atom->IsSelected();
    return count;
  };
  Click({440, 530});
  EXPECT_EQ(selectedIn(0), 2) << "the structure 30 units from the click is picked whole";
  EXPECT_EQ(selectedIn(1), 0);
  Click({440, 530});
  EXPECT_EQ(CountSelected(*base.Page(), TSelectedKind::Atoms), 0) << "with a selection, a click beside clears it";
  Click({900, 1200});
  EXPECT_EQ(selectedIn(0), 2) << "no structure lies within reach: every structure is picked";
  EXPECT_EQ(selectedIn(1), 2);
}

TEST_F(SelectionTools, ARectangleSelectsWhatItEnclosesAndADragMovesItUndoably) {
  Hexagon(500, 500);
  const std::string before = Snapshot();
  Drag({380, 380}, {620, 620});
  EXPECT_EQ(CountSelected(*base.Page(), TSelectedKind::Atoms), 6);
  Drag({500, 417}, {600, 467});
  EXPECT_NEAR(AtomAt(0, 0)->X, 600, 0.5);
  EXPECT_NEAR(AtomAt(0, 0)->Y, 467, 0.5);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SelectionTools, CtrlAsTheDragStartsTakesACopyAlong) {
  Hexagon(500, 500);
  const std::vector<TEdAtom*> unit{Molecules()[0]->Atoms().At(0), Molecules()[0]->Atoms().At(1)};
  ASSERT_NE(BracketAtoms(*base.Page(), unit, "n"), nullptr);
  const auto monomers = [&] { return base.Page()->LinkedObjects().Count(); };
  Drag({380, 380}, {620, 620});
  Drag({500, 417}, {900, 417}, kWithControl);
  EXPECT_EQ(AtomCount(), 12);
  EXPECT_EQ(Molecules().size(), 2u);
  EXPECT_EQ(monomers(), 2) << "the copy has brackets of its own";
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(AtomCount(), 6);
  EXPECT_EQ(monomers(), 1);
  ASSERT_TRUE(base.Redo());
  EXPECT_EQ(AtomCount(), 12);
  EXPECT_EQ(monomers(), 2);
}

TEST_F(SelectionTools, ArrowKeysMoveTheSelectionFiveUnitsAStep) {
  Hexagon(500, 500);
  Drag({380, 380}, {620, 620});
  const float x = AtomAt(0, 0)->X;
  base.KeyDown(kVkRight, false);
  base.KeyDown(kVkRight, true);
  base.KeyDown(kVkDown, false);
  base.KeyUp(kVkRight, false);
  base.KeyUp(kVkDown, false);
  EXPECT_NEAR(AtomAt(0, 0)->X, x + 10, 0.01);
  ASSERT_TRUE(base.Undo());
  EXPECT_NEAR(AtomAt(0, 0)->X, x, 0.5);
}

TEST_F(SelectionTools, DeletingABridgeLeavesTwoMoleculesAndDeletingAnAtomTakesItsBonds) {
  Hexagon(300, 300);
  Hexagon(700, 300);
  Choose(tool::kSingleBond);
  Drag({372, 342}, {628, 342});
  ASSERT_EQ(Molecules().size(), 1u);
  Choose(tool::kDelete);
  Click({500, 342});
  EXPECT_EQ(Molecules().size(), 2u);
  EXPECT_EQ(BondCount(), 12);
  Click({1500, 1500});
  EXPECT_EQ(AtomCount(), 12) << "an empty click deletes nothing";
  Click({300, 217});
  EXPECT_EQ(AtomCount(), 11);
  EXPECT_EQ(BondCount(), 10);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(BondCount(), 12);
}

TEST_F(SelectionTools, DeleteAndBackspaceDeleteTheSelectionUndoably) {
  for (const std::uint16_t key : {kVkDelete, kVkBack}) {
    Hexagon(500, 500);
    Click({500, 417});
    Key(key);
    EXPECT_EQ(AtomCount(), 5) << "key " << key << " deletes the selected atom";
    EXPECT_EQ(BondCount(), 4);
    Key(key);
    EXPECT_EQ(AtomCount(), 5) << "with nothing selected the key deletes nothing";
    Drag({380, 380}, {620, 620});
    Key(key);
    EXPECT_EQ(AtomCount(), 0) << "a selected structure goes whole";
    ASSERT_TRUE(base.Undo());
    EXPECT_EQ(AtomCount(), 5);
    ASSERT_TRUE(base.Undo());
    EXPECT_EQ(AtomCount(), 6);
    Drag({380, 380}, {620, 620});
    Key(key);
    ASSERT_EQ(AtomCount(), 0);
  }
}

TEST_F(SelectionTools, FlipMirrorsTheClickedStructureAboutItsCentre) {
  Choose(tool::kSingleBond);
  Drag({300, 300}, {383, 300});
  Drag({383, 300}, {425, 372});
  Choose(tool::kFlip);
  const float x = AtomAt(0, 2)->X;
  Click({300, 300});
  EXPECT_NEAR(AtomAt(0, 2)->X, 300 + 425 - x, 1.0);
  ASSERT_TRUE(base.Undo());
  EXPECT_NEAR(AtomAt(0, 2)->X, x, 0.5) << "undo puts the kept copy back";
}

TEST_F(SelectionTools, RotatingAQuarterTurnAboutTheCentre) {
  Choose(tool::kSingleBond);
  Drag({400, 500}, {600, 500});
  Choose(tool::kRotate);
  Drag({600, 500}, {500, 600});
  EXPECT_NEAR(AtomAt(0, 1)->X, 500, 2.0);
  EXPECT_NEAR(AtomAt(0, 1)->Y, 600, 2.0);
}

TEST_F(SelectionTools, LabelsFollowTheirAtomsWhenTheSelectionIsMovedOrTurned) {
  struct Case {
    std::int32_t tool;
    TPoint from, to;
  };
  for (const Case& c : {Case{tool::kSelect, {400, 500}, {500, 700}}, Case{tool::kRotate, {600, 500}, {500, 600}}}) {
    while (!Molecules().empty()) base.Page()->FreeObject(Molecules().front());
    base.BroadcastObjectsDeleted();
    const TEdAtom* nitrogen = SelectedCarbonNitrogen();
    const TRect before = nitrogen->LabelRect;
    const TRPoint at = nitrogen->Position();
    ASSERT_TRUE(before.Contains(RPointToPoint(at)));
    Choose(c.tool);
    Drag(c.from, c.to);
    Idle();
    const auto dx = TruncToInt(nitrogen->X) - TruncToInt(at.X);
    const auto dy = TruncToInt(nitrogen->Y) - TruncToInt(at.Y);
    ASSERT_TRUE(dx != 0 || dy != 0) << c.tool;
    if (c.tool == tool::kSelect) {
      EXPECT_EQ(nitrogen->LabelRect.Left, before.Left + dx);
      EXPECT_EQ(nitrogen->LabelRect.Top, before.Top + dy);
    } else {
      // A turn may bring the bond to the other side, and the hydrogens then go before the N.
      EXPECT_EQ(nitrogen->LabelRect.Width(), before.Width());
      EXPECT_EQ(nitrogen->LabelRect.Height(), before.Height());
    }
    EXPECT_TRUE(nitrogen->LabelHit(RPointToPoint(nitrogen->Position()))) << c.tool;
  }
  EditorState().CurrentElement = nullptr;
}

TEST_F(SelectionTools, ScalingAStructureScalesItsLabelsWithItsBonds) {
  const TEdAtom* nitrogen = SelectedCarbonNitrogen();
  const TRect before = nitrogen->LabelRect;
  // A drag away from the centre enlarges the drawing by the share by which the bond grew.
  Choose(tool::kScale);
  Drag({600, 500}, {700, 500});
  Idle();
  const float factor = (nitrogen->X - AtomAt(0, 0)->X) / 200.0f;
  ASSERT_GT(factor, 1.3f);
  EXPECT_NEAR(nitrogen->LabelRect.Width(), factor * before.Width(), 3) << "the label grows with the structure";
  EXPECT_NEAR(nitrogen->LabelRect.Height(), factor * before.Height(), 3);
  EXPECT_TRUE(nitrogen->LabelHit(RPointToPoint(nitrogen->Position()))) << "and stays on its atom";
  EditorState().CurrentElement = nullptr;
}

TEST_F(SelectionTools, BenzeneOnABenzeneBondGivesNaphthalene) {
  ASSERT_TRUE(ChooseTemplateTool(*handler, "BENZENE"));
  base.PointerMove({500, 500}, {});
  Click({500, 500});
  Idle();
  ASSERT_EQ(AtomCount(), 6);
  const TEdBond* bond = Molecules()[0]->Bonds().At(1);
  const TPoint middle{TrueRound((bond->Atom1->X + bond->Atom2->X) / 2),
                      TrueRound((bond->Atom1->Y + bond->Atom2->Y) / 2)};
  base.PointerMove(middle, {});
  const auto* mode = dynamic_cast<TDrawTemplateHandler*>(handler->Mode());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->AttachMode(), TAttachMode::AtBond);
  Click(middle);
  Idle();
  ASSERT_EQ(Molecules().size(), 1u);
  EXPECT_EQ(AtomCount(), 10);
  EXPECT_EQ(BondCount(), 11);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(AtomCount(), 6);
}

TEST_F(SelectionTools, TabOverAnAtomStepsThroughTheVariantsAndDoesNothingWithoutDirections) {
  Choose(tool::kSingleBond);
  Click({500, 500});
  ASSERT_TRUE(ChooseTemplateTool(*handler, "RING6"));
  base.PointerMove({500, 500}, {});
  auto* mode = dynamic_cast<TDrawTemplateHandler*>(handler->Mode());
  ASSERT_NE(mode, nullptr);
  ASSERT_EQ(mode->AttachMode(), TAttachMode::AtAtom);
  EXPECT_EQ(mode->VariantCount(), 3);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Key(kVkTab);
    seen.push_back(mode->Variant());
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "twice as many variants as directions";

  // An atom with twelve bonds offers no direction: the template stays, and Tab has nothing to step through.
  TEdAtom* crowded = AddEdAtom(*base.Page(), CarbonElement(), nullptr, 1200, 1200, 0, 1);
  for (int i = 0; i < 12; ++i) {
    const double angle = i * 3.14159265 / 6;
    AddEdSingleBond(
        crowded,
        AddEdAtom(*base.Page(), CarbonElement(), crowded->Owner, static_cast<float>(1200 + 83 * std::cos(angle)),
                  static_cast<float>(1200 + 83 * std::sin(angle)), 0, 1),
        1);
  }
  Idle();
  base.PointerMove({1200, 1200}, {});
  EXPECT_EQ(mode->VariantCount(), 0);
  const int variant = mode->Variant();
  Key(kVkTab);
  EXPECT_EQ(mode->Variant(), variant);
  base.PointerMove({500, 500}, {});
  Click({500, 500});
  EXPECT_EQ(AtomCount(), 7 + 13);
}

TEST_F(SelectionTools, ATemplateTakesTheSizeOfWhatItIsAttachedToAndItsOwnSizeWhenFree) {
  Choose(tool::kSingleBond);
  Drag({400, 500}, {483, 500});
  Molecules()[0]->SetSizeFactorAll(0.5f);
  Idle();
  ASSERT_TRUE(ChooseTemplateTool(*handler, "RING6"));
  const auto sizes = [this](std::size_t molecule) {
    std::set<float> seen;
    for (const TEdAtom* atom : Molecules()[molecule]->Atoms()) seen.insert(atom->SizeFactor);
    for (const TEdBond* bond : Molecules()[molecule]->Bonds()) seen.insert(bond->SizeFactor);
    return seen;
  };
  for (const TPoint over : {TPoint{1500, 1500}, TPoint{483, 500}}) base.PointerMove(over, {});
  Click({483, 500});
  Idle();
  ASSERT_EQ(Molecules().size(), 1u);
  EXPECT_EQ(AtomCount(), 2 + 6);
  EXPECT_EQ(sizes(0), std::set<float>{0.5f}) << "the ring attached to the small structure is drawn as small";
  for (const TPoint over : {TPoint{483, 500}, TPoint{2000, 2000}}) base.PointerMove(over, {});
  Click({2000, 2000});
  Idle();
  ASSERT_EQ(Molecules().size(), 2u);
  EXPECT_EQ(sizes(1), std::set<float>{1.0f}) << "put down on empty page the ring has its own size";
}

TEST_F(SelectionTools, ChoosingATemplateTakesACopyThatIsPlacedOnce) {
  Hexagon(500, 500);
  Choose(tool::kChooseTemplate);
  Click({500, 417});
  base.PointerMove({1200, 1200}, {});
  Click({1200, 1200});
  Idle();
  EXPECT_EQ(Molecules().size(), 2u);
  EXPECT_EQ(AtomCount(), 12);
  Click({2000, 2000});
  EXPECT_EQ(AtomCount(), 12) << "the copy is placed once";
}

TEST_F(SelectionTools, ATemplateOfADelocalisedRingTakesItsDelocalisationWhereItIsPut) {
  Hexagon(500, 500);
  Choose(tool::kDelocalization);
  Click({536, 438});
  Choose(tool::kChooseTemplate);
  Click({500, 417});
  base.PointerMove({1200, 1200}, {});
  Click({1200, 1200});
  Idle();
  ASSERT_EQ(Molecules().size(), 2u);
  for (const TEdMol* mol : Molecules()) {
    ASSERT_NE(mol->InMolObjects, nullptr);
    ASSERT_EQ(mol->InMolObjects->Count(), 1);
    const TInMolObject& system = *mol->InMolObjects->At(0);
    ASSERT_EQ(system.Count(), 6);
    EXPECT_EQ(system.At(0)->Owner, mol);
    // The circle is drawn inside its own ring, not where the template was taken from.
    const auto [left, right] = std::minmax_element(mol->Atoms().begin(), mol->Atoms().end(),
                                                   [](const TEdAtom* a, const TEdAtom* b) { return a->X < b->X; });
    const TRect circle = system.GetBoundsRect();
    EXPECT_GT(circle.Left, (*left)->X);
    EXPECT_LT(circle.Right, (*right)->X);
  }
}

TEST_F(SelectionTools, AtomToolsChangeTheClickedAtomOneStepEach) {
  Choose(tool::kSingleBond);
  Click({500, 500});
  Choose(tool::kChargePlus);
  Click({500, 500});
  EXPECT_EQ(AtomAt(0, 0)->Charge, 1);
  Choose(tool::kRadical);
  Click({500, 500});
  EXPECT_NE(AtomAt(0, 0)->Radical, 0);
  handler->SetTool(tool::kLabel, std::make_unique<TLabelToolHandler>(*handler, [](std::string& text) {
                     text = "N";
                     return true;
                   }));
  Click({500, 500});
  EXPECT_EQ(AtomAt(0, 0)->GetElementText(), "N");
  ASSERT_TRUE(base.Undo());
  ASSERT_TRUE(base.Undo());
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(AtomAt(0, 0)->Charge, 0);
  EXPECT_TRUE(AtomAt(0, 0)->IsCarbon());
  // A cancelled question leaves no step in the history.
  handler->SetTool(tool::kLabel, std::make_unique<TLabelToolHandler>(*handler, [](std::string&) { return false; }));
  const bool couldRedo = base.History().CanRedo();
  Click({500, 500});
  EXPECT_EQ(base.History().CanRedo(), couldRedo);
}

TEST_F(SelectionTools, ATypedGroupIsDrawnOutWhenWantedAndUndoGivesThePageBack) {
  Hexagon(500, 500);
  Hexagon(1200, 500);  // a second structure after it, which must keep its place
  Choose(tool::kSingleBond);
  Click({500, 417});  // a bond up from the top atom
  Idle();
  ASSERT_EQ(AtomCount(), 13);
  const TEdAtom* top = nullptr;
  for (const TEdAtom* atom : Molecules()[0]->Atoms()) {
    if (top == nullptr || atom->Y < top->Y) top = atom;
  }
  const TPoint end{static_cast<int>(std::lround(top->X)), static_cast<int>(std::lround(top->Y))};

  struct TCase {
    const char* label;
    bool expand;
    int atoms;
  };
  for (const TCase& c : {TCase{"Ph", false, 7}, TCase{"Ph", true, 12}, TCase{"CO2Et", true, 11}}) {
    SCOPED_TRACE(std::string(c.label) + (c.expand ? " drawn out" : " kept"));
    const std::string before = Snapshot();
    std::vector<std::string> offered;
    handler->SetTool(tool::kLabel, std::make_unique<TLabelToolHandler>(
                                       *handler,
                                       [&](std::string& text) {
                                         text = c.label;
                                         return true;
                                       },
                                       [&](std::string_view label) {
                                         offered.emplace_back(label);
                                         return c.expand;
                                       }));
    Click(end);
    Idle();
    EXPECT_EQ(offered, std::vector<std::string>{c.label});
    EXPECT_EQ(AtomCount(), c.atoms + 6);
    EXPECT_EQ(Molecules().size(), 2u) << "the group joins the molecule";
    ASSERT_TRUE(base.Undo());
    EXPECT_EQ(Snapshot(), before) << "undo gives the page back as it was";
    ASSERT_TRUE(base.Redo());
    EXPECT_EQ(AtomCount(), c.atoms + 6);
    ASSERT_TRUE(base.Undo());
  }
  // An element is no group: nothing is offered.
  std::vector<std::string> offered;
  handler->SetTool(tool::kLabel, std::make_unique<TLabelToolHandler>(
                                     *handler,
                                     [](std::string& text) {
                                       text = "Cl";
                                       return true;
                                     },
                                     [&](std::string_view label) {
                                       offered.emplace_back(label);
                                       return true;
                                     }));
  Click(end);
  EXPECT_TRUE(offered.empty());
}

}  // namespace
}  // namespace ventrolo::test
