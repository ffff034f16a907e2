#include "controls/lines/list_controls.h"
#include "controls/toolbar/dialog_toolbar.h"
#include "line_fixture.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

using LineListTest = LineTest;

TEST_F(LineListTest, AStringComboCopiesItsStringsAndSendsItsCommand) {
  TStatusLine* line = MakeLine();
  auto* combo = MakeLineControl<TStrListComboControl>(line, line, true, std::vector<std::string>{"10", "", "30"}, 6,
                                                      std::uint16_t{88}, "Size");
  line->InsertLeft(-1, combo);
  ASSERT_TRUE(combo->Combo && combo->Combo->HandleAllocated());
  EXPECT_EQ(combo->Strings, (std::vector<std::string>{"10", " ", "30"}));
  EXPECT_EQ(combo->Combo->GetCount(), 3);
  EXPECT_TRUE(combo->HasCommand(88));
  EXPECT_EQ(line->FindControlByCommand(88), combo);
  EXPECT_EQ(line->FindComboByHint("Size"), combo);
  // A choice sends the command to the line's parent; the receiver reads the index.
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->GetItemIndex(), 2);
  combo->Combo->SetText("20");
  combo->Combo->Commit();
  EXPECT_EQ(frame_->TakeCommands(), std::vector<std::int32_t>{88});
  EXPECT_EQ(combo->Combo->LastText, "20");
}

TEST_F(LineListTest, TheDropDownHeightFollowsTheCount) {
  TStatusLine* line = MakeLine();
  auto* combo = MakeLineControl<TStrListComboControl>(line, line, false, std::vector<std::string>{}, 6,
                                                      std::uint16_t{89}, "Kind");
  const std::int32_t lineHeight = combo->Port->Font().Height();
  struct Case {
    std::size_t count;
    std::int32_t lines;
  };
  for (const Case& c : {Case{0, 10}, Case{3, 5}, Case{20, 18}}) {
    combo->SetStrings(std::vector<std::string>(c.count, "x"));
    EXPECT_EQ(combo->DropDownHeight(), c.lines * lineHeight) << c.count;
  }
}

TEST_F(LineListTest, AListButtonDropsItsListAndPassesTheChoiceOn) {
  TStatusLine* line = MakeLine();
  auto* units = Add<TSLButtonWithList>(line, "Units", std::uint16_t{77}, "Units", [](std::vector<std::string>& list) {
    list = {"inch", "mm", "cm", "pt"};
  });
  units->CommandTarget = frame_->HandleIfAllocated();
  units->DoCommand();
  ASSERT_NE(units->ListWindow, nullptr);
  TFloatListBox& list = *units->ListWindow;
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetSelIndex(), -1);
  // The list lies under the button, overlapping its last row.
  const TRect button = ScreenRectOf(units->Window());
  EXPECT_EQ(list.Bounds().Top, button.Bottom - 1);
  test::PressKey(list.Window(), ui::key::kDown);
  test::PressKey(list.Window(), ui::key::kDown);
  test::PressKey(list.Window(), ui::key::kReturn);
  frame_->TakeCommands();
  EXPECT_EQ(units->ListWindow, nullptr);
  EXPECT_EQ(frame_->listChoices, (std::vector<std::pair<std::int32_t, std::intptr_t>>{{77, 1}}));
  // A second click while the list is open closes it without a choice.
  units->DoCommand();
  ASSERT_NE(units->ListWindow, nullptr);
  units->DoCommand();
  frame_->TakeCommands();
  EXPECT_EQ(units->ListWindow, nullptr);
  EXPECT_EQ(frame_->listChoices.size(), 1u);
}

TEST_F(LineListTest, ADialogToolbarSizesItselfAndItsHostAndIgnoresDocking) {
  auto* host = new TWindow(frame_.get(), "host");
  host->SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
  host->SetBounds({10, 20, 300, 200});
  host->CreateElement();
  auto bar = TBaseToolbar::Make<TDlgToolBar>(host, TResId::Named("ZOOMLINE"));
  bar->CreateElement();
  EXPECT_EQ(bar->GetStyler().Padding, kDialogToolbarPadding);
  EXPECT_FALSE(bar->GetStyler().BorderLine);
  const std::int32_t button = 16 + 2 * kDialogToolbarPadding;
  EXPECT_EQ(bar->Bounds(), (TRect{0, 0, 2 + 3 * button + 6 + 2, 2 + button + 2}));
  EXPECT_EQ(host->Bounds(), (TRect{10, 20, 10 + bar->Bounds().Width(), 20 + bar->Bounds().Height()}));
  TRect free{0, 0, 600, 300};
  bar->DockIn(free, false);
  EXPECT_EQ(free, (TRect{0, 0, 600, 300}));
}

}  // namespace
}  // namespace ventrolo::test
