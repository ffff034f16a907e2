// The selection of graphic objects on the editor's surface, among structures and texts: selecting,
// deselecting, moving and reordering repaint parts of the window, and after each step the window must show
// what a fresh repaint shows, the antialiased edges of what lies under and over the selection included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "document/pages/picture.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mol_handler.h"
#include "editor_window/editor_fixture.h"
#include "platform/ui/application.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

/// One step of the sequence: a click or a drag of the graphic selection tool, or a command.
struct TSelectionStep {
  const char* What;
  TPoint From;
  TPoint To;
  TPointerState Keys;
  /// A command sent after the gesture; 0 for none.
  std::int32_t Command;
  /// The step goes to the structure handler and back to the graphic one.
  bool SwitchesHandlers;
};

// The page: a benzene ring half under a rectangle, an ellipse over the rectangle's corner and a text above
// them (see SetUp); client pixels.
constexpr TSelectionStep kSelectionSequence[] = {
    {"the rectangle selected", {250, 220}, {250, 220}, kNoKeys, 0, false},
    {"the text added with Shift", {175, 140}, {175, 140}, kWithShift, 0, false},
    // Far enough from the last click that the two make no double click, which would edit the text.
    {"the text taken off again with Shift", {275, 135}, {275, 135}, kWithShift, 0, false},
    {"deselected by a click on empty space", {520, 380}, {520, 380}, kNoKeys, 0, false},
    {"everything in a rectangle", {60, 60}, {560, 400}, kNoKeys, 0, false},
    {"the selection moved", {250, 220}, {290, 250}, kNoKeys, 0, false},
    {"sent to the back", {300, 260}, {300, 260}, kNoKeys, kCmToBack, false},
    {"brought to the front", {320, 240}, {320, 240}, kNoKeys, kCmToFront, false},
    {"deselected again", {530, 400}, {530, 400}, kNoKeys, 0, false},
    {"the ellipse alone, sent to the back", {440, 330}, {440, 330}, kNoKeys, kCmToBack, false},
    {"and brought to the front", {470, 310}, {470, 310}, kNoKeys, kCmToFront, false},
    {"the rectangle alone", {250, 200}, {250, 200}, kNoKeys, 0, false},
    {"the ellipse added and both grouped", {420, 360}, {420, 360}, kWithShift, kCmGroup, false},
    {"the group taken apart", {300, 230}, {300, 230}, kNoKeys, kCmGroup, false},
    {"over to the structures and back", {}, {}, kNoKeys, 0, true},
    {"the selection moved back", {280, 210}, {240, 180}, kNoKeys, 0, false},
    // The structure handler held the two shapes while it was current; they go while it is not.
    {"both turned into polygons", {240, 180}, {240, 180}, kNoKeys, kCmToPolygons, false},
    {"over to the structures and back again", {}, {}, kNoKeys, 0, true},
};

constexpr std::int32_t kZoom = 600;

class GraphicSelection : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    auto structures = std::make_unique<TMolLocalHandler>(Handler());
    molecules = structures.get();
    molecules->Id = 2;
    Handler().AddLocalHandler(std::move(structures));
    auto drawing = std::make_unique<TDrawLocalHandler>(Handler());
    graphics = drawing.get();
    Handler().AddLocalHandler(std::move(drawing));
    Handler().SetLocalHandler(molecules);
    Handler().ActivateLocal();
    // Three times true size, so that the ring's bonds and the text are of a size with the shapes.
    Handler().ZoomTo(kZoom);
    Settle();
    ASSERT_TRUE(ChooseTemplateTool(*molecules, "BENZENE"));
    Mouse(ui::PointerAction::Move, {150, 200});
    Click({150, 200});
    ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSelect));
    Handler().SetLocalHandler(graphics);
    ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeRect));
    Drag({150, 150}, {330, 280});
    ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeEllipse));
    Drag({300, 250}, {440, 340});
    ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeText));
    Click({150, 120});
    Type(SurfaceWindow(), "H2SO4");
    ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeSelect));
    Settle();
    ASSERT_EQ(Handler().Page()->ObjectCount(), 4);
  }

  /// The page point that the client pixel shows.
  TRPoint PagePoint(TPoint client) const {
    TPoint p = client;
    Handler().DeviceToLogical({&p, 1});
    return PointToRPoint(p);
  }
  void Drag(TPoint from, TPoint to, TPointerState keys = {}) {
    constexpr int kSteps = 6;
    Mouse(ui::PointerAction::Move, from, keys);
    Mouse(ui::PointerAction::Press, from, LeftHeld(keys));
    for (int i = 1; i <= kSteps; ++i)
      Mouse(ui::PointerAction::Move, {from.X + (to.X - from.X) * i / kSteps, from.Y + (to.Y - from.Y) * i / kSteps},
            LeftHeld(keys));
    Mouse(ui::PointerAction::Release, to, keys);
    Settle();
  }
  void Click(TPoint at, TPointerState keys = {}) { Drag(at, at, keys); }
  void Settle() {
    for (int i = 0; i < 10000 && molecules->HasIdleWork(); ++i) molecules->DoIdleWork();
    ui::Application::Instance()->ProcessMessages();
  }
  void ExpectShownIsRepainted(const std::string& sheet) {
    const TRasterImage shown = Shown();
    const TRasterImage fresh = Repainted();
    EXPECT_TRUE(shown == fresh) << sheet << ": " << Difference(shown, fresh);
    if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) {
      shown.SavePng(std::filesystem::path(sheets) / sheet);
      fresh.SavePng(std::filesystem::path(sheets) / ("fresh_" + sheet));
    }
  }

  TMolLocalHandler* molecules = nullptr;
  TDrawLocalHandler* graphics = nullptr;
};

TEST_F(GraphicSelection, EveryStepLeavesWhatARepaintShows) {
  ExpectShownIsRepainted("graphic_selection_start.png");
  int index = 0;
  for (const TSelectionStep& step : kSelectionSequence) {
    SCOPED_TRACE(testing::Message() << "step " << index << ": " << step.What);
    if (step.SwitchesHandlers) {
      Handler().SetLocalHandler(molecules);
      ASSERT_TRUE(ChooseStructureTool(*molecules, tool::kSelect));
      Settle();
      ExpectShownIsRepainted("graphic_selection_" + std::to_string(index) + "_structures.png");
      Handler().SetLocalHandler(graphics);
      ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeSelect));
      Settle();
    } else {
      Drag(step.From, step.To, step.Keys);
      if (step.Command != 0) Handler().Command(step.Command);
      Settle();
    }
    ExpectShownIsRepainted("graphic_selection_" + std::to_string(index++) + ".png");
  }
}

}  // namespace
}  // namespace ventrolo::test
