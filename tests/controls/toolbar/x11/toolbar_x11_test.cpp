#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/settings.h"
#include "controls/lists/popup_menu.h"
#include "controls/toolbar/bar_docking.h"
#include "controls/toolbar/base_toolbar.h"
#include "controls/toolbar/multiple_check_button.h"
#include "controls/toolbar/popup_toolbar.h"
#include "controls/toolbar/toolbar_messages.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/tool_tip.h"
#include "support/desk_paint.h"
#include "system/process.h"

namespace ventrolo::test {
namespace {

/// A tool window with a bar at each edge around a white page on a grey desk.
class DeskWindow : public TWindow, public IBarHost {
 public:
  DeskWindow() : TWindow(nullptr, "Toolbars") { SetBounds({40, 40, 40 + 760, 40 + 520}); }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("DeskWindow", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }

  void Build() {
    ASSERT_TRUE(CreateElement());
    top = MakeBar(TResId::Named("MAINBAR"), TPlacement::Top);
    left = MakeBar(TResId(2301), TPlacement::Left);
    right = MakeBar(TResId(2301), TPlacement::Right);
    bottom = MakeBar(TResId::Named("MAINBAR"), TPlacement::Bottom);
    Show();
    Dock();
  }
  void RelayoutBars() override { Dock(); }
  void Dock() {
    if (!HandleAllocated()) return;
    IDockedBar* const bars[] = {top.get(), bottom.get(), left.get(), right.get()};
    page = DockBarsInRect(bars, ui::ClientRect(HandleIfAllocated()));
    ui::InvalidateWindow(HandleIfAllocated());
  }
  void Paint(TDeviceContext& dc, TPaintInfo&) override { PaintDesk(dc, ui::ClientRect(HandleIfAllocated()), page); }

  std::unique_ptr<TBaseToolbar> top, left, right, bottom;
  TRect page;
  std::vector<std::int32_t> commands;

