#include "controls/lists/popup_menu.h"

#include "controls/lists/list_messages.h"
#include "list_fixture.h"
#include "platform/ui/desktop_metrics.h"

namespace ventrolo::test {
namespace {

using PopupMenuTest = ListTest;

/// A menu shown active, so that its rows take the keys.
TPopupMenuEmulator* NewMenu(ListOwner& owner) {
  auto* menu = new TPopupMenuEmulator(&owner);
  menu->ShowActive = true;
  menu->CaptureMouse = false;
  return menu;
}

TEST_F(PopupMenuTest, PathsGatherUnderOneSubmenuEntryAndHotKeysGoOnlyFromPlainEntries) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  menu->AddItem("&Ring\\Benzene", 11);
  menu->AddItem("Ring\\Cyclohexane", 12);
  menu->AddItem("Chain\\Propyl", 13);
  menu->AddItem("&Open", 14);
  menu->AddToggleItem("&Grid", 15);
  ASSERT_EQ(menu->Items.size(), 4u);
  const TPMEmulatorDI* ring = menu->GetItem(0);
  EXPECT_EQ(ring->Text, "Ring");
  EXPECT_TRUE(ring->HasArrow && ring->StaysOpen && ring->NoToggle);
  ASSERT_EQ(ring->Children.size(), 2u);
  EXPECT_EQ(ring->Children[0]->Text, "Benzene");
  EXPECT_EQ(ring->Children[1]->Text, "Cyclohexane");
  EXPECT_EQ(menu->GetItem(1)->Text, "Chain");
  EXPECT_EQ(menu->GetItem(2)->Text, "Open");
  EXPECT_EQ(menu->GetItem(3)->Text, "&Grid");
  EXPECT_EQ(menu->GetItem(4), nullptr);
  EXPECT_EQ(menu->GetItem(-1), nullptr);
  EXPECT_EQ(menu->IndexOfCommand(12), 0);
  EXPECT_EQ(menu->IndexOfCommand(14), 2);
  EXPECT_EQ(menu->IndexOfCommand(99), -1);
  delete menu;
}

TEST_F(PopupMenuTest, RowsAreMeasuredAndAMenuNearTheEdgeMovesLeft) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  menu->AddItem("Copy", 1);
  menu->AddSeparator();
  menu->AddItem("Paste", 2);
  const TRect area = ui::WorkAreaOf(owner_->HandleIfAllocated());
  menu->Popup(area.Right - 5, area.Top + 10, false, -1, false);
  ASSERT_TRUE(menu->Window());
  EXPECT_EQ(menu->ContentHeight, 2 * menu->ItemHeight + kSeparatorHeight);
  EXPECT_EQ(menu->RowHeight(1), kSeparatorHeight);
  EXPECT_EQ(menu->Bounds().Right, area.Right);
  EXPECT_EQ(menu->Bounds().Height(), menu->ContentHeight + 6);
  EXPECT_EQ(menu->ArrowBand, 0);
  Key(menu->ListBox->Window(), ui::key::kEscape);
  Settle();
  EXPECT_EQ(owner_->closed, 1);
}

TEST_F(PopupMenuTest, ArrowKeysSkipSeparatorsAndWrapAndEnterPostsTheCommand) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  menu->AddItem("Copy", 1);
  menu->AddSeparator();
  menu->AddItem("Paste", 2, {.enabled = false});
  menu->AddItem("Delete", 3);
  menu->Popup(200, 200, false, 1, false);
  TPMEmulatorListBox& list = *menu->ListBox;
  const ui::WindowHandle rows = list.Window();
  EXPECT_EQ(list.Selected(), 0);
  Key(rows, ui::key::kDown);
  EXPECT_EQ(list.Selected(), 2);  // disabled rows can be selected
  // Typing letters does nothing.
  ui::DeliverEvent(rows, ui::TCharEvent{.character = static_cast<char>('d')});
  EXPECT_EQ(list.Selected(), 2);
  Key(rows, ui::key::kReturn);  // a disabled entry is not chosen
  Settle();
  EXPECT_TRUE(owner_->commands.empty());
  Key(rows, ui::key::kDown);
  Key(rows, ui::key::kDown);
  EXPECT_EQ(list.Selected(), 0);
  Key(rows, ui::key::kUp);
  EXPECT_EQ(list.Selected(), 3);
  Key(rows, ui::key::kReturn);
  Settle();
  EXPECT_EQ(owner_->commands, std::vector<std::int32_t>{3});
  EXPECT_EQ(owner_->closed, 1);
}

TEST_F(PopupMenuTest, AToggleEntryFlipsAndStaysOpen) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  menu->AddToggleItem("Grid", 40, {.checked = true, .data = 7});
  menu->Popup(200, 200, false, 40, false);
  const ui::WindowHandle window = menu->Window();
  Key(menu->ListBox->Window(), ui::key::kSpace);
  Settle();
  EXPECT_TRUE(ui::IsWindow(window));
  EXPECT_FALSE(menu->GetItem(0)->Checked);
  EXPECT_EQ(menu->GetItem(0)->Data, 7);
  EXPECT_EQ(menu->ListBox->ChosenCommand, 40);
  EXPECT_EQ(owner_->commands, std::vector<std::int32_t>{40});
  EXPECT_EQ(owner_->closed, 0);
  menu->CloseWindow();
  Settle();
  EXPECT_EQ(owner_->closed, 1);
}

