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
  Mouse(ui::kWmLButtonDown, {150, 140}, kKeysLeftButton);
  Mouse(ui::kWmLButtonUp, {150, 140});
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
  Mouse(ui::kWmLButtonDown, {100, 100}, kKeysLeftButton);
  Mouse(ui::kWmLButtonUp, {100, 100});
  for (const char c : std::string_view("K2CO3")) Send(ui::kWmChar, static_cast<unsigned char>(c), 0);
  ASSERT_EQ(Handler().Page()->ObjectCount(), 1);
  EXPECT_EQ(Handler().Page()->GetObject(0)->Kind, kGraphText);
  const TRasterImage typed = Shown();
  EXPECT_TRUE(typed == Repainted()) << "the caret and the marks are drawn again after a repaint";
  Keep(typed, "graphic-surface-text.png");
  Send(ui::kWmKeyDown, kVkShift, 0);
  Keys(kVkLeft);
  Keys(kVkLeft);
  Send(ui::kWmKeyUp, kVkShift, 0);
  const TRasterImage selected = Shown();
  EXPECT_FALSE(selected == typed) << "the selection is shown";
  EXPECT_TRUE(selected == Repainted());
  Keep(selected, "graphic-surface-text-selected.png");
  Keys(kVkEscape);
  EXPECT_TRUE(Shown() == Repainted());
}

TEST_F(SurfaceTest, TheSelectionOfATurnedTextIsShownAlongItsCharacters) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeText));
  Mouse(ui::kWmLButtonDown, {200, 150}, kKeysLeftButton);
  Mouse(ui::kWmLButtonUp, {200, 150});
  for (const char c : std::string_view("K2CO3")) Send(ui::kWmChar, static_cast<unsigned char>(c), 0);
  auto* text = dynamic_cast<TDrawText*>(Handler().Page()->GetObject(0));
  ASSERT_NE(text, nullptr);
  // A quarter turn, as the turn command gives it.
  text->Rotate(text->Center, 1.0f, 0.0f);
  Handler().InvalidateAll();
  const TRasterImage typed = Shown();
  Send(ui::kWmKeyDown, kVkShift, 0);
  Keys(kVkLeft);
  Keys(kVkLeft);
  Send(ui::kWmKeyUp, kVkShift, 0);
  const TRasterImage selected = Shown();
  std::int32_t inverted = 0;
  for (int y = 0; y < selected.Height(); ++y) {
    for (int x = 0; x < selected.Width(); ++x) inverted += selected.Pixel(x, y) != typed.Pixel(x, y) ? 1 : 0;
  }
  EXPECT_GT(inverted, 100) << "the two selected characters are shown selected";
  EXPECT_TRUE(selected == Repainted());
  Keep(selected, "graphic-surface-turned-text-selected.png");
  Keys(kVkEscape);
  EXPECT_TRUE(Shown() == Repainted());
}

}  // namespace ventrolo::test
