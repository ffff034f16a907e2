// The molecule handler and its modes, driven through the base handler without a window.
#include "editor/molecule/mol_handler.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/styles/pen_brush_styles.h"
#include "editor/core/test_handlers.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mode_handler.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"
#include "structure_fixture.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

/// Records what reaches the mode, and drags as soon as the pointer moves with the button down.
class TRecordingMode : public TModeHandler {
 public:
  using TModeHandler::TModeHandler;
  void LeftButtonDown(const TPoint& /*p*/, TPointerState /*keys*/) override { ++downs; }
  void LeftButtonUp(const TPoint& /*p*/, TPointerState /*keys*/) override { ++ups; }
  void PointerMove(const TPoint& /*p*/, TPointerState /*keys*/) override {
    if (ButtonDown) Dragging = true;
  }
  void LeftDoubleClick(const TPoint& /*p*/, TPointerState /*keys*/) override { ++doubleClicks; }
  void RightButtonDown(const TPoint& /*p*/, TPointerState /*keys*/) override { ++rightPresses; }
  void AuxPointerEvent(const TPoint& /*p*/, TPointerState /*keys*/) override { ++auxPresses; }
  std::uint16_t GetCursor() override { return kCursorCross; }
  int downs = 0;
  int ups = 0;
  int doubleClicks = 0;
  int rightPresses = 0;
  int auxPresses = 0;
};

/// A mode under which, once it hides, no object is hot, as while a template follows the pointer.
class THidingMode : public TModeHandler {
 public:
  using TModeHandler::TModeHandler;
  bool HidesHotObject() override { return hides; }
  bool hides = false;
};

/// Records the structure notices, with the model's recalculation on placement as it stood for each.
class TNoticingHandler : public TMolLocalHandler {
 public:
  using TMolLocalHandler::TMolLocalHandler;
  void StructureNotice(std::int32_t code) override {
    notices.push_back(code);
    recalculating.push_back(EditorState().RecalculateOnPlacement);
  }
  std::vector<std::int32_t> notices;
  std::vector<bool> recalculating;
};

/// Counts the link highlights drawn in XOR: an even count leaves the window as it was.
class TLinkCountingHandler : public TMolLocalHandler {
 public:
  using TMolLocalHandler::TMolLocalHandler;
  int highlights = 0;

 private:
  void DrawLinkHighlight(const TGraphObject& /*object*/) override { ++highlights; }
};

class MolHandlerTest : public HandlerPage {
 protected:
  MolHandlerTest() { SetMode<TRecordingMode>(0); }
  TRecordingMode* Mode() const { return static_cast<TRecordingMode*>(handler->Mode()); }
};

TEST_F(MolHandlerTest, AModeNeedsAMoleculeHandlerAndTakesOverTheLastAnchor) {
  EXPECT_THROW(TRecordingMode(nullptr), EFail);
  Mode()->Anchor = {10, 20, 30, 40};
  SetMode<TRecordingMode>(0);
  EXPECT_EQ(Mode()->Anchor, (TRect{10, 20, 30, 40}));
}

TEST_F(MolHandlerTest, OnlyAPressAndItsOwnReleaseReachTheMode) {
  base.LeftButtonDown({100, 100}, kLeftHeld);
  base.LeftButtonDown({100, 100}, kLeftHeld);
  EXPECT_EQ(Mode()->downs, 1);
  base.LeftButtonUp({100, 100}, {});
  EXPECT_EQ(Mode()->ups, 1);
  EXPECT_EQ(Mode()->CurrentPoint, (TPoint{100, 100}));
  base.LeftButtonUp({120, 100}, {});
  EXPECT_EQ(Mode()->ups, 1) << "a release without its own press would act on a stale anchor";
}