 private:
  std::unique_ptr<TBaseToolbar> MakeBar(const TResId& name, TPlacement placement) {
    auto bar = TBaseToolbar::Make<TBaseToolbar>(this, name, placement);
    bar->CreateElement();
    return bar;
  }
  void SizeEvent(const ui::TSizeEvent& event) override {
    TWindow::SizeEvent(event);
    Dock();
  }
  bool CommandEvent(const ui::TCommandEvent& event) override {
    const std::int32_t command = event.id;
    commands.push_back(command);
    // The frame checks the drawing tool that was chosen, on both drawing bars.
    if (command >= 401 && command <= 410) {
      left->CheckCommand(command, true);
      right->CheckCommand(command, true);
    }
    if (command == 303) top->CheckCommand(303, true);
    return true;
  }
};

TPoint Centre(const TTool& tool) {
  const TRect r = tool.GetBounds();
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

class ToolbarOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    UserRegDeleteKeyTree("Common Settings\\ToolBars");
    UserRegDeleteKeyTree("Common Settings\\ExtToolBars");
  }
};

TEST_F(ToolbarOnX11, BarsDockHoverPressCheckAndDisable) {
  VENTROLO_NEED_X11();
  DeskWindow desk;
  desk.Build();
  PumpFor(std::chrono::milliseconds(400));
  // Each bar takes its band; the page lies between them.
  const TRect client = ui::ClientRect(desk.HandleIfAllocated());
  EXPECT_EQ(desk.top->Bounds().Top, 0);
  EXPECT_EQ(desk.bottom->Bounds().Bottom, client.Bottom);
  EXPECT_EQ(desk.left->Bounds().Left, 0);
  EXPECT_EQ(desk.right->Bounds().Right, client.Right);
  EXPECT_EQ(desk.page.Top, desk.top->Bounds().Bottom);
  EXPECT_EQ(desk.page.Left, desk.left->Bounds().Right);

  desk.top->EnableCommand(206, false);  // nothing to redo
  desk.left->CheckCommand(401, true);
  desk.right->CheckCommand(401, true);
  desk.top->CheckCommand(303, true);
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("toolbars_docked");

  // Hover: the button under the mouse is the hover tool, and its hint shows after a rest.
  const TTool& save = *desk.top->FindToolByCommand(103);
  ASSERT_TRUE(SendInput(MouseTo(desk.top->Window(), Centre(save))));
  ASSERT_TRUE(PumpUntil([&] { return desk.top->HoverTool == &save; }));
  ASSERT_TRUE(PumpUntil([] { return !ui::ShownToolTip().empty(); }, std::chrono::seconds(3)));
  EXPECT_EQ(ui::ShownToolTip(), "Save the document");
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("toolbar_hover_hint");

  // Pressed, then released inside: the command reaches the frame.
  ASSERT_TRUE(SendInput({"mousedown", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return desk.top->CapturedTool == &save; }));
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("toolbar_pressed");
  ASSERT_TRUE(SendInput({"mouseup", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return !desk.commands.empty(); }));
  EXPECT_EQ(desk.commands.back(), 103);

  // A group button of the drawing bar: choosing it unchecks the one before.
  const TTool& ring = *desk.left->FindToolByCommand(403);
  ASSERT_TRUE(ClickAt(desk.left->Window(), Centre(ring)));
  ASSERT_TRUE(PumpUntil([&] { return desk.commands.back() == 403; }));
  EXPECT_EQ(desk.left->FindCheckedInGroup(1), &ring);
  EXPECT_FALSE(dynamic_cast<TToolButton*>(desk.left->FindToolByCommand(401))->Down);
  // The disabled redo button takes no click.
  const std::size_t before = desk.commands.size();
  ASSERT_TRUE(ClickAt(desk.top->Window(), Centre(*desk.top->FindToolByCommand(206))));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(desk.commands.size(), before);
  Screenshot("toolbar_group_and_disabled");
  // Leaving the bar clears the hover state within the timer's period.
  ASSERT_TRUE(SendInput(MouseTo(desk.HandleIfAllocated(), {400, 300})));
  EXPECT_TRUE(PumpUntil([&] { return desk.top->HoverTool == nullptr && desk.left->HoverTool == nullptr; }));
}

TEST_F(ToolbarOnX11, ADropDownButtonOffersItsAlternatives) {
  VENTROLO_NEED_X11();
  DeskWindow desk;
  desk.Build();
  PumpFor(std::chrono::milliseconds(400));
  auto* bonds = dynamic_cast<TMultipleCheckButton*>(desk.left->FindToolByCommand(402));
  ASSERT_TRUE(bonds);
  const TRect b = bonds->Bounds;
  ASSERT_TRUE(ClickAt(desk.left->Window(), {b.Right - 2, b.Bottom - 2}));
  ASSERT_TRUE(PumpUntil([&] { return bonds->ChoiceMenu != nullptr; }));
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("toolbar_drop_down");
  // The menu opens at the current kind; the keys walk it to the wedge.
  const TPopupMenuEmulator& menu = *bonds->ChoiceMenu;
  const std::int32_t wedge = menu.IndexOfCommand(409);
  ASSERT_GT(wedge, 0);
  std::vector<std::string> keys;
  for (std::int32_t row = 1; row <= wedge; ++row) {
    if (!menu.GetItem(row)->IsSeparator()) keys.insert(keys.end(), {"key", "Down"});
  }
  keys.insert(keys.end(), {"key", "Return"});
  ASSERT_TRUE(SendInput(keys));
  ASSERT_TRUE(PumpUntil([&] { return bonds->ChoiceMenu == nullptr; }));
  ASSERT_TRUE(PumpUntil([&] { return bonds->Command == 409; }));
  EXPECT_TRUE(bonds->Down);
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("toolbar_drop_down_chosen");

  // A click outside closes an open drop-down menu without a choice. The pointer moves off first: a move to
  // where it stands would wait for a motion that never comes.
  ASSERT_TRUE(SendInput(MouseTo(desk.HandleIfAllocated(), {400, 300})));
  ASSERT_TRUE(ClickAt(desk.left->Window(), {b.Right - 2, b.Bottom - 2}));
  ASSERT_TRUE(PumpUntil([&] { return bonds->ChoiceMenu != nullptr; }));
  const std::size_t before = desk.commands.size();
  ASSERT_TRUE(ClickAt(desk.HandleIfAllocated(), {500, 400}));
  ASSERT_TRUE(PumpUntil([&] { return bonds->ChoiceMenu == nullptr; }));
  EXPECT_EQ(desk.commands.size(), before);
}

TEST_F(ToolbarOnX11, ANarrowWindowOverflowsIntoTheChevron) {
  VENTROLO_NEED_X11();
  DeskWindow desk;
  desk.Build();
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(desk.top->OverflowTools.empty());
  desk.SetBounds({40, 40, 40 + 300, 40 + 520});
  ASSERT_TRUE(PumpUntil([&] { return !desk.top->OverflowTools.empty(); }));
  ASSERT_TRUE(desk.top->Tail && desk.top->Tail->Buttons[kTailChevron]);
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("toolbar_overflow");
  const TTool& chevron = *desk.top->Tail->Buttons[kTailChevron];
  ASSERT_TRUE(ClickAt(desk.top->Window(), Centre(chevron)));
  ASSERT_TRUE(PumpUntil([&] { return desk.top->Chevron != nullptr; }));
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("toolbar_chevron_open");
  // The menu lists the tools that did not fit; the keys walk it to zoom out.
  const TPopupMenuEmulator& menu = *desk.top->Chevron;
  const std::int32_t zoomOut = menu.IndexOfCommand(302);
  ASSERT_GE(zoomOut, 0);
  std::vector<std::string> keys;
  for (std::int32_t row = 0; row <= zoomOut; ++row) {
    if (!menu.GetItem(row)->IsSeparator()) keys.insert(keys.end(), {"key", "Down"});
  }
  keys.insert(keys.end(), {"key", "Return"});
  ASSERT_TRUE(SendInput(keys));
  ASSERT_TRUE(PumpUntil([&] { return desk.top->Chevron == nullptr; }));
  ASSERT_TRUE(PumpUntil([&] { return !desk.commands.empty() && desk.commands.back() == 302; }));
  PumpFor(std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace ventrolo::test
