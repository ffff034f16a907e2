#include <gtest/gtest.h>

#include <vector>

#include "controls/lists/custom_list_window.h"
#include "controls/lists/float_list_box.h"
#include "controls/lists/list_messages.h"
#include "controls/lists/list_owner.h"
#include "controls/lists/popup_menu.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/application.h"
#include "support/desk_paint.h"

namespace ventrolo::test {
namespace {

/// A desk with a button-like child that opens the lists and keeps what they tell it.
class ListDesk : public TWindow, public IListOwner {
 public:
  ListDesk() : TWindow(nullptr, "Lists") { SetBounds({40, 40, 40 + 640, 40 + 420}); }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("ListDesk", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }
  void Paint(TDeviceContext& dc, TPaintInfo&) override {
    const TRect client = ui::ClientRect(Window());
    PaintDesk(dc, client, client);
  }
  ui::WindowHandle Window() const { return HandleIfAllocated(); }

  std::vector<std::int32_t> commands;
  std::vector<std::intptr_t> chosen;
  int closed = 0;

 private:
  bool CommandEvent(const ui::TCommandEvent& event) override {
    commands.push_back(event.id);
    return true;
  }
  void ListClosed(const TPopupMenuEmulator*) override { ++closed; }
  void ListChosen(std::uint16_t, std::int32_t index) override { chosen.push_back(index); }
};

/// A child of the desk that counts the presses it gets.
class PressCounter : public TWindow {
 public:
  explicit PressCounter(ui::WinControl* parent) : TWindow(parent, "") {
    SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
    SetBounds({400, 300, 500, 360});
  }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("PressCounter", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }
  bool PointerEvent(const ui::TPointerEvent& event) override {
    if (event.IsPress(ui::kLeftButton)) ++presses;
    return true;
  }
  int presses = 0;
};

/// Six cells in two columns, each a shade of grey, under the top line.
class ShadeCells : public TCustomIndexListWnd {
 public:
  explicit ShadeCells(ui::WinControl* owner) : TCustomIndexListWnd(owner, 2, 6, {28, 28}, 2, true) {}
  void DrawCell(std::int32_t index, const TRect& r) override {
    const auto level = static_cast<std::uint8_t>(255 - index * 40);
    Port->Brush().SetSolid(RGBColor(level, level, level));
    Port->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
};

class ListsOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    ASSERT_TRUE(desk_.CreateElement());
    desk_.Show();
    PumpFor(std::chrono::milliseconds(300));
  }
  ListDesk desk_;
};

TEST_F(ListsOnX11, AMenuWalksIntoItsSubmenuByKeyAndChoosesThere) {
  auto* menu = new TPopupMenuEmulator(&desk_);
  menu->AddItem("&Copy", 1);
  menu->AddItem("Paste", 2, {.enabled = false});
  menu->AddSeparator();
  menu->AddItem("Ring\\Benzene", 11);
  menu->AddItem("Ring\\Cyclohexane", 12);
  menu->AddToggleItem("Show the grid", 20, {.checked = true});
  // The pointer stays off the menu, which would otherwise highlight the entry under it.
  ASSERT_TRUE(SendInput(MouseTo(desk_.Window(), {500, 350})));
  const TPoint at = ui::ClientToScreen(desk_.Window(), {60, 60});
  menu->Popup(at.X, at.Y, false, 1, false);
  PumpFor(std::chrono::milliseconds(300));
  // Down passes the disabled entry and the separator; Right opens the submenu at its first entry.
  ASSERT_TRUE(SendInput({"key", "Down", "key", "Right"}));
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("lists_menu_submenu");
  ASSERT_TRUE(SendInput({"key", "Return"}));
  ASSERT_TRUE(PumpUntil([&] { return desk_.closed == 1; }, std::chrono::seconds(3)));
  EXPECT_EQ(desk_.commands, std::vector<std::int32_t>{11});
}

TEST_F(ListsOnX11, APressOutsideClosesTheMenuAndReachesTheWindowThere) {
  auto* target = new PressCounter(&desk_);
  target->CreateElement();
  PumpFor(std::chrono::milliseconds(200));
  auto* menu = new TPopupMenuEmulator(&desk_);
  menu->AddItem("Copy", 1);
  const TPoint at = ui::ClientToScreen(desk_.Window(), {60, 60});
  menu->Popup(at.X, at.Y, false, -1, false);
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(ClickAt(target->HandleIfAllocated(), {20, 20}));
  PumpUntil([&] { return desk_.closed == 1 && target->presses == 1; }, std::chrono::seconds(3));
  ASSERT_EQ(desk_.closed, 1);
  ASSERT_EQ(target->presses, 1);
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(target->presses, 1);  // once: the menu took the real press
  EXPECT_TRUE(desk_.commands.empty());
}

TEST_F(ListsOnX11, AnActiveMenuWorksByKeyboard) {
  auto* menu = new TPopupMenuEmulator(&desk_);
  menu->AddItem("Copy", 1);
  menu->AddSeparator();
  menu->AddToggleItem("Show the grid", 20, {.checked = true});
  menu->AddItem("Delete", 3);
  const TPoint at = ui::ClientToScreen(desk_.Window(), {200, 80});
  menu->Popup(at.X, at.Y, false, 1, false);
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(SendInput({"key", "Down", "key", "space"}));
  ASSERT_TRUE(PumpUntil([&] { return !desk_.commands.empty(); }, std::chrono::seconds(3)));
  EXPECT_FALSE(menu->GetItem(2)->Checked);
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("lists_menu_keyboard");
  ASSERT_TRUE(SendInput({"key", "Down", "key", "Return"}));
  ASSERT_TRUE(PumpUntil([&] { return desk_.closed == 1; }, std::chrono::seconds(3)));
  EXPECT_EQ(desk_.commands, (std::vector<std::int32_t>{20, 3}));
}

TEST_F(ListsOnX11, TheStringListTakesTheKeysAndTheCellListThePointer) {
  auto* list = new TFloatListBox(&desk_, kFloatListMinChars);
  std::vector<std::string> units{"inch", "mm", "cm", "pt"};
  list->DropDown(&units, 0, true);
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(SendInput({"key", "Down", "key", "Down"}));
  ASSERT_TRUE(PumpUntil([&] { return list->GetSelIndex() == 2; }, std::chrono::seconds(3)));
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("lists_string_list");
  ASSERT_TRUE(SendInput({"key", "Return"}));
  ASSERT_TRUE(PumpUntil([&] { return desk_.closed == 1; }, std::chrono::seconds(3)));
  EXPECT_EQ(desk_.chosen, std::vector<std::intptr_t>{2});

  auto* cells = new ShadeCells(&desk_);
  cells->DropDown();
  PumpFor(std::chrono::milliseconds(300));
  const TRect fourth = cells->CellRect(3);
  ASSERT_TRUE(
      SendInput(MouseTo(cells->Window(), {(fourth.Left + fourth.Right) / 2, (fourth.Top + fourth.Bottom) / 2})));
  ASSERT_TRUE(PumpUntil([&] { return cells->HotIndex == 3; }, std::chrono::seconds(3)));
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("lists_cells_hot");
  ASSERT_TRUE(SendInput({"click", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return desk_.closed == 2; }, std::chrono::seconds(3)));
  EXPECT_EQ(desk_.chosen, (std::vector<std::intptr_t>{2, 3}));
}

}  // namespace
}  // namespace ventrolo::test
