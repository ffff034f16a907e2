#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/pages/picture.h"
#include "editor_window/editor_fixture.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/paint.h"
#include "platform/ui/system_colours.h"
#include "platform/ui/window.h"
#include "system/process.h"

namespace ventrolo::test {
namespace {

using namespace std::chrono_literals;

class EditorX11Test : public EditorTest {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    EditorTest::SetUp();
    ASSERT_TRUE(PumpUntil([this] { return ui::IsWindowVisible(Surface().HandleIfAllocated()); }));
    PumpFor(200ms);
  }

  /// The tool waits for the pointer to arrive: each test goes to points of its own.
  void MoveTo(TPoint client) {
    ASSERT_TRUE(SendInput(MouseTo(editor->HandleIfAllocated(), client)));
    PumpFor(30ms);
  }

  void Save(const TRasterImage& image, const std::string& name) {
    if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) image.SavePng(std::filesystem::path(sheets) / name);
  }
};

TEST_F(EditorX11Test, AfterADragThatScrolledTheWindowItShowsWhatAFreshRepaintShows) {
  MoveTo({100, 100});
  ASSERT_TRUE(SendInput({"mousedown", "1"}));
  PumpFor(50ms);
  for (int step = 1; step <= 5; ++step) MoveTo({100 + 40 * step, 100 + 30 * step});
  const TPoint before = Surface().Origin();
  // Below the window: the timer scrolls while the button is held.
  MoveTo({300, 520});
  PumpFor(1200ms);
  EXPECT_GT(Surface().Origin().Y, before.Y);
  const TRasterImage scrolled = Shown();
  const TRasterImage fresh = Repainted();
  Save(scrolled, "editor_x11_scrolled.png");
  EXPECT_TRUE(scrolled == fresh) << Difference(scrolled, fresh);
  MoveTo({320, 300});
  ASSERT_TRUE(SendInput({"mouseup", "1"}));
  ASSERT_TRUE(PumpUntil([this] { return !band->dragging; }));
  PumpFor(100ms);
  EXPECT_EQ(Handler().Page()->ObjectCount(), 1);
  const TRasterImage after = Shown();
  const TRasterImage repainted = Repainted();
  Save(after, "editor_x11_after.png");
  EXPECT_TRUE(after == repainted) << Difference(after, repainted);
}

TEST_F(EditorX11Test, TheCornerBetweenTheScrollBarsShowsTheWindowColour) {
  const ui::WindowHandle window = editor->HandleIfAllocated();
  constexpr std::int32_t kCloseZoom = 800;
  Handler().ZoomTo(kCloseZoom);
  PumpFor(300ms);
  ASSERT_TRUE(ui::HasScrollBar(window, ui::ScrollBarKind::Horizontal));
  ASSERT_TRUE(ui::HasScrollBar(window, ui::ScrollBarKind::Vertical));
  const TRect bounds = ui::WindowRect(window);
  // One pixel of the screen inside the corner, read back as text: "0,0: (r,g,b)  #RRGGBB  ...".
  const TempFolder folder;
  const std::filesystem::path pixel = folder / "corner.txt";
  const std::string crop = "1x1+" + std::to_string(bounds.Right - 3) + "+" + std::to_string(bounds.Bottom - 3);
  if (!sys::RunProcess("import", {"-window", "root", "-crop", crop, "txt:" + pixel.string()}).Succeeded())
    GTEST_SKIP() << "no screen grabber";
  std::ifstream text(pixel);
  std::string line;
  std::string found;
  while (std::getline(text, line)) {
    const std::size_t hash = line.find('#');
    if (line.rfind("0,0:", 0) == 0 && hash != std::string::npos) found = line.substr(hash + 1, 6);
  }
  char expected[7];
  std::snprintf(expected, sizeof expected, "%06X", *ui::SystemColour(ui::kColourButtonFace));
  EXPECT_EQ(found, expected);
}

TEST_F(EditorX11Test, ADoubleClickOnTheSurfaceReachesTheHandlerOnce) {
  MoveTo({200, 200});
  ASSERT_TRUE(SendInput({"click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(PumpUntil([this] { return band->doubleClicks > 0; }, 2s));
  PumpFor(100ms);
  EXPECT_EQ(band->doubleClicks, 1);
}

TEST_F(EditorX11Test, CtrlWheelZoomsInAndTheWheelAloneScrolls) {
  MoveTo({230, 170});
  // The wheel turned up (X button 4) zooms in, and down (button 5) back out.
  ASSERT_TRUE(SendInput({"keydown", "ctrl", "click", "4", "keyup", "ctrl"}));
  ASSERT_TRUE(PumpUntil([this] { return Handler().Zoom() == 300; }, 2s));
  ASSERT_TRUE(SendInput({"keydown", "ctrl", "click", "5", "keyup", "ctrl"}));
  ASSERT_TRUE(PumpUntil([this] { return Handler().Zoom() == 200; }, 2s));
  ASSERT_TRUE(SendInput({"keydown", "ctrl", "click", "4", "keyup", "ctrl"}));
  ASSERT_TRUE(PumpUntil([this] { return Handler().Zoom() == 300; }, 2s));
  const TPoint origin = Surface().Origin();
  ASSERT_TRUE(SendInput({"click", "5"}));
  ASSERT_TRUE(PumpUntil([&] { return Surface().Origin().Y > origin.Y; }, 2s));
  EXPECT_EQ(Handler().Zoom(), 300);
}

TEST_F(EditorX11Test, CtrlWithTheKeypadPlusAndMinusZoomsAndTheMainBlockPlusDoesNot) {
  MoveTo({240, 150});
  ASSERT_TRUE(SendInput({"click", "1"}));  // the surface takes the focus
  PumpFor(100ms);
  const std::int32_t start = Handler().Zoom();
  ASSERT_TRUE(SendInput({"key", "ctrl+KP_Add"}));
  ASSERT_TRUE(PumpUntil([&] { return Handler().Zoom() > start; }, 2s));
  const std::int32_t closer = Handler().Zoom();
  ASSERT_TRUE(SendInput({"key", "ctrl+plus"}));
  PumpFor(200ms);
  EXPECT_EQ(Handler().Zoom(), closer);
  ASSERT_TRUE(SendInput({"key", "ctrl+KP_Subtract"}));
  ASSERT_TRUE(PumpUntil([&] { return Handler().Zoom() == start; }, 2s));
}

TEST_F(EditorX11Test, TabReachesTheSurfaceAndAHeldKeyIsReleasedOnce) {
  MoveTo({260, 140});
  ASSERT_TRUE(SendInput({"click", "1"}));  // the surface takes the focus
  PumpFor(100ms);
  ASSERT_TRUE(SendInput({"key", "Tab"}));
  ASSERT_TRUE(PumpUntil([this] { return !band->keysUp.empty(); }, 2s));
  EXPECT_EQ(band->keysDown.front(), kVkTab);
  band->keysDown.clear();
  band->keysUp.clear();
  ASSERT_TRUE(SendInput({"keydown", "a", "sleep", "1.2", "keyup", "a"}));
  ASSERT_TRUE(PumpUntil([this] { return !band->keysUp.empty(); }, 3s));
  PumpFor(100ms);
  EXPECT_EQ(band->keysUp.size(), 1u);
  EXPECT_GE(band->keysDown.size(), 1u);
}

}  // namespace
}  // namespace ventrolo::test