TEST_F(MolHandlerTest, ClicksOffAnAtomReachTheModeWithTheirPointAndOnAnAtomOpenItsDialog) {
  auto chain = Chain(2, 300, 300);
  const TPoint off{900, 900};
  const TPoint onAtom{300, 300};
  base.LeftDoubleClick(off, {});
  EXPECT_EQ(Mode()->doubleClicks, 1);
  EXPECT_EQ(Mode()->CurrentPoint, off);
  base.RightButtonDown({910, 900}, kWithShift);
  EXPECT_EQ(Mode()->rightPresses, 1);
  EXPECT_TRUE(Mode()->KeyState.shift);
  base.AuxPointerEvent({920, 900}, {});
  EXPECT_EQ(Mode()->auxPresses, 1);
  EXPECT_EQ(Mode()->CurrentPoint, (TPoint{920, 900}));
  // Over an atom a double click opens the atom's dialog and a right press its menu, as chemists expect;
  // with no window to ask, nothing changes and the mode is not asked.
  base.LeftDoubleClick(onAtom, {});
  base.RightButtonDown(onAtom, {});
  EXPECT_EQ(Mode()->doubleClicks, 1);
  EXPECT_EQ(Mode()->rightPresses, 1);
  EXPECT_EQ(chain[0]->GetElementText(), "C");
}

TEST_F(MolHandlerTest, TheCursorOverrideAndTheStructureChangeNotice) {
  EXPECT_EQ(handler->GetCursor(), kCursorCross);
  handler->BeginBusy();
  EXPECT_EQ(handler->GetCursor(), 2001);
  handler->ShowArrowCursor();
  EXPECT_EQ(handler->GetCursor(), kCursorArrow) << "the arrow whatever the mode asks for";
  handler->EndBusy();
  EXPECT_EQ(handler->GetCursor(), kCursorCross);
  handler->NotifyStructureChange();
  EXPECT_EQ(base.traces.back(), "19:0:1");
  base.traces.clear();
  handler->NotifyStructureChangeGuarded();
  EXPECT_EQ(base.traces, std::vector<std::string>{"19:0:1"});
  EXPECT_FALSE(handler->PaintGuard) << "the guard holds only for the notice";
}

TEST_F(MolHandlerTest, TheLassoStartsWhenTheModeBeginsToDrag) {
  handler->UseLasso(true);
  base.LeftButtonDown({100, 100}, kLeftHeld);
  base.PointerMove({150, 120}, kLeftHeld);
  ASSERT_TRUE(handler->Lasso()->Active());
  EXPECT_EQ(handler->Lasso()->Count(), 1);
  base.PointerMove({180, 180}, kLeftHeld);
  EXPECT_EQ(handler->Lasso()->Count(), 2);
  base.LeftButtonUp({180, 180}, {});
  EXPECT_FALSE(handler->Lasso()->Active());
}

TEST_F(MolHandlerTest, DeletingABridgeLeavesTwoMoleculesAndUndoBringsOneBack) {
  auto left = Ring(6, 300, 300);
  auto right = Ring(6, 600, 300, left[0]->Owner);
  TEdBond* bridge = AddEdSingleBond(left[0], right[3], 1);
  bridge->IncludeState(kStateSelected);
  handler->DeleteSelection();
  EXPECT_EQ(Molecules().size(), 2u);
  ASSERT_TRUE(base.Undo());
  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 1u);
  EXPECT_EQ(molecules[0]->Bonds().Count(), 13);
  ASSERT_TRUE(base.Redo());
  EXPECT_EQ(Molecules().size(), 2u);
}

TEST_F(MolHandlerTest, InsertPictureCountsOnlyAMoleculeFirstAsHavingAtoms) {
  TPicture empty(nullptr, 300);
  EXPECT_FALSE(handler->InsertPicture(empty));
  EXPECT_EQ(base.Page()->ObjectCount(), 0);

  const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
  TPicture shapes(nullptr, 300);
  shapes.Insert(std::make_unique<TDrawRect>(&shapes, 10, 10, 50, 50, &pen, &brush));
  EXPECT_FALSE(handler->InsertPicture(shapes)) << "a rectangle first has no atoms";
  EXPECT_EQ(base.Page()->ObjectCount(), 1);

  TPicture structure(nullptr, 300);
  target = &structure;
  Chain(3, 100, 100);
  EXPECT_TRUE(handler->InsertPicture(structure));
  target = base.Page();
  ASSERT_EQ(Molecules().size(), 1u);
  EXPECT_TRUE(Molecules()[0]->Atoms().At(0)->IsSelected());
  EXPECT_NE(handler->FirstNewAtom, nullptr);
}

