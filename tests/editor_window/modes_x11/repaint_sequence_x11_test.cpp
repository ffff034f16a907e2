// The structure tools under a real X server: the gestures of the repaint sequence made with the pointer of
// the input tool, after each of which the window shows what a fresh repaint shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/core/test_handlers.h"
#include "editor/modes/mode_factory.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "editor_window/editor_fixture.h"
#include "editor_window/modes/repaint_sequence.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/window.h"

namespace ventrolo::test {
namespace {

using namespace std::chrono_literals;

class StructureX11Test : public EditorTest {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    EditorTest::SetUp();
    molecules = AddCurrentMolHandler(Handler(), 2);
    ASSERT_TRUE(PumpUntil([this] { return ui::IsWindowVisible(Surface().HandleIfAllocated()); }));
    PumpFor(200ms);
  }

  /// The tool waits for the pointer to move: a move to where it stands is left out.
  void MoveTo(TPoint client) {
    if (client == pointer_) return;
    ASSERT_TRUE(SendInput(MouseTo(editor->HandleIfAllocated(), client)));
    pointer_ = client;
    PumpFor(30ms);
  }
  /// The button pressed at from, the pointer taken through the middle to to, the button released.
  void Drag(TPoint from, TPoint to) {
    MoveTo(from);
    ASSERT_TRUE(SendInput({"mousedown", "1"}));
    PumpFor(50ms);
    MoveTo({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    MoveTo(to);
    ASSERT_TRUE(SendInput({"mouseup", "1"}));
    PumpFor(100ms);
  }
  /// Below the window the timer scrolls while the button is held; the pointer then comes back.
  void DragScrolling(TPoint from, TPoint back) {
    MoveTo(from);
    ASSERT_TRUE(SendInput({"mousedown", "1"}));
    PumpFor(50ms);
    MoveTo({from.X + 10, from.Y + 10});
    const std::int32_t top = Surface().Origin().Y;
    MoveTo({from.X + 20, editor->ViewRect().Bottom + 15});
    PumpFor(800ms);
    EXPECT_GT(Surface().Origin().Y, top) << "the window scrolled";
    MoveTo(back);
    ASSERT_TRUE(SendInput({"mouseup", "1"}));
    PumpFor(100ms);
  }
  /// The idle recalculation to its end and the window's messages handled.
  void Settle() {
    for (int i = 0; i < 10000 && molecules->HasIdleWork(); ++i) molecules->DoIdleWork();
    PumpFor(50ms);
  }
  TPoint Client(TRPoint page) const {
    TPoint p = RPointToPoint(page);
    Handler().LogicalToDevice({&p, 1});
    return p;
  }
  const TEdMol* LastMolecule() const {
    const std::vector<TEdMol*> mols = PageMolecules(*Handler().Page());
    return mols.empty() || mols.back()->Atoms().IsEmpty() ? nullptr : mols.back();
  }
  TPoint LastAtom() const {
    const TEdMol* mol = LastMolecule();
    return mol != nullptr ? Client(mol->Atoms().At(mol->Atoms().Count() - 1)->Position()) : TPoint{0, 0};
  }
  /// The client point of the last molecule's centre.
  TPoint LastCentre() const {
    const TEdMol* mol = LastMolecule();
    if (mol == nullptr) return {0, 0};
    TRPoint centre{0, 0};
    for (const TEdAtom* atom : mol->Atoms()) centre = {centre.X + atom->X, centre.Y + atom->Y};
    const float n = static_cast<float>(mol->Atoms().Count());
    return Client({centre.X / n, centre.Y / n});
  }
  void ExpectShownIsRepainted(const std::string& sheet) {
    const TRasterImage shown = Shown();
    const TRasterImage fresh = Repainted();
    EXPECT_TRUE(shown == fresh) << sheet << ": " << Difference(shown, fresh);
    if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) shown.SavePng(std::filesystem::path(sheets) / sheet);
  }

  /// A bond from the last atom, away from its molecule's centre.
  void BondFromLastAtom(std::int32_t length) {
    const TPoint from = LastAtom();
    Drag(from, AwayFrom(LastCentre(), from, length));
  }

  TMolLocalHandler* molecules = nullptr;

 private:
  TPoint pointer_{-1, -1};
};

TEST_F(StructureX11Test, EachGestureOfTheSequenceLeavesWhatAFreshRepaintShows) {
  int index = 0;
  for (const TSequenceStep& step : kRepaintSequence) {
    const std::string name = "structure_x11_" + std::to_string(index++);
    SCOPED_TRACE(testing::Message() << "step " << index << ": " << step.What);
    TPoint from = step.FromLastAtom ? LastAtom() : step.From;
    const TPoint to = step.FromLastAtom ? AwayFrom(LastCentre(), from, step.To.X) : step.To;
    if (step.Template != nullptr) {
      ASSERT_TRUE(ChooseTemplateTool(*molecules, step.Template));
      MoveTo({from.X + 1, from.Y});
      Drag(from, from);
    } else {
      ASSERT_TRUE(ChooseStructureTool(*molecules, step.Tool));
      if (step.Scrolls) {
        DragScrolling(from, to);
      } else {
        Drag(from, to);
      }
    }
    Settle();
    ExpectShownIsRepainted(name + ".png");
    MoveTo({30, 30});
    Settle();
    ExpectShownIsRepainted(name + "_moved.png");
  }
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSelect));
  Settle();
  ExpectShownIsRepainted("structure_x11_tool_changed.png");
  int atoms = 0;
  for (const TEdMol* mol : PageMolecules(*Handler().Page())) atoms += mol->Atoms().Count();
  EXPECT_GE(atoms, 12);
}

TEST_F(StructureX11Test, ASelectedChainMovedTurnedNudgedAndDeselectedLeavesWhatAFreshRepaintShows) {
  ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSingleBond));
  Drag({100, 200}, {140, 220});
  for (int i = 0; i < 3; ++i) BondFromLastAtom(40);
  Drag({300, 320}, {340, 320});
  Settle();
  int index = 0;
  for (const TSelectionSequenceStep& step : kChainSelectionSequence) {
    const std::string name = "selection_x11_" + std::to_string(index++);
    SCOPED_TRACE(testing::Message() << "step " << index << ": " << step.What);
    ASSERT_TRUE(ChooseStructureTool(*molecules, step.Tool));
    if (step.Presses > 0) {
      const char* key = step.ArrowKey == kVkRight  ? "Right"
                        : step.ArrowKey == kVkLeft ? "Left"
                        : step.ArrowKey == kVkUp   ? "Up"
                                                   : "Down";
      for (int i = 0; i < step.Presses; ++i) ASSERT_TRUE(SendInput({"key", key}));
    } else {
      // The key held through the drag, if any.
      const char* held = step.Keys.shift ? "shift" : step.Keys.control ? "ctrl" : nullptr;
      if (held != nullptr) {
        ASSERT_TRUE(SendInput({"keydown", held}));
      }
      if (step.Scrolls) {
        DragScrolling(step.From, step.To);
      } else {
        Drag(step.From, step.To);
      }
      if (held != nullptr) {
        ASSERT_TRUE(SendInput({"keyup", held}));
      }
    }
    Settle();
    ExpectShownIsRepainted(name + ".png");
    MoveTo({30, 30});
    Settle();
    ExpectShownIsRepainted(name + "_moved.png");
  }
}

}  // namespace
}  // namespace ventrolo::test
