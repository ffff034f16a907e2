#include "controls/lists/popup_menu.h"
#include "line_fixture.h"
#include "support/window_input.h"
#include "system/folders.h"

namespace ventrolo::test {
namespace {

using LineCustomizeTest = LineTest;

std::string SavedProhibited(std::string_view toolbar) {
  std::string text;
  UserRegReadStr(std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\" + std::string(toolbar),
                 "Prohibited", text);
  return text;
}

std::vector<TStatusLine::TCustomizeEntry>::iterator EntryNamed(std::vector<TStatusLine::TCustomizeEntry>& entries,
                                                               std::string_view text) {
  return std::find_if(entries.begin(), entries.end(), [text](const auto& entry) { return entry.Text == text; });
}

TEST_F(LineCustomizeTest, SpacersNextToNothingAreHidden) {
  TStatusLine* line = MakeLine();
  const auto spacer = [&] { return Add<TSLSpacer>(line, std::uint8_t{0}); };
  TSLSpacer* leading = spacer();
  auto* a = Add<TSLTextButton>(line, "A", std::uint16_t{1});
  TSLSpacer* firstOfTwo = spacer();
  TSLSpacer* between = spacer();
  Add<TSLTextButton>(line, "B", std::uint16_t{2});
  TSLSpacer* beforeHidden = spacer();
  auto* c = Add<TSLTextButton>(line, "C", std::uint16_t{3});
  c->SetHidden(3, true);
  line->UpdateSpacers();
  EXPECT_TRUE(leading->Hidden);
  EXPECT_TRUE(firstOfTwo->Hidden);
  EXPECT_FALSE(between->Hidden);
  EXPECT_TRUE(beforeHidden->Hidden);
  a->SetHidden(1, true);
  line->UpdateSpacers();
  EXPECT_TRUE(between->Hidden);  // now at the left end
}

TEST_F(LineCustomizeTest, TheMenuHidesItemsAndTheSettingsKeepThem) {
  TControlLine* line = MakeLine<TControlLine>();
  auto* bar = Add<TSLToolBarControl>(line, TResId::Named("ZOOMLINE"));
  auto* apply = Add<TSLTextHelpBtn>(line, "Apply", std::uint16_t{61}, "Apply the settings");
  auto* combo = Add<TSLComboControl>(line, "Zoom factor");
  auto* fixed = Add<TSLTextButton>(line, "Fixed", std::uint16_t{62});
  fixed->Fixed = true;
  frame_->Dock(600);
  frame_->Dock(600);
  std::vector<TStatusLine::TCustomizeEntry> entries = line->CustomizeEntries();
  // One entry per tool button, per button and per combo control (its hint and a colon).
  ASSERT_NE(EntryNamed(entries, "Zoom out"), entries.end());
  ASSERT_NE(EntryNamed(entries, "Apply the settings"), entries.end());
  ASSERT_NE(EntryNamed(entries, "Zoom factor:"), entries.end());
  EXPECT_FALSE(EntryNamed(entries, "Fixed")->Enabled);
  EntryNamed(entries, "Zoom out")->Checked = false;
  EntryNamed(entries, "Apply the settings")->Checked = false;
  EntryNamed(entries, "Zoom factor:")->Checked = false;
  EntryNamed(entries, "Fixed")->Checked = false;
  line->ApplyCustomizeEntries(entries);
  EXPECT_TRUE(bar->ToolBar->FindToolByCommand(302)->Hidden);
  EXPECT_TRUE(apply->Hidden);
  EXPECT_TRUE(combo->Hidden);
  EXPECT_FALSE(fixed->Hidden);
  EXPECT_FALSE(IsShown(*apply));
  // Saved at once under the first toolbar's key: tools and buttons by number, the combo by its hint.
  EXPECT_EQ(SavedProhibited("ZOOMLINE"), "#302|#61|Zoom factor");

  // A new line of the same controls reads them back.
  frame_.reset();
  frame_ = std::make_unique<LineFrame>();
  ASSERT_TRUE(frame_->CreateElement());
  TControlLine* again = MakeLine<TControlLine>();
  auto* apply2 = Add<TSLTextHelpBtn>(again, "Apply", std::uint16_t{61}, "Apply the settings");
  auto* combo2 = Add<TSLComboControl>(again, "Zoom factor");
  auto* bar2 = Add<TSLToolBarControl>(again, TResId::Named("ZOOMLINE"));
  EXPECT_TRUE(bar2->ToolBar->FindToolByCommand(302)->Hidden);
  EXPECT_FALSE(bar2->ToolBar->FindToolByCommand(301)->Hidden);
  EXPECT_TRUE(apply2->Hidden);
  EXPECT_TRUE(combo2->Hidden);

  // Showing everything again gives each toolbar its default hidden tools and saves.
  again->ResetHiddenItems();
  EXPECT_FALSE(bar2->ToolBar->FindToolByCommand(302)->Hidden);
  EXPECT_FALSE(apply2->Hidden);
  EXPECT_FALSE(combo2->Hidden);
  EXPECT_EQ(SavedProhibited("ZOOMLINE"), "");
}

TEST_F(LineCustomizeTest, AClickOnAnEntryOfTheOpenMenuHidesItsItemAndTheMenuStays) {
  TControlLine* line = MakeLine<TControlLine>();
  Add<TSLToolBarControl>(line, TResId::Named("ZOOMLINE"));
  auto* apply = Add<TSLTextHelpBtn>(line, "Apply", std::uint16_t{61}, "Apply the settings");
  frame_->Dock(600);
  line->ShowCustomizeMenu();
  ASSERT_NE(line->CustomizeMenu, nullptr);
  TPopupMenuEmulator& menu = *line->CustomizeMenu;
  std::int32_t row = -1;
  for (std::size_t index = 0; index < menu.Items.size(); ++index) {
    if (menu.Items[index]->Text == "Apply the settings") row = static_cast<std::int32_t>(index);
  }
  ASSERT_GE(row, 0);
  EXPECT_TRUE(menu.GetItem(row)->Checked);
  // The menu is the toolkit's: the test chooses as its click would, with the check mark the click leaves.
  const std::int32_t tag = menu.TagOf(menu.GetItem(row));
  ASSERT_GE(tag, 0);
  menu.Choose(tag, false);
  frame_->TakeCommands();
  EXPECT_TRUE(apply->Hidden);
  EXPECT_EQ(SavedProhibited("ZOOMLINE"), "#61");
  ASSERT_EQ(line->CustomizeMenu, &menu);
  menu.Choose(tag, true);
  frame_->TakeCommands();
  EXPECT_FALSE(apply->Hidden);
  menu.Close();
  frame_->TakeCommands();
  EXPECT_EQ(line->CustomizeMenu, nullptr);
  EXPECT_FALSE(line->CustomizeMenuOpen);
}

TEST_F(LineCustomizeTest, AStatusLineHasNoCustomizeButtonButAppliesTheSettings) {
  UserRegWriteStr(std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\ZOOMLINE", "Prohibited",
                  "#301|#71");
  TStatusLine* line = MakeLine();
  auto* button = Add<TSLTextButton>(line, "Seventy-one", std::uint16_t{71});
  auto* bar = Add<TSLToolBarControl>(line, TResId::Named("ZOOMLINE"));
  EXPECT_TRUE(button->Hidden);
  EXPECT_TRUE(bar->ToolBar->FindToolByCommand(301)->Hidden);
  EXPECT_EQ(line->TailControl, nullptr);
  line->ShowCustomizeMenu();  // refused without a menu
  EXPECT_FALSE(line->CustomizeMenuOpen);
  // Hidden items take no place.
  frame_->Dock(600);
  frame_->Dock(600);
  EXPECT_EQ(bar->GetWidth(), 1 + 22 + 6 + 22);
  EXPECT_FALSE(IsShown(*button));
}

TEST_F(LineCustomizeTest, ADropDownButtonHidesWhenAnyOfItsChoicesIsHidden) {
  UserRegWriteStr(std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\#2301", "Prohibited", "#409");
  TStatusLine* line = MakeLine();
  auto* bar = Add<TSLToolBarControl>(line, TResId(2301));
  EXPECT_TRUE(bar->ToolBar->FindToolByCommand(402)->Hidden);
  EXPECT_FALSE(bar->ToolBar->FindToolByCommand(401)->Hidden);
}

TEST_F(LineCustomizeTest, TheTailKeepsTheCustomizeButtonInItsPlace) {
  TControlLine* line = MakeLine<TControlLine>();
  Add<TSLTextButton>(line, "A", std::uint16_t{1});
  TSLTailControl* tail = line->TailControl;
  ASSERT_TRUE(tail);
  const TTool* customize = tail->ToolBar->FindToolByCommand(kLineCustomizeCommand);
  const TTool* spacer = tail->ToolBar->Tools.At(1);
  // Alone, the customise button has the spacer, as wide as a button, in front of it.
  EXPECT_FALSE(spacer->Hidden);
  EXPECT_EQ(spacer->GetWidth(), tail->ButtonWidth);
  const std::int32_t place = customize->GetBounds().Left;
  tail->ShowButton(TTailButton::Chevron, true);
  EXPECT_TRUE(spacer->Hidden);
  EXPECT_EQ(customize->GetBounds().Left, place);
  tail->ShowButton(TTailButton::Chevron, false);
  EXPECT_FALSE(spacer->Hidden);
  EXPECT_EQ(customize->GetBounds().Left, place);
  // Neither button shown: the line lets the tail go.
  line->SetNoCustomize(true);
  EXPECT_EQ(line->TailControl, nullptr);
}

}  // namespace
}  // namespace ventrolo::test
