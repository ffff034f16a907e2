#include "controls/lists/popup_menu.h"

#include "list_fixture.h"

namespace ventrolo::test {
namespace {

using PopupMenuTest = ListTest;

TEST_F(PopupMenuTest, PathsGatherUnderOneSubmenuEntryAndHotKeysGoOnlyFromPlainEntries) {
  auto* menu = new TPopupMenuEmulator(owner_.get());
  menu->AddItem("&Ring\\Benzene", 11);
  menu->AddItem("Ring\\Cyclohexane", 12);
  menu->AddItem("Chain\\Propyl", 13);
  menu->AddItem("Chain\\Alkyl\\Butyl", 16);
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
  // A further "\\" makes a further level.
  ASSERT_EQ(menu->GetItem(1)->Children.size(), 2u);
  const TPMEmulatorDI& alkyl = *menu->GetItem(1)->Children[1];
  EXPECT_TRUE(alkyl.HasArrow);
  ASSERT_EQ(alkyl.Children.size(), 1u);
  EXPECT_EQ(alkyl.Children[0]->Text, "Butyl");
  EXPECT_EQ(menu->GetItem(2)->Text, "Open");
  EXPECT_EQ(menu->GetItem(3)->Text, "&Grid");
  EXPECT_EQ(menu->GetItem(4), nullptr);
  EXPECT_EQ(menu->GetItem(-1), nullptr);
  EXPECT_EQ(menu->IndexOfCommand(12), 0);
  EXPECT_EQ(menu->IndexOfCommand(14), 2);
  EXPECT_EQ(menu->IndexOfCommand(99), -1);
  delete menu;
}

TEST_F(PopupMenuTest, TheToolkitMenuShowsEachEntryAsItStands) {
  auto* menu = new TPopupMenuEmulator(owner_.get());
  menu->AddItem("Cut && paste", 1);
  menu->AddSeparator();
  menu->AddToggleItem("&Grid", 20, {.checked = true});
  menu->AddItem("Ring\\Benzene", 11, {.enabled = false});
  const std::vector<ui::MenuEntry> entries = menu->Entries();
  ASSERT_EQ(entries.size(), 4u);
  // A plain entry lost its hot-key mark: its "&" is a letter and is shown as one.
  EXPECT_EQ(entries[0].caption, "Cut && paste");
  EXPECT_FALSE(entries[0].checkable || entries[0].staysOpen);
  EXPECT_TRUE(entries[1].IsSeparator());
  EXPECT_EQ(entries[2].caption, "&Grid");
  EXPECT_TRUE(entries[2].checkable && entries[2].staysOpen && entries[2].checked);
  EXPECT_TRUE(entries[3].popup);
  ASSERT_EQ(entries[3].items.size(), 1u);
  EXPECT_FALSE(entries[3].items[0].enabled);
  EXPECT_EQ(menu->Tagged()[static_cast<std::size_t>(entries[3].items[0].tag)]->Command, 11);
  delete menu;
}

TEST_F(PopupMenuTest, ChoicesPostTheirCommandAndToggleEntriesKeepTheirNewMark) {
  auto* menu = new TPopupMenuEmulator(owner_.get());
  menu->AddItem("Copy", 1);
  menu->AddSeparator();
  menu->AddItem("Paste", 2, {.enabled = false});
  menu->AddToggleItem("Grid", 40, {.checked = true, .data = 7});
  menu->AddItem("Ring\\Benzene", 11);
  int destroyed = 0;
  menu->OnDestroy = [&](TPopupMenuEmulator&) { ++destroyed; };
  menu->Popup(200, 200, false, -1, false);
  menu->Choose(menu->TagOf(menu->GetItem(1)), false);  // a separator
  menu->Choose(menu->TagOf(menu->GetItem(2)), false);  // a disabled entry
  menu->Choose(99, false);
  EXPECT_FALSE(menu->Chosen);
  menu->Choose(menu->TagOf(menu->GetItem(3)), false);
  EXPECT_FALSE(menu->GetItem(3)->Checked);
  EXPECT_EQ(menu->GetItem(3)->Data, 7);
  menu->Choose(menu->TagOf(menu->GetItem(4)->Children[0].get()), false);
  EXPECT_EQ(menu->ChosenCommand, 11);
  Settle();
  EXPECT_EQ(owner_->commands, (std::vector<std::int32_t>{40, 11}));
  EXPECT_EQ(owner_->closed, 0);
  menu->Close();
  Settle();
  EXPECT_EQ(owner_->closed, 1);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(PopupMenuTest, AMenuOutlivesItsOwnerAndPostsNothingToIt) {
  auto* menu = new TPopupMenuEmulator(owner_.get());
  menu->AddItem("Copy", 1);
  menu->Popup(200, 200, false, 1, false);
  owner_.reset();
  menu->Choose(0, false);
  menu->Close();
  Settle();
}

}  // namespace
}  // namespace ventrolo::test