TEST_F(MolHandlerTest, PastingAndAPendingNoticeReachTheStructureNotice) {
  auto owned = std::make_unique<TNoticingHandler>(base);
  TNoticingHandler* handler = owned.get();
  handler->Id = 2;
  std::vector<std::string> local;
  handler->SetActionTracer(std::make_unique<TRecordingTracer>(local));
  base.AddLocalHandler(std::move(owned));
  base.SetLocalHandler(handler);
  base.ActivateLocal();
  handler->SetTool(0, std::make_unique<TRecordingMode>(handler));

  TPicture structure(nullptr, 300);
  target = &structure;
  Chain(2, 100, 100);
  target = base.Page();
  ASSERT_TRUE(handler->InsertPicture(structure));
  EXPECT_EQ(handler->notices, std::vector<std::int32_t>{TMolLocalHandler::kStructureNoticePlaced});
  EXPECT_EQ(handler->recalculating, std::vector<bool>{false}) << "the notice comes before the recalculation";
  EXPECT_TRUE(EditorState().RecalculateOnPlacement);
  EXPECT_TRUE(handler->Pasted);
  ASSERT_GE(local.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(local.end() - 3, local.end()),
            (std::vector<std::string>{"1021:0:0", "1023:0:0", "5:20226:1"}));

  while (handler->HasIdleWork()) handler->DoIdleWork();
  handler->notices.clear();
  handler->NotifyPending = true;
  EXPECT_TRUE(handler->HasIdleWork());
  handler->DoIdleWork();
  EXPECT_EQ(handler->notices, std::vector<std::int32_t>{TMolLocalHandler::kStructureNoticePending});
  EXPECT_FALSE(handler->NotifyPending);
  EXPECT_FALSE(handler->HasIdleWork());
}

TEST_F(MolHandlerTest, TheIdleRecalculationRunsWhileTheGraphicToolsAreCurrent) {
  Chain(3, 300, 300);
  AddCurrentDrawHandler(base);
  handler->StructuresChanged();
  ASSERT_TRUE(handler->HasIdleWork());
  EXPECT_TRUE(base.QueryLocalIdleWork());
  for (int calls = 0; base.QueryLocalIdleWork() && calls < 100; ++calls) base.RunLocalIdleWork();
  EXPECT_FALSE(handler->HasIdleWork()) << "the editor runs the structures' work whichever tools are current";
}

TEST_F(MolHandlerTest, OnlyTheToolsThatDrawStructuresAreDrawingTools) {
  const struct {
    std::int32_t tool;
    bool drawing;
  } cases[] = {{0, false}, {tool::kChain, true}, {tool::kCleanUp, false}};
  for (const auto& c : cases) {
    SetMode<TRecordingMode>(c.tool);
    EXPECT_EQ(handler->IsDrawingTool(), c.drawing) << c.tool;
  }
}

TEST_F(MolHandlerTest, SwitchingGraphicSelectionOffLetsGoOfTheSelectedObjects) {
  const bool before = GetMolPref().GraphicSelectionOn;
  GetMolPref().GraphicSelectionOn = true;
  const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
  TGraphObject* rect = base.Page()->Insert(std::make_unique<TDrawRect>(base.Page(), 300, 50, 350, 90, &pen, &brush));
  handler->Selector()->Select(rect);
  std::vector<std::string> local;
  handler->SetActionTracer(std::make_unique<TRecordingTracer>(local));
  handler->SetGraphicSelection(true);
  EXPECT_TRUE(local.empty()) << "no change, no trace";
  handler->SetGraphicSelection(false);
  EXPECT_FALSE(GetMolPref().GraphicSelectionOn);
  EXPECT_TRUE(handler->Selector()->IsEmpty());
  EXPECT_EQ(local, std::vector<std::string>{"1023:0:0"});
  GetMolPref().GraphicSelectionOn = before;
}

