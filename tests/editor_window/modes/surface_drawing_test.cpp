// The structure tools on the editor's surface: messages of the pointer go to the window as the platform
// sends them, the tools draw and select, and what the window shows equals a fresh repaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/numbers.h"
#include "editor/core/editor_ids.h"
#include "editor/core/test_handlers.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/page_molecules.h"
#include "editor_window/editor_fixture.h"
#include "editor_window/modes/repaint_sequence.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

class SurfaceDrawing : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    molecules = AddCurrentMolHandler(Handler(), 2);
  }
  /// The client pixel that shows the page point.
  TPoint Client(TRPoint page) const {
    TPoint p = RPointToPoint(page);
    Handler().LogicalToDevice({&p, 1});
    return p;
  }
  void Drag(TPoint from, TPoint to, TPointerState keys = {}) {
    Mouse(ui::PointerAction::Move, from, keys);
    Mouse(ui::PointerAction::Press, from, LeftHeld(keys));
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i)
      Mouse(ui::PointerAction::Move, {from.X + (to.X - from.X) * i / kSteps, from.Y + (to.Y - from.Y) * i / kSteps},
            LeftHeld(keys));
    Mouse(ui::PointerAction::Release, to, keys);
    Settle();
  }
  void Click(TPoint at) { Drag(at, at); }
  /// A drag that goes through the given points with the button down.
  void DragThrough(std::initializer_list<TPoint> points, TPointerState keys = {}) {
    const TPoint from = *points.begin();
    Mouse(ui::PointerAction::Move, from, keys);
    Mouse(ui::PointerAction::Press, from, LeftHeld(keys));
    TPoint last = from;
    for (const TPoint& p : points) {
      Mouse(ui::PointerAction::Move, p, LeftHeld(keys));
      last = p;
    }
    Mouse(ui::PointerAction::Release, last, keys);
    Settle();
  }
  /// A drag that leaves the window below, where the auto-scroll timer runs a few times, and comes back.
  void DragScrolling(TPoint from, TPoint back, TPointerState keys = {}) {
    constexpr int kScrollSteps = 4;
    Mouse(ui::PointerAction::Move, from, keys);
    Mouse(ui::PointerAction::Press, from, LeftHeld(keys));
    const TRect view = editor->ViewRect();
    const TPoint below{from.X + 20, view.Bottom + 15};
    Mouse(ui::PointerAction::Move, {from.X + 10, from.Y + 10}, LeftHeld(keys));
    ui::SetCursorPosition(ui::ClientToScreen(editor->HandleIfAllocated(), below));
    Mouse(ui::PointerAction::Move, below, LeftHeld(keys));
    const std::int32_t top = Surface().Origin().Y;
    for (int i = 0; i < kScrollSteps; ++i) Surface().PointerTimerTick();
    EXPECT_GT(Surface().Origin().Y, top) << "the window scrolled";
    ui::SetCursorPosition(ui::ClientToScreen(editor->HandleIfAllocated(), back));
    Mouse(ui::PointerAction::Move, back, LeftHeld(keys));
    Mouse(ui::PointerAction::Release, back, keys);
    Settle();
  }
  /// The idle recalculation to its end and the window's messages handled.
  void Settle() {
    for (int i = 0; i < 10000 && molecules->HasIdleWork(); ++i) molecules->DoIdleWork();
    ui::Application::Instance()->ProcessMessages();
  }
  int AtomCount() const {
    int count = 0;
    for (const TEdMol* mol : PageMolecules(*Handler().Page())) count += mol->Atoms().Count();
    return count;
  }
  void ExpectShownIsRepainted(const char* sheet) {
    const TRasterImage shown = Shown();
    const TRasterImage fresh = Repainted();
    EXPECT_TRUE(shown == fresh) << sheet << ": " << Difference(shown, fresh);
    if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) {
      shown.SavePng(std::filesystem::path(sheets) / sheet);
      fresh.SavePng(std::filesystem::path(sheets) / (std::string("fresh_") + sheet));
    }
  }

  /// The client point of the last atom drawn.
  TPoint LastAtom() const {
    const TEdMol* mol = LastMolecule();
    return mol != nullptr ? Client(mol->Atoms().At(mol->Atoms().Count() - 1)->Position()) : TPoint{0, 0};
  }
  const TEdMol* LastMolecule() const {
    const std::vector<TEdMol*> mols = PageMolecules(*Handler().Page());
    return mols.empty() || mols.back()->Atoms().IsEmpty() ? nullptr : mols.back();
  }
  /// The point the distance away from the client point, on the line from the last molecule's centre.
  TPoint AwayFromCentre(TPoint from, std::int32_t distance) const {
    TRPoint centre{0, 0};
    const TEdMol* mol = LastMolecule();
    for (const TEdAtom* atom : mol->Atoms()) centre = {centre.X + atom->X, centre.Y + atom->Y};
    const float n = static_cast<float>(mol->Atoms().Count());
    return AwayFrom(Client({centre.X / n, centre.Y / n}), from, distance);
  }

  TMolLocalHandler* molecules = nullptr;
};

