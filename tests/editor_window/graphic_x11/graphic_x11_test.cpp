// The drawing tools under a real X server: pointer and keys from the input tool, through the window layer.

#include <gtest/gtest.h>

#include <chrono>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor_window/edit_table.h"
#include "editor_window/graphic/surface_fixture.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/window.h"

namespace ventrolo::test {
namespace {

using namespace std::chrono_literals;

class GraphicX11Test : public SurfaceTest {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    SurfaceTest::SetUp();
    ASSERT_TRUE(PumpUntil([this] { return ui::IsWindowVisible(editor->Surface()->HandleIfAllocated()); }));
    PumpFor(200ms);
  }
  void MoveTo(TPoint client) {
    ASSERT_TRUE(SendInput(MouseTo(editor->HandleIfAllocated(), client)));
    PumpFor(30ms);
  }
};

TEST_F(GraphicX11Test, ARectangleDraggedByThePointerIsDrawnCleanly) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeRect));
  MoveTo({80, 90});
  ASSERT_TRUE(SendInput({"mousedown", "1"}));
  PumpFor(50ms);
  for (int step = 1; step <= 5; ++step) MoveTo({80 + 40 * step, 90 + 25 * step});
  ASSERT_TRUE(SendInput({"mouseup", "1"}));
  ASSERT_TRUE(PumpUntil([this] { return Handler().Page()->ObjectCount() == 1; }));
  PumpFor(100ms);
  EXPECT_EQ(Handler().Page()->GetObject(0)->Kind, kGraphRect);
  const TRasterImage drawn = Shown();
  EXPECT_TRUE(drawn == Repainted());
  Keep(drawn, "graphic-x11-rect.png");
}

TEST_F(GraphicX11Test, TextTypedOnTheKeyboardLandsInTheText) {
  ASSERT_TRUE(ChooseGraphicTool(*handler, kModeText));
  ASSERT_TRUE(ClickAt(editor->Surface()->HandleIfAllocated(), {120, 150}));
  PumpFor(100ms);
  ASSERT_TRUE(SendInput({"type", "--delay", "40", "NaCl"}));
  ASSERT_TRUE(PumpUntil([this] {
    const auto* text = dynamic_cast<const TDrawText*>(Handler().Page()->GetObject(0));
    return text != nullptr && text->Text->PlainText() == "NaCl";
  }));
  PumpFor(100ms);
  EXPECT_TRUE(Shown() == Repainted());
}

}  // namespace
}  // namespace ventrolo::test
