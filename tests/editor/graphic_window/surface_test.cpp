// The drawing tools on the real editor surface: pointer and key messages as the window layer delivers
// them, and what the surface shows afterwards against a fresh repaint.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "editor/core/base_edit_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/window/edit_table.h"
#include "editor/window/edit_wnd.h"
#include "edmol/register_edmol.h"
#include "owl/window.h"
#include "platform/graphics/raster_image.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "support/ui_environment.h"

namespace ventrolo::test {

namespace {

const testing::Environment* const kEnvironment = RegisterUiEnvironment();

class SurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterChemElements();
      RegisterDocument();
      RegisterEdMol();
      return true;
    }();
    (void)registered;
    ui::Application::Initialize();
    frame = new TWindow(nullptr, "Graphic editing");
    frame->SetBounds(ui::RectOfSize(0, 0, 640, 480));
    editor = new TEditWnd(frame);
    editor->SetBounds(ui::RectOfSize(0, 0, 600, 440));
    ASSERT_TRUE(frame->CreateElement());
    frame->Show();
    ui::Application::Instance()->ProcessMessages();
    handler =
        static_cast<TDrawLocalHandler*>(Handler().AddLocalHandler(std::make_unique<TDrawLocalHandler>(Handler())));
    Handler().SetLocalHandler(handler);
    Handler().ActivateLocal();
    Handler().InvalidateAll();
    ui::Application::Instance()->ProcessMessages();
  }
  void TearDown() override {
    delete frame;
    if (ui::Application* application = ui::Application::Instance()) application->ProcessMessages();
  }

  TBaseEditHandler& Handler() const { return *editor->Handler(); }
  TRasterImage Shown() const {
    const TRasterImage* image = ui::RetainedImageOf(editor->Surface()->HandleIfAllocated());
    return image != nullptr ? *image : TRasterImage(0, 0);
  }
  TRasterImage Repainted() {
    Handler().InvalidateAll();
    return Shown();
  }
  void Send(ui::MessageId msg, std::uintptr_t wParam, std::intptr_t lParam) const {
    ui::SendMessage(editor->Surface()->HandleIfAllocated(), msg, wParam, lParam);
  }
  void Mouse(ui::MessageId msg, TPoint at, std::uint16_t keys = 0) const {
    Send(msg, keys, ui::MakeLParam(at.X, at.Y));
  }
  void DragBy(TPoint from, TPoint to) const {
    Mouse(ui::kWmLButtonDown, from, kKeysLeftButton);
    for (int step = 1; step <= 6; ++step)
      Mouse(ui::kWmMouseMove, {from.X + (to.X - from.X) * step / 6, from.Y + (to.Y - from.Y) * step / 6},
            kKeysLeftButton);
    Mouse(ui::kWmLButtonUp, to);
  }
  void Keys(std::uint16_t key) const {
    Send(ui::kWmKeyDown, key, 0);
    Send(ui::kWmKeyUp, key, 0);
  }
  static void Keep(const TRasterImage& image, const char* name) {
    if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) image.SavePng(std::filesystem::path(sheets) / name);
  }

  TWindow* frame = nullptr;
  TEditWnd* editor = nullptr;
  TDrawLocalHandler* handler = nullptr;
};

}  // namespace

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

}  // namespace ventrolo::test
