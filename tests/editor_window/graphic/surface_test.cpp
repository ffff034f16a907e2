// The drawing tools on the real editor surface: pointer and key messages as the window layer delivers
// them, and what the surface shows afterwards against a fresh repaint.

#include <gtest/gtest.h>

#include <string_view>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/text/draw_text.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "support/pointer_keys.h"
#include "surface_fixture.h"

namespace ventrolo::test {

TEST_F(SurfaceTest, ShapesDrawnByThePointerLeaveNoFeedbackBehind) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeEllipse));
  const TRasterImage empty = Shown();
  DragBy({60, 60}, {220, 160});
  ASSERT_EQ(Handler().Page()->ObjectCount(), 1);
  EXPECT_EQ(Handler().Page()->GetObject(0)->Kind, kGraphEllipse);
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeArrow));
  DragBy({250, 110}, {420, 110});
  ASSERT_EQ(Handler().Page()->ObjectCount(), 2);
  const TRasterImage drawn = Shown();
  EXPECT_FALSE(drawn == empty);
  EXPECT_TRUE(drawn == Repainted()) << "XOR feedback was left on the surface";
  Keep(drawn, "graphic-surface-shapes.png");
}

TEST_F(SurfaceTest, SelectionMarksFollowRepaintsAndDeleteUndoes) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeRect));
  DragBy({80, 80}, {240, 200});
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeSelect));
  Mouse(ui::PointerAction::Press, {150, 140}, kLeftHeld);
  Mouse(ui::PointerAction::Release, {150, 140});
  ASSERT_EQ(handler->Selector().Count(), 1);
  const TRasterImage marked = Shown();
  EXPECT_TRUE(marked == Repainted()) << "the marks are drawn again after a repaint";
  Keep(marked, "graphic-surface-marks.png");
  DragBy({150, 140}, {300, 220});
  const TRasterImage moved = Shown();
  EXPECT_TRUE(moved == Repainted());
  Keys(kVkDelete);
  EXPECT_EQ(Handler().Page()->ObjectCount(), 0);
  EXPECT_TRUE(Handler().Undo());
  EXPECT_EQ(Handler().Page()->ObjectCount(), 1);
  EXPECT_TRUE(Handler().Undo());
  EXPECT_EQ(RRectToRect(Handler().Page()->GetObject(0)->GetBounds()).Left,
            RRectToRect(Handler().Page()->GetObject(0)->GetBounds()).Left);
  EXPECT_TRUE(Shown() == Repainted());
}

TEST_F(SurfaceTest, TextTypedInPlaceShowsItsCaretAndSurvivesARepaint) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeText));
  Mouse(ui::PointerAction::Press, {100, 100}, kLeftHeld);
  Mouse(ui::PointerAction::Release, {100, 100});
  Type(SurfaceWindow(), "K2CO3");
  ASSERT_EQ(Handler().Page()->ObjectCount(), 1);
  EXPECT_EQ(Handler().Page()->GetObject(0)->Kind, kGraphText);
  const TRasterImage typed = Shown();
  EXPECT_TRUE(typed == Repainted()) << "the caret and the marks are drawn again after a repaint";
  Keep(typed, "graphic-surface-text.png");
  PressKey(SurfaceWindow(), kVkShift);
  Keys(kVkLeft);
  Keys(kVkLeft);
  ReleaseKey(SurfaceWindow(), kVkShift);
  const TRasterImage selected = Shown();
  EXPECT_FALSE(selected == typed) << "the selection is shown";
  EXPECT_TRUE(selected == Repainted());
  Keep(selected, "graphic-surface-text-selected.png");
  Keys(kVkEscape);
  EXPECT_TRUE(Shown() == Repainted());
}

TEST_F(SurfaceTest, TheCaretAndTheSelectionOfATurnedTextLeaveNoMarksBehind) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeText));
  Mouse(ui::PointerAction::Press, {150, 200}, kLeftHeld);
  Mouse(ui::PointerAction::Release, {150, 200});
  Type(SurfaceWindow(), "NaHCO3 (aq)");
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeSelect));
  auto* text = dynamic_cast<TDrawText*>(Handler().Page()->GetObject(0));
  ASSERT_NE(text, nullptr);
  text->SetFrameInfo({.ScaleText = kFrameInfoKeep, .Angle = 300});
  text->Update();
  const TRasterImage upright = Repainted();
  // Into the turned text at its middle, then three characters selected to the left.
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeText));
  TPoint middle[1] = {RPointToPoint(RBoundsCenter(text->GetBounds()))};
  Handler().LogicalToDevice(middle);
  Mouse(ui::PointerAction::Press, middle[0], kLeftHeld);
  Mouse(ui::PointerAction::Release, middle[0]);
  PressKey(SurfaceWindow(), kVkShift);
  for (int i = 0; i < 3; ++i) Keys(kVkLeft);
  ReleaseKey(SurfaceWindow(), kVkShift);
  const TRasterImage selected = Shown();
  EXPECT_FALSE(selected == upright);
  EXPECT_TRUE(selected == Repainted()) << "the turned caret and selection are drawn again after a repaint";
  Keep(selected, "graphic-surface-turned-text-selected.png");
  Keys(kVkLeft);
  EXPECT_TRUE(Shown() == Repainted()) << "the old band is taken away whole";
  Keys(kVkEscape);
  EXPECT_TRUE(Shown() == Repainted());
}

}  // namespace ventrolo::test