TEST_F(SurfaceDrawing, ABondDrawnOnTheSurfaceLeavesWhatARepaintShows) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  Drag({100, 100}, {140, 100});
  Mouse(ui::PointerAction::Move, {300, 300});
  Settle();
  ASSERT_EQ(AtomCount(), 2);
  ExpectShownIsRepainted("surface_bond.png");
}

TEST_F(SurfaceDrawing, APressOnEmptySpaceThatStaysOverItsNewAtomLeavesNoStrayHighlight) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  DragThrough({{200, 200}, {202, 201}, {201, 200}});
  ExpectShownIsRepainted("surface_press_on_new_atom.png");
}

TEST_F(SurfaceDrawing, ASequenceOfEveryKindOfDragAutoScrollIncludedLeavesWhatARepaintShows) {
  int index = 0;
  for (const TSequenceStep& step : kRepaintSequence) {
    const std::string name = "surface_drag_" + std::to_string(index++);
    SCOPED_TRACE(testing::Message() << "step " << index << ": " << step.What);
    const TPoint from = step.FromLastAtom ? LastAtom() : step.From;
    const TPoint to = step.FromLastAtom ? AwayFromCentre(from, step.To.X) : step.To;
    if (step.Template != nullptr) {
      ASSERT_TRUE(ChooseTemplateTool(*molecules, step.Template));
      Mouse(ui::PointerAction::Move, from);
      Click(from);
    } else {
      ASSERT_TRUE(ChooseStructureTool(*molecules, step.Tool));
      if (step.Scrolls) {
        DragScrolling(from, to);
      } else {
        DragThrough({from, {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, to});
      }
    }
    ExpectShownIsRepainted((name + ".png").c_str());
    Mouse(ui::PointerAction::Move, {30, 30});
    Settle();
    ExpectShownIsRepainted((name + "_moved.png").c_str());
  }
  // The last tool goes: what it drew at the pointer goes with it.
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSelect));
  Settle();
  ExpectShownIsRepainted("surface_drag_tool_changed.png");
  EXPECT_GE(AtomCount(), 12);
}

TEST_F(SurfaceDrawing, ASelectionMovedTurnedNudgedAndDeselectedLeavesWhatARepaintShows) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  DragThrough({{100, 200}, {120, 210}, {140, 220}});
  for (int i = 0; i < 3; ++i) {
    const TPoint from = LastAtom();
    const TPoint to = AwayFromCentre(from, 40);
    DragThrough({from, {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, to});
  }
  DragThrough({{300, 320}, {320, 320}, {340, 320}});
  Mouse(ui::PointerAction::Move, {30, 30});
  Settle();
  ASSERT_GE(AtomCount(), 6) << "a chain of several atoms and a bond";
  int index = 0;
  for (const TSelectionSequenceStep& step : kChainSelectionSequence) {
    SCOPED_TRACE(testing::Message() << "step " << index << ": " << step.What);
    const std::string name = "surface_selection_" + std::to_string(index++);
    ASSERT_TRUE(ChooseStructureTool(*molecules, step.Tool));
    // Held down: the presses after the first are the key's repeats.
    for (int i = 0; i < step.Presses; ++i) PressKey(SurfaceWindow(), step.ArrowKey, i > 0);
    if (step.Presses > 0) ReleaseKey(SurfaceWindow(), step.ArrowKey);
    if (step.Scrolls) {
      DragScrolling(step.From, step.To, step.Keys);
    } else if (step.Presses == 0) {
      DragThrough({step.From, {(step.From.X + step.To.X) / 2, (step.From.Y + step.To.Y) / 2}, step.To}, step.Keys);
    }
    Settle();
    ExpectShownIsRepainted((name + ".png").c_str());
    Mouse(ui::PointerAction::Move, {30, 30});
    Settle();
    ExpectShownIsRepainted((name + "_moved.png").c_str());
  }
  EXPECT_EQ(CountSelected(*Handler().Page(), TSelectedKind::Both), 0);
}

