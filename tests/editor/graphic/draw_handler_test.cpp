// The page handler of graphic objects: its commands on the selection, their states, the hooks it passes
// on, and every edit as one step of the editor's history.

#include "editor/graphic/draw_local_handler.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/objects/kinds.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/draw_object.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/core/edit_history.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/graphic_ids.h"
#include "graphic_fixture.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

namespace {

class DrawHandlerTest : public GraphicPage {};

}  // namespace

TEST_F(DrawHandlerTest, AlignsToTheSelectionOrThePrintableArea) {
  TGraphObject* a = AddRect(100, 100, 200, 200);
  TGraphObject* b = AddRect(300, 150, 350, 400);
  Selector().Select(a);
  Selector().Select(b);
  Command(kCmAlignLeft);
  EXPECT_EQ(a->GetBounds().Left, 100);
  EXPECT_EQ(b->GetBounds().Left, 100);
  Command(kCmAlignBottom);
  EXPECT_EQ(a->GetBounds().Bottom, 400);
  Command(kCmCentreVertically);
  EXPECT_FLOAT_EQ((a->GetBounds().Top + a->GetBounds().Bottom) / 2, (b->GetBounds().Top + b->GetBounds().Bottom) / 2);
  Selector().Clear();
  Selector().Select(a);
  Command(kCmAlignLeft);
  EXPECT_EQ(a->GetBounds().Left, static_cast<float>(base.PageFormat()->marginLeft));
}

TEST_F(DrawHandlerTest, FitsTheDrawnSelectionToThePrintableWidth) {
  TGraphObject* a = AddRect(400, 400, 600, 500);
  Selector().Select(a);
  Command(kCmFitPrintableWidth);
  const TPageStruct& format = *base.PageFormat();
  EXPECT_NEAR(a->GetDrawBounds().Left, static_cast<float>(format.marginLeft), 0.5f);
  EXPECT_NEAR(a->GetDrawBounds().Right, static_cast<float>(format.pageWidth - format.marginRight), 0.5f);
  EXPECT_NEAR(a->GetBounds().Height(), 100.0f, 0.5f) << "the other direction is kept";
}

TEST_F(DrawHandlerTest, OrderKeepsTheSelectionsOwnOrder) {
  TGraphObject* a = AddRect(0, 0, 10, 10);
  TGraphObject* b = AddRect(20, 0, 30, 10);
  TGraphObject* c = AddRect(40, 0, 50, 10);
  Selector().Select(c);
  Selector().Select(a);
  Command(kCmToFront);
  EXPECT_EQ(Page().GetObject(0), b);
  EXPECT_EQ(Page().GetObject(1), a);
  EXPECT_EQ(Page().GetObject(2), c);
  Command(kCmToBack);
  EXPECT_EQ(Page().GetObject(0), a);
  EXPECT_EQ(Page().GetObject(2), b);
}

TEST_F(DrawHandlerTest, FlipsAndTurnsAboutTheSelection) {
  TGraphObject* a = AddRect(100, 100, 200, 150);
  TGraphObject* b = AddRect(300, 100, 320, 300);
  Selector().Select(a);
  Selector().Select(b);
  Command(kCmFlipLeftRight);
  EXPECT_NEAR(a->GetBounds().Left, 220, 0.5);
  EXPECT_NEAR(b->GetBounds().Left, 100, 0.5);
  Selector().Clear();
  Selector().Select(a);
  const TRRect before = a->GetBounds();
  Command(kCmQuarterTurn);
  EXPECT_NEAR(a->GetBounds().Width(), before.Height(), 0.5);
  EXPECT_NEAR(a->GetBounds().Height(), before.Width(), 0.5);
}

TEST_F(DrawHandlerTest, GroupCommandGroupsUngroupsAndIgnoresOneShape) {
  TGraphObject* a = AddRect(0, 0, 10, 10);
  TGraphObject* b = AddRect(20, 0, 30, 10);
  Selector().Select(a);
  Command(kCmGroup);
  EXPECT_EQ(Page().ObjectCount(), 2);
  EXPECT_EQ(CommandState(kCmGroup), "disabled");
  Selector().Select(b);
  EXPECT_EQ(CommandState(kCmGroup), "enabled");
  Command(kCmGroup);
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(Page().GetObject(0)->Kind, kGraphGroup);
  EXPECT_TRUE(CommandChecked(kCmGroup));
  Command(kCmGroupAlt);
  EXPECT_EQ(Page().ObjectCount(), 2);
  EXPECT_EQ(Selector().Count(), 2);
}