TEST_F(MolHandlerTest, AStructureToolTakesNoSelectionAndItsSelectionCountsAsEmpty) {
  auto chain = Chain(3, 100, 100);
  SetMode<TRecordingMode>(tool::kChain);
  handler->TakeSelection({chain[0]->Owner});
  EXPECT_FALSE(chain[0]->IsSelected());
  EXPECT_TRUE(handler->IsSelectionEmpty());
  SetMode<TRecordingMode>(0);
  handler->TakeSelection({chain[0]->Owner});
  EXPECT_TRUE(chain[0]->IsSelected());
  EXPECT_FALSE(handler->IsSelectionEmpty());
}

TEST_F(MolHandlerTest, TheHotObjectIsNeverSelected) {
  auto chain = Chain(2, 100, 100);
  handler->SetHotObject(chain[0], nullptr, true);
  EXPECT_EQ(handler->HotAtom(), chain[0]);
  chain[1]->IncludeState(kStateSelected);
  handler->SetHotObject(chain[1], nullptr, true);
  EXPECT_EQ(handler->HotAtom(), nullptr);
}

TEST_F(MolHandlerTest, AnAttachmentPointLightsUpTheAtomsThatMayBindToItInsideGroupsToo) {
  auto point = Chain(2, 100, 100);
  point[0]->NewAttachmentTag(false);
  const sys::TGUID tag = point[0]->AttachmentTag->Own;
  auto loose = Chain(2, 100, 400);
  loose[1]->AddLink(tag);
  auto grouped = Chain(2, 100, 700);
  grouped[0]->AddLink(tag);
  TPicture& page = *base.Page();
  auto group = std::make_unique<TDrawGroup>(&page);
  group->Members.Insert(page.RemoveObjectAt(page.ObjectCount() - 1));
  page.Insert(std::move(group));

  handler->SetHotObject(point[0], nullptr, true);
  EXPECT_EQ(handler->HotList(), (std::vector<TEdAtom*>{loose[1], grouped[0]}));
  handler->SetHotObject(point[1], nullptr, true);
  EXPECT_TRUE(handler->HotList().empty());

  // A mode that hides the hot object leaves none, and no atoms lit with it, even without an update.
  THidingMode* hiding = SetMode<THidingMode>(0);
  handler->SetHotObject(point[0], nullptr, true);
  ASSERT_EQ(handler->HotList().size(), 2u);
  hiding->hides = true;
  handler->SetHotObject(point[0], nullptr, false);
  EXPECT_EQ(handler->HotAtom(), nullptr);
  EXPECT_TRUE(handler->HotList().empty());
}

TEST_F(MolHandlerTest, IdleWorkWaitsWhileADragRunsAndThenSettlesRingsAndCrossings) {
  auto chain = Chain(6, 100, 300);
  AddEdSingleBond(chain[0], chain[5], 1);
  handler->StructuresChanged();
  base.LeftButtonDown({0, 0}, {});
  base.BeginDrag();
  EXPECT_FALSE(handler->HasIdleWork());
  base.EndDrag();
  base.LeftButtonUp({0, 0}, {});
  int steps = 0;
  while (handler->HasIdleWork() && steps++ < 100) handler->DoIdleWork();
  EXPECT_FALSE(handler->HasIdleWork());
  for (const TEdBond* bond : chain[0]->Owner->Bonds()) {
    EXPECT_TRUE(bond->RingBond);
    EXPECT_EQ(bond->OutlineState, kOutlineCrossed);
  }
}