TEST_F(PopupMenuTest, ASubmenuChoiceReachesTheRootOwnerAndClosesEverything) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  menu->AddItem("Copy", 1);
  menu->AddItem("Ring\\Benzene", 11);
  menu->AddItem("Ring\\Cyclohexane", 12);
  // The current command lies in the submenu: its row opens at once, highlighting that command.
  menu->Popup(200, 200, false, 12, false);
  TPMEmulatorDI* ring = menu->GetItem(1);
  ASSERT_NE(ring->Submenu, nullptr);
  TPopupMenuEmulator* submenu = ring->Submenu;
  EXPECT_EQ(submenu->ListBox->Selected(), 1);
  EXPECT_TRUE(menu->OwnsWindow(submenu->ListBox->Window()));
  const ui::WindowHandle subWindow = submenu->Window();
  // Left closes the submenu alone; Right opens it again.
  Key(submenu->ListBox->Window(), ui::key::kLeft);
  Settle();
  EXPECT_FALSE(ui::IsWindow(subWindow));
  EXPECT_EQ(ring->Submenu, nullptr);
  EXPECT_TRUE(ui::IsWindow(menu->Window()));
  menu->ListBox->SetSelected(1);
  Key(menu->ListBox->Window(), ui::key::kRight);
  ASSERT_NE(ring->Submenu, nullptr);
  submenu = ring->Submenu;
  submenu->ListBox->SetSelected(0);
  const ui::WindowHandle rootWindow = menu->Window();
  menu->ChooseCurrent();
  EXPECT_EQ(menu->ListBox->ChosenCommand, 11);
  Settle();
  EXPECT_EQ(owner_->commands, std::vector<std::int32_t>{11});
  EXPECT_FALSE(ui::IsWindow(rootWindow));
  EXPECT_EQ(owner_->closed, 1);
}

TEST_F(PopupMenuTest, APressOutsideTheRowsClosesAndIsKeptForReplay) {
  auto* menu = new TPopupMenuEmulator(owner_.get());
  menu->AddItem("Copy", 1);
  bool destroyed = false;
  std::uint8_t replay = 0;
  menu->OnDestroy = [&](TPopupMenuEmulator& m) {
    destroyed = true;
    replay = m.ReplayMouse;
  };
  menu->Popup(200, 200, false, -1, false);
  const ui::WindowHandle rows = menu->ListBox->Window();
  // A press on the rows does nothing until its release.
  Send(rows, ui::PointerAction::Press, {5, 5});
  Settle();
  EXPECT_FALSE(destroyed);
  Send(rows, ui::PointerAction::Press, {-20, -20});
  Settle();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(replay, kReplayLeft);
  EXPECT_TRUE(owner_->commands.empty());
}

TEST_F(PopupMenuTest, PointingHighlightsAndAReleaseChooses) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  menu->AddItem("Copy", 1);
  menu->AddItem("Paste", 2);
  menu->Popup(200, 200, false, -1, false);
  TPMEmulatorListBox& list = *menu->ListBox;
  const TRect second = list.ItemRect(1);
  Send(list.Window(), ui::PointerAction::Move, {5, second.Top + 2});
  EXPECT_EQ(list.Selected(), 1);
  EXPECT_EQ(list.RowAtPoint({5, second.Bottom + 50}), -1);
  Send(list.Window(), ui::PointerAction::Release, {5, second.Top + 2});
  Settle();
  EXPECT_EQ(owner_->commands, std::vector<std::int32_t>{2});
}

TEST_F(PopupMenuTest, AMenuTallerThanTheWorkAreaScrollsBetweenArrowBands) {
  TPopupMenuEmulator* menu = NewMenu(*owner_);
  for (int i = 0; i < 200; ++i) menu->AddItem("Entry " + std::to_string(i), 100 + i);
  const TRect area = ui::WorkAreaOf(owner_->HandleIfAllocated());
  menu->Popup(area.Left + 10, area.Top + 10, false, -1, false);
  EXPECT_EQ(menu->Bounds().Height(), area.Height());
  EXPECT_GT(menu->ArrowBand, 0);
  TPMEmulatorListBox& list = *menu->ListBox;
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_LT(list.LastFullyVisible(), 199);
  // Moving by key to the last row scrolls it into view.
  Key(list.Window(), ui::key::kUp);
  EXPECT_EQ(list.Selected(), 199);
  EXPECT_EQ(list.LastFullyVisible(), 199);
  EXPECT_GT(list.TopIndex(), 0);
  // Held below the rows, the pointer scrolls them one row a tick; back on the rows, the scrolling stops.
  Key(list.Window(), ui::key::kDown);
  EXPECT_EQ(list.TopIndex(), 0);
  const TRect rows = ui::ClientRect(list.Window());
  ui::SetCursorPosition(ui::ClientToScreen(list.Window(), {5, rows.Bottom + 2}));
  Send(list.Window(), ui::PointerAction::Move, {5, rows.Bottom + 2});
  EXPECT_NE(list.ScrollTimer, 0u);
  ui::DeliverEvent(list.Window(), ui::TTimerEvent{kMenuScrollTimerId});
  EXPECT_EQ(list.TopIndex(), 1);
  Send(list.Window(), ui::PointerAction::Move, {5, 5});
  EXPECT_EQ(list.ScrollTimer, 0u);
  menu->CloseWindow();
  Settle();
}

}  // namespace
}  // namespace ventrolo::test