TEST_F(DrawHandlerTest, JoinsTouchingLinesIntoOnePolyline) {
  TGraphObject* first = AddLine(0, 0, 100, 0);
  TGraphObject* third = AddLine(100, 100, 0, 100);
  TGraphObject* second = AddLine(100, 0, 100, 100);
  Selector().Select(first);
  Selector().Select(third);
  Selector().Select(second);
  EXPECT_EQ(CommandState(kCmJoinLines), "enabled");
  Command(kCmJoinLines);
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(Page().GetObject(0)->Kind, kGraphPolyline);
  EXPECT_EQ(RRectToRect(Page().GetObject(0)->GetBounds()), (TRect{0, 0, 100, 100}));
  EXPECT_EQ(CommandState(kCmJoinLines), "disabled");
}

TEST_F(DrawHandlerTest, ConvertsShapesToPolygons) {
  Selector().Select(AddRect(0, 0, 100, 50));
  Command(kCmToPolygons);
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(Page().GetObject(0)->Kind, kGraphPolygon);
  EXPECT_TRUE(Selector().IsSelected(Page().GetObject(0)));
}

TEST_F(DrawHandlerTest, DeletingOneBracketDeletesItsPartner) {
  TPicture& page = Page();
  const TPenStyle* pen = page.AddStyleAs(TPenStyle(TGrPenInfo{}));
  const TBrushStyle* brush = page.AddStyleAs(TBrushStyle(TGrBrushInfo{}));
  auto left = std::make_unique<TDrawOneBracket>(kBracketSquareOne, &page, pen, brush, true, sys::TGUID{});
  left->SetFromTwoPoints({100, 100}, {100, 300});
  const sys::TGUID id = left->GetLinkID();
  auto right = std::make_unique<TDrawOneBracket>(kBracketSquareOne, &page, pen, brush, false, id);
  right->SetFromTwoPoints({400, 100}, {400, 300});
  TGraphObject* l = page.Insert(std::move(left));
  page.Insert(std::move(right));
  AddRect(0, 0, 10, 10);
  page.ReleaseStyle(pen);
  page.ReleaseStyle(brush);
  Selector().Select(l);
  Command(kCmDeleteSelection);
  ASSERT_EQ(page.ObjectCount(), 1);
  EXPECT_EQ(page.GetObject(0)->Kind, kGraphRect);
}

TEST_F(DrawHandlerTest, CommandStatesFollowTheSelection) {
  TGraphObject* a = AddRect(0, 0, 10, 10);
  Selector().Select(a);
  for (const std::int32_t id : {kCmToBack, kCmAlignLeft, kCmCentreVertically, kCmFitPrintableWidth})
    EXPECT_EQ(CommandState(id), "enabled") << id;
  EXPECT_EQ(CommandState(kCmFlipLeftRight), "enabled");
  Selector().Deselect(a);
  for (const std::int32_t id : {kCmToBack, kCmToFront, kCmAlignLeft, kCmAlignTop, kCmAlignRight, kCmAlignBottom,
                                kCmCentreHorizontally, kCmCentreVertically})
    EXPECT_EQ(CommandState(id), "disabled") << id;
  EXPECT_FALSE(handler->Command(4242));
  EXPECT_TRUE(handler->Command(kCmAlignLeft)) << "a known command counts as handled on an empty selection";
}

TEST_F(DrawHandlerTest, SwitchingModesMovesTheCheck) {
  EXPECT_TRUE(CommandChecked(kModeSelect));
  Choose(kModeRect);
  EXPECT_FALSE(CommandChecked(kModeSelect));
  EXPECT_TRUE(CommandChecked(kModeRect));
}