TEST_F(MolHandlerTest, APressOnTheSelectionHighlightsThePartJoinedToIt) {
  auto chain = Chain(4, 100, 100);
  for (TEdAtom* atom : {chain[0], chain[1]}) atom->IncludeStateWithBonds(kStateSelected);
  chain[3]->IncludeState(kStateSelected);
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  const TPoint on = RPointToPoint(chain[0]->Position());
  chain[0]->LabelRect = {on.X - 5, on.Y - 5, on.X + 5, on.Y + 5};
  EXPECT_EQ(handler->PressOnSelection(on, atom, bond), THitResult::Atom);
  EXPECT_TRUE(handler->OverSelection);
  EXPECT_TRUE(chain[0]->HasState(kStateHighlight));
  EXPECT_TRUE(chain[1]->HasState(kStateHighlight));
  EXPECT_FALSE(chain[3]->HasState(kStateHighlight)) << "selected, but not joined by selected bonds";
  EXPECT_EQ(chain[0]->Mark(kMarkFragment), 0) << "the work mark is cleared again";
  chain[2]->LabelRect = {0, 0, 0, 0};
  const TPoint off{3000, 3000};
  EXPECT_EQ(handler->PressOnSelection(off, atom, bond), THitResult::Nothing);
  EXPECT_FALSE(handler->OverSelection);
  EXPECT_FALSE(chain[0]->HasState(kStateHighlight));
}

TEST_F(MolHandlerTest, ABandSelectsStructuresAndGraphicObjectsTogether) {
  auto chain = Chain(2, 100, 100);
  const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
  TGraphObject* rect = base.Page()->Insert(std::make_unique<TDrawRect>(base.Page(), 300, 50, 350, 90, &pen, &brush));
  handler->SelectInRect({0, 0, 400, 400});
  EXPECT_TRUE(chain[0]->IsSelected());
  EXPECT_TRUE(handler->Selector()->Holds(rect));
  TRect bounds;
  ASSERT_TRUE(handler->GetSelectionBounds(bounds));
  EXPECT_GE(bounds.Right, 350);
  handler->SetAsideSelection(1);
  EXPECT_FALSE(chain[0]->IsSelected());
  EXPECT_TRUE(chain[0]->HasState(kStateParked));
  EXPECT_FALSE(handler->Selector()->Holds(rect));
  handler->SetAsideSelection(2);
  EXPECT_TRUE(chain[0]->IsSelected());
  EXPECT_TRUE(handler->Selector()->Holds(rect));
  handler->DeleteSelection();
  EXPECT_EQ(base.Page()->ObjectCount(), 0);
}

TEST_F(MolHandlerTest, ObjectsDeletedDropsEveryPointerIntoThePage) {
  auto chain = Chain(2, 100, 100);
  handler->SetHotObject(chain[0], nullptr, true);
  handler->FirstNewAtom = chain[1];
  base.BroadcastObjectsDeleted();
  EXPECT_EQ(handler->HotAtom(), nullptr);
  EXPECT_EQ(handler->FirstNewAtom, nullptr);
}

TEST(MolHandlerBracket, DroppingTheHotObjectTakesTheCurrentBracketsMarksOff) {
  TTestBaseHandler base;
  auto owned = std::make_unique<TLinkCountingHandler>(base);
  TLinkCountingHandler* handler = owned.get();
  base.AddLocalHandler(std::move(owned));
  base.SetLocalHandler(handler);
  base.ActivateLocal();
  handler->SetTool(0, std::make_unique<TRecordingMode>(handler));
  const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
  TGraphObject* bracket = base.Page()->Insert(std::make_unique<TDrawRect>(base.Page(), 10, 10, 50, 50, &pen, &brush));
  ASSERT_NE(handler->Selector(), nullptr);
  handler->Selector()->SetCurrentBracket(bracket);
  ASSERT_EQ(handler->highlights, 1);
  handler->DropHotObject();
  EXPECT_EQ(handler->highlights, 2) << "the mark drawn in XOR is drawn again to take it off";
  EXPECT_EQ(handler->Selector()->CurrentBracket(), nullptr);
  handler->ForgetHotObject();
  EXPECT_EQ(handler->highlights, 2) << "forgetting draws nothing";
}

}  // namespace
}  // namespace ventrolo::test