TEST_F(SurfaceDrawing, AStructureTakenAsATemplateLeavesWhatARepaintShowsAtEveryStep) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  Drag({120, 120}, {160, 140});
  Drag({160, 140}, {200, 120});
  ASSERT_EQ(AtomCount(), 3);
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kChooseTemplate));
  Mouse(ui::PointerAction::Move, {30, 30});
  Settle();
  const TRasterImage untouched = Shown();
  const TPoint onBond{140, 130};
  Mouse(ui::PointerAction::Move, onBond);
  Settle();
  ExpectShownIsRepainted("take_template_hovered.png");
  // Taken at the pointer, the copy would lie on the original: until the pointer moves it is not drawn, so
  // the original shows whole, as it did before.
  Click(onBond);
  ExpectShownIsRepainted("take_template_taken.png");
  EXPECT_TRUE(Shown() == untouched) << Difference(Shown(), untouched);
  Click(onBond);
  EXPECT_EQ(AtomCount(), 3) << "a click where the copy was taken puts down nothing";
  Mouse(ui::PointerAction::Move, {260, 260});
  Settle();
  ExpectShownIsRepainted("take_template_moved.png");
  PressKey(SurfaceWindow(), kVkTab);
  Settle();
  ExpectShownIsRepainted("take_template_tab.png");
  Click({260, 260});
  EXPECT_EQ(AtomCount(), 6) << "the copy is put down beside the original";
  ExpectShownIsRepainted("take_template_placed.png");
  PressKey(SurfaceWindow(), kVkEscape);
  Settle();
  ExpectShownIsRepainted("take_template_escape.png");
}

TEST_F(SurfaceDrawing, BondsDrawnAndClickedOnTheSurfaceChangeTheStructure) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  Drag({100, 100}, {140, 100});
  Drag({140, 100}, {160, 130});
  Drag({160, 130}, {200, 130});
  ASSERT_EQ(AtomCount(), 4);
  const TEdBond* middle = PageMolecules(*Handler().Page())[0]->Bonds().At(1);
  Click(Client({(middle->Atom1->X + middle->Atom2->X) / 2, (middle->Atom1->Y + middle->Atom2->Y) / 2}));
  EXPECT_EQ(middle->Order, kOrderDouble) << "a click on a bond cycles its order";
}

TEST_F(SurfaceDrawing, ATemplatePlacedOnABondAndTheResultDragged) {
  ASSERT_TRUE(ChooseTemplateTool(*molecules, "BENZENE"));
  Mouse(ui::PointerAction::Move, {150, 120});
  Click({150, 120});
  ASSERT_EQ(AtomCount(), 6);
  const TEdBond* bond = PageMolecules(*Handler().Page())[0]->Bonds().At(1);
  const TPoint onBond = Client({(bond->Atom1->X + bond->Atom2->X) / 2, (bond->Atom1->Y + bond->Atom2->Y) / 2});
  Mouse(ui::PointerAction::Move, onBond);
  Click(onBond);
  EXPECT_EQ(AtomCount(), 10) << "benzene on a benzene bond gives naphthalene";
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSelect));
  Drag({40, 40}, {400, 300});
  const float x = PageMolecules(*Handler().Page())[0]->Atoms().At(0)->X;
  Drag(onBond, {onBond.X + 60, onBond.Y + 40});
  EXPECT_GT(PageMolecules(*Handler().Page())[0]->Atoms().At(0)->X, x + 100) << "the selection follows the drag";
}

TEST_F(SurfaceDrawing, ATemplateAttachedToASmallStructureIsDrawnSmallAndFreeAtItsOwnSize) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  Drag({150, 150}, {250, 150});
  ASSERT_EQ(AtomCount(), 2);
  TEdMol* small = PageMolecules(*Handler().Page())[0];
  small->SetSizeFactorAll(0.5f);
  Handler().InvalidateAll();
  Settle();
  ASSERT_TRUE(ChooseTemplateTool(*molecules, "BENZENE"));
  const TPoint end = Client(small->Atoms().At(1)->Position());
  Mouse(ui::PointerAction::Move, {400, 300});
  Mouse(ui::PointerAction::Move, end);
  Settle();
  ExpectShownIsRepainted("template_attached_small.png");
  Click(end);
  ASSERT_EQ(AtomCount(), 8);
  for (const TEdAtom* atom : PageMolecules(*Handler().Page())[0]->Atoms()) EXPECT_EQ(atom->SizeFactor, 0.5f);
  Mouse(ui::PointerAction::Move, {420, 320});
  Settle();
  ExpectShownIsRepainted("template_free_own_size.png");
}

}  // namespace
}  // namespace ventrolo::test