TEST_F(DrawHandlerTest, EveryEditIsOneStepOfTheHistory) {
  TGraphObject* a = AddRect(100, 100, 200, 200);
  AddRect(300, 100, 400, 200);
  const std::string start = Snapshot();
  Selector().Select(a);
  Command(kCmAlignRight);
  const std::string aligned = Snapshot();
  ASSERT_NE(aligned, start);
  Command(kCmFlipTopBottom);
  Command(kCmDeleteSelection);
  EXPECT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(base.History().UndoCount(), 3u);
  ASSERT_TRUE(base.Undo());
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), aligned);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Snapshot(), start);
  EXPECT_FALSE(base.Undo());
  ASSERT_TRUE(base.Redo());
  EXPECT_EQ(Snapshot(), aligned);
  EXPECT_TRUE(Selector().IsEmpty()) << "no pointer into the replaced page is kept";
}

TEST_F(DrawHandlerTest, TheSelectionsEditsRecordTheirOwnSteps) {
  // Each edit is made on the selection itself: no mode and no command announces it, and still it is one
  // step of the history, under the caption the user sees, that Undo takes back whole.
  struct TCase {
    const char* caption;
    std::function<void(TDrawSelector&)> edit;
  };
  const TCase cases[] = {
      {"Move",
       [](TDrawSelector& s) {
         s.MoveBy({0, 0}, {40, 25}, false);
       }},
      {"Duplicate",
       [](TDrawSelector& s) {
         s.MoveBy({0, 0}, {40, 25}, true);
       }},
      {"Resize",
       [](TDrawSelector& s) {
         s.Stretch(s.Bounds(), {100, 100, 500, 300});
       }},
      {"Rotate",
       [](TDrawSelector& s) {
         TRPoint point{300, 150};
         s.Turn({150, 150}, point, 0, {300, 150}, {150, 300}, true);
       }},
      {"Align", [](TDrawSelector& s) { s.Align(kAlignSelBottom); }},
      {"Flip", [](TDrawSelector& s) { s.Flip(TFlipAxis::TopToBottom); }},
      {"Turn", [](TDrawSelector& s) { s.QuarterTurn(); }},
      {"Order", [](TDrawSelector& s) { s.Order(TOrderDirection::ToBack); }},
      {"Group", [](TDrawSelector& s) { s.Group(); }},
      {"Convert to polygons",
       [this](TDrawSelector& s) {
         s.Select(Page().GetObject(0));
         s.ConvertToPolygons();
       }},
      {"Join lines", [](TDrawSelector& s) { s.JoinLines(); }},
      {"Change style", [](TDrawSelector& s) { s.ChangeObjects([](TGraphObject& o) { o.Move(5, 0); }); }},
      {"Delete", [](TDrawSelector& s) { s.DeleteSelection(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    base.History().Clear();
    Selector().Clear();
    while (Page().ObjectCount() > 0) Page().FreeObjectAt(0);
    AddRect(300, 100, 400, 200);
    Selector().Select(AddLine(100, 100, 200, 100));
    Selector().Select(AddLine(200, 100, 200, 200));
    const std::string start = Snapshot();
    c.edit(Selector());
    ASSERT_NE(Snapshot(), start);
    ASSERT_EQ(base.History().UndoCount(), 1u);
    EXPECT_EQ(base.History().NextUndo()->Name(), c.caption);
    ASSERT_TRUE(base.Undo());
    EXPECT_EQ(Snapshot(), start);
  }
}

TEST_F(DrawHandlerTest, GraphicAndOtherEditsShareOneHistoryInTheirOrder) {
  /// An edit of another kind, as the structure recorder gives the history.
  struct TOtherEdit : TUndoAction {
    explicit TOtherEdit(std::vector<std::string>& log) : log_(&log) {}
    void Undo() override { log_->push_back("other undone"); }
    void Redo() override { log_->push_back("other redone"); }
    std::vector<std::string>* log_;
  };
  std::vector<std::string> log;
  TGraphObject* a = AddRect(100, 100, 200, 200);
  Selector().Select(a);
  Command(kCmAlignRight);
  const std::string first = Snapshot();
  base.History().Add(std::make_unique<TOtherEdit>(log));
  Command(kCmFlipLeftRight);
  Command(kCmDeleteSelection);
  ASSERT_EQ(base.History().UndoCount(), 4u);
  base.Undo();
  base.Undo();
  EXPECT_EQ(Snapshot(), first);
  EXPECT_TRUE(log.empty());
  base.Undo();
  EXPECT_EQ(log, std::vector<std::string>{"other undone"});
  base.Undo();
  EXPECT_EQ(Page().ObjectCount(), 1);
  base.Redo();
  EXPECT_EQ(Snapshot(), first);
  base.Redo();
  EXPECT_EQ(log.back(), "other redone");
}

TEST_F(DrawHandlerTest, KeysAndButtonsReachTheModeOnlyWhereTheyShould) {
  Choose(kModePolyline);
  Click({100, 100});
  Click({200, 100});
  base.RightButtonDown({300, 300}, kLeftHeld);
  Key(kVkEscape);
  EXPECT_EQ(Page().ObjectCount(), 0) << "Escape drops the polyline being drawn";
}

TEST_F(DrawHandlerTest, CopiesGoToAPictureAndPasteBackAsOneEdit) {
  Selector().Select(AddRect(0, 0, 100, 100));
  Selector().Select(AddLine(200, 0, 300, 50));
  TPicture clip(nullptr, 300);
  handler->CopySelectionTo(clip);
  ASSERT_EQ(clip.ObjectCount(), 2);
  EXPECT_TRUE(handler->InsertPicture(clip));
  EXPECT_EQ(Page().ObjectCount(), 4);
  EXPECT_EQ(Selector().Count(), 2);
  EXPECT_TRUE(Selector().IsSelected(Page().GetObject(3)));
  base.Undo();
  EXPECT_EQ(Page().ObjectCount(), 2);
}

TEST_F(DrawHandlerTest, CutKeepsTheSelectionWhenNothingCopiesIt) {
  Selector().Select(AddRect(0, 0, 100, 100));
  Command(kCmCutSelection);
  EXPECT_EQ(Page().ObjectCount(), 1) << "a cut that reached no clipboard deletes nothing";
  EXPECT_EQ(base.History().UndoCount(), 0u);
}

TEST_F(DrawHandlerTest, MappingOntoAZeroWidthKeepsTheHorizontalScale) {
  TGraphObject* a = AddRect(100, 100, 200, 200);
  Selector().Select(a);
  TRRect from = Selector().Bounds();
  Selector().MapSelection(from, {300, 100, 300, 300}, 0);
  EXPECT_EQ(RRectToRect(a->GetBounds()), (TRect{100, 100, 200, 300}));
  EXPECT_EQ(Selector().LastTransform().ScaleX, 1.0f);
}

TEST_F(DrawHandlerTest, ColourCommandsChangeLinesAndFills) {
  TGraphObject* a = AddRect(0, 0, 100, 100);
  Selector().Select(a);
  handler->RemoveFill();
  handler->SetFillColor(0x0000FF);
  handler->SetLineColor(0x00FF00);
  handler->RemoveLines();
  EXPECT_EQ(base.History().UndoCount(), 4u);
  auto* shape = dynamic_cast<TBaseDrawObject*>(Page().GetObject(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Brush()->Info.Kind, kBrushSolid);
  EXPECT_EQ(shape->Brush()->Info.Color, 0x0000FFu);
  EXPECT_TRUE(shape->Pen()->IsNone());
}

TEST_F(DrawHandlerTest, FillColourAlsoColoursSelectedText) {
  TypeNewText({500, 500}, "Cl");
  Choose(kModeSelect);
  TGraphObject* rect = AddRect(0, 0, 100, 100);
  auto* shape = dynamic_cast<TBaseDrawObject*>(rect);
  ASSERT_NE(shape, nullptr);
  handler->Selector().Select(rect);
  handler->RemoveFill();
  ASSERT_TRUE(shape->Brush() == nullptr || shape->Brush()->IsNone());
  Selector().Select(Page().GetObject(0));
  handler->SetFillColor(0x00AA00);
  ASSERT_NE(shape->Brush(), nullptr);
  EXPECT_EQ(shape->Brush()->Info.Kind, kBrushSolid);
  EXPECT_EQ(shape->Brush()->Info.Color, 0x00AA00u);
  const auto* text = dynamic_cast<const TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text->FirstItem()->FirstItem()->FirstItem()->Font->Info().Color, 0x00AA00u);
}

}  // namespace ventrolo::test
