#include <gtest/gtest.h>

#include <vector>

#include "base/settings.h"
#include "controls/lists/popup_menu.h"
#include "controls/toolbar/base_toolbar.h"
#include "controls/toolbar/help_line_host.h"
#include "controls/toolbar/multiple_check_button.h"
#include "controls/toolbar/popup_toolbar.h"
#include "controls/toolbar/toolbar_messages.h"
#include "platform/ui/application.h"
#include "support/command_sink.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kPad = kColorFramePadding;
constexpr std::int32_t kButton = 16 + 2 * kPad;

/// A main window that keeps the help lines asked of it.
class HelpLineWindow : public TWindow, public IHelpLineHost {
 public:
  HelpLineWindow() : TWindow(nullptr, "main") {}
  void ShowCommandHint(std::uint16_t command) override { lines.push_back(command); }
  std::vector<std::int32_t> lines;
};

/// A tool window, which docks its bars and lets them be customised.
class ToolWindowHost : public TWindow, public IBarHost {
 public:
  ToolWindowHost() : TWindow(nullptr, "tools") { SetBounds({0, 0, 600, 400}); }
  void RelayoutBars() override { ++relayouts; }
  int relayouts = 0;
};

class ToolbarTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    UserRegDeleteKeyTree("Common Settings\\ToolBars");
    frame_ = std::make_unique<TWindow>(nullptr, "frame");
    frame_->SetBounds({0, 0, 600, 400});
    ASSERT_TRUE(frame_->CreateElement());
  }
  void TearDown() override { ui::Application::Instance()->ProcessMessages(); }

  std::unique_ptr<TBaseToolbar> MakeBar(const TResId& name, TPlacement placement = TPlacement::Top) {
    auto bar = TBaseToolbar::Make<TBaseToolbar>(frame_.get(), name, placement);
    bar->CreateElement();
    bar->CommandTarget = sink_.Window();
    return bar;
  }
  static TToolButton* Button(TBaseToolbar& bar, std::int32_t command) {
    return dynamic_cast<TToolButton*>(bar.FindToolByCommand(command));
  }
  static void Click(TBaseToolbar& bar, TPoint down, TPoint up) {
    const ui::WindowHandle window = bar.Window();
    test::Press(window, {down.X, down.Y});
    test::MoveTo(window, {up.X, up.Y}, ui::kLeftButton);
    test::Release(window, {up.X, up.Y});
  }
  static TPoint Centre(const TTool& tool) {
    const TRect r = tool.GetBounds();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  std::unique_ptr<TWindow> frame_;
  CommandSink sink_;
};

TEST_F(ToolbarTest, ToolsComeFromTheDescriptionWithTheirPictures) {
  auto bar = MakeBar(TResId::Named("MAINBAR"));
  ASSERT_GT(bar->Tools.Count(), 10);
  TToolButton* save = Button(*bar, 103);
  ASSERT_TRUE(save && save->Image);
  EXPECT_EQ(save->GetWidth(), kButton);
  EXPECT_EQ(save->GetHeight(), kButton);
  EXPECT_EQ(save->Hint, "Save the document");
  auto* grid = dynamic_cast<TCheckButton*>(bar->FindToolByCommand(303));
  ASSERT_TRUE(grid && grid->Image);
  EXPECT_TRUE(grid->Image->HasSecond());
  EXPECT_FALSE(save->Image->HasSecond());
  // A spacer stands between the file and the clipboard buttons, the tools follow one another.
  const TTool* open = bar->FindToolByCommand(102);
  EXPECT_EQ(open->GetBounds().Left, bar->MarginLeft + kButton);
  EXPECT_EQ(bar->FindToolByCommand(201)->GetBounds().Left, bar->MarginLeft + 4 * kButton + 6);

  auto drawing = MakeBar(TResId(2301));
  auto* select = dynamic_cast<TGroupButton*>(drawing->FindToolByCommand(401));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->Group, 1);
  EXPECT_TRUE(select->IsGroup);
}

TEST_F(ToolbarTest, AMissingDescriptionGivesNoTools) {
  auto bar = MakeBar(TResId::Named("NO_SUCH_BAR"));
  EXPECT_TRUE(bar->Tools.IsEmpty());
  TRect free{0, 0, 600, 400};
  bar->DockIn(free, false);
  EXPECT_EQ(free, (TRect{0, 0, 600, 400}));
  EXPECT_EQ(bar->Bounds(), (TRect{0, 0, 0, 0}));
}

TEST_F(ToolbarTest, RedundantSpacersAreHidden) {
  auto bar = MakeBar(TResId());
  const auto add = [&](std::unique_ptr<TTool> tool) { bar->InsertTool(std::move(tool), -1, false); };
  add(std::make_unique<TToolSpacer>(bar.get(), 6, 0, 0));  // leading
  add(std::make_unique<TToolButton>(bar.get(), TPoint{}, 1, TBitmapArg::ById(10), "a", false));
  add(std::make_unique<TToolSpacer>(bar.get(), 6, 0, 0));  // the first of two
  add(std::make_unique<TToolSpacer>(bar.get(), 6, 0, 0));  // between two visible buttons
  add(std::make_unique<TToolButton>(bar.get(), TPoint{}, 2, TBitmapArg::ById(11), "b", false));
  add(std::make_unique<TToolSpacer>(bar.get(), 6, 0, 0));  // before a hidden button only
  add(std::make_unique<TToolButton>(bar.get(), TPoint{}, 3, TBitmapArg::ById(12), "c", false));
  bar->Tools.At(6)->Hidden = true;
  bar->HideRedundantSpacers();
  std::vector<bool> hidden;
  for (const TTool* tool : bar->Tools) hidden.push_back(tool->Hidden);
  EXPECT_EQ(hidden, (std::vector<bool>{true, false, true, false, false, true, true}));
}

TEST_F(ToolbarTest, ANarrowBarOverflowsOrWrapsInCellMode) {
  auto bar = MakeBar(TResId(2301));  // 6 buttons and 2 spacers
  const int width = bar->MarginLeft + 3 * kButton + 6 + 10;
  TRect free{0, 0, width, 400};
  bar->DockInRect(free);
  // Select, spacer, bond and ring fit; chains reaches the end and the rest follows it, and the ring goes too
  // because the chevron covers it.
  ASSERT_EQ(bar->OverflowTools.size(), 5u);
  EXPECT_EQ(bar->OverflowTools.front(), bar->FindToolByCommand(403));
  EXPECT_EQ(bar->OverflowTools[1], bar->FindToolByCommand(404));
  ASSERT_TRUE(bar->Tail && bar->Tail->Buttons[kTailChevron]);
  EXPECT_EQ(bar->Tail->GetBounds().Right, width - 2);
  EXPECT_EQ(bar->ToolAtCursor(Centre(*bar->FindToolByCommand(404)), false, false), nullptr);
  EXPECT_EQ(free.Top, bar->ArrangedHeight);
  EXPECT_EQ(bar->ArrangedWidth, width);

  bar->SetCellMode(true);
  free = {0, 0, width, 400};
  bar->DockInRect(free);
  EXPECT_TRUE(bar->OverflowTools.empty());
  EXPECT_FALSE(bar->Tail->Buttons[kTailChevron]);
  const std::int32_t pitch = kButton + bar->MarginBottom;
  EXPECT_EQ(bar->FindToolByCommand(404)->GetBounds().Top, bar->MarginTop + pitch);
  EXPECT_EQ(bar->FindToolByCommand(404)->GetBounds().Left, bar->MarginLeft);
  EXPECT_EQ(bar->ArrangedHeight, bar->MarginTop + pitch + kButton + bar->MarginBottom);
}

TEST_F(ToolbarTest, BarsTakeTheirBandAtTheirEdge) {
  struct Case {
    TPlacement placement;
    TRect left;
  };
  // The band is the tallest tool and the bottom margin; the top margin lies inside it.
  const std::int32_t band = kButton + 5;
  const Case cases[] = {{TPlacement::Top, {0, band, 600, 400}},
                        {TPlacement::Bottom, {0, 0, 600, 400 - band}},
                        {TPlacement::Left, {band, 0, 600, 400}},
                        {TPlacement::Right, {0, 0, 600 - band, 400}}};
  for (const Case& c : cases) {
    auto bar = MakeBar(TResId(2301), c.placement);
    TRect free{0, 0, 600, 400};
    bar->DockIn(free, false);
    EXPECT_EQ(free, c.left) << static_cast<int>(c.placement);
    EXPECT_FALSE(bar->NoRoom);
  }
  auto bar = MakeBar(TResId(2301));
  TRect none{0, 50, 600, 50};
  bar->DockInRect(none);
  EXPECT_TRUE(bar->NoRoom);
  EXPECT_EQ(none, (TRect{0, 50, 600, 50}));
}

TEST_F(ToolbarTest, PushButtonsPostWhenReleasedInside) {
  auto bar = MakeBar(TResId::Named("MAINBAR"));
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  const TTool& save = *bar->FindToolByCommand(103);
  const TTool& open = *bar->FindToolByCommand(102);
  Click(*bar, Centre(save), Centre(save));
  EXPECT_EQ(sink_.Take(), std::vector<std::int32_t>{103});
  // Released over another button: the release goes to the pressed one, which posts nothing.
  Click(*bar, Centre(save), Centre(open));
  EXPECT_TRUE(sink_.Take().empty());
  // Dragged out and back in, it posts again.
  test::Press(bar->Window(), {Centre(save).X, Centre(save).Y});
  test::MoveTo(bar->Window(), {Centre(save).X, 300}, ui::kLeftButton);
  EXPECT_FALSE(Button(*bar, 103)->Down);
  test::MoveTo(bar->Window(), {Centre(save).X, Centre(save).Y}, ui::kLeftButton);
  EXPECT_TRUE(Button(*bar, 103)->Down);
  test::Release(bar->Window(), {Centre(save).X, Centre(save).Y});
  EXPECT_EQ(sink_.Take(), std::vector<std::int32_t>{103});
  // A disabled button is neither pressed nor hovered, yet still has its hint.
  bar->EnableCommand(103, false);
  Click(*bar, Centre(save), Centre(save));
  EXPECT_TRUE(sink_.Take().empty());
  EXPECT_EQ(bar->ToolHintAt(Centre(save)), "Save the document");
}

TEST_F(ToolbarTest, CheckButtonsPostTheirCommandOrItsUncheckingForm) {
  auto bar = MakeBar(TResId::Named("MAINBAR"));
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  auto& grid = *dynamic_cast<TCheckButton*>(bar->FindToolByCommand(303));
  Click(*bar, Centre(grid), Centre(grid));
  EXPECT_TRUE(grid.Down);
  Click(*bar, Centre(grid), Centre(grid));
  EXPECT_FALSE(grid.Down);
  EXPECT_EQ(sink_.Take(), (std::vector<std::int32_t>{303, 303 + kUncheckCommandOffset}));
  Click(*bar, Centre(grid), {Centre(grid).X, 300});
  EXPECT_FALSE(grid.Down);
  EXPECT_TRUE(sink_.Take().empty());
  grid.SameCommand = true;
  grid.SetChecked(true);
  Click(*bar, Centre(grid), Centre(grid));
  EXPECT_EQ(sink_.Take(), std::vector<std::int32_t>{303});
  // A handler may refuse the click.
  bar->SetCheckHandler(303, [](TCheckButton&, std::uint16_t) { return false; });
  Click(*bar, Centre(grid), Centre(grid));
  EXPECT_FALSE(grid.Down);
  EXPECT_TRUE(sink_.Take().empty());
}

TEST_F(ToolbarTest, OneButtonOfAGroupIsDown) {
  auto bar = MakeBar(TResId(2301));
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  bar->CheckCommand(401, true);
  EXPECT_TRUE(sink_.Take().empty());  // checking posts nothing
  const TTool& bond = *bar->FindToolByCommand(402);
  Click(*bar, Centre(bond), Centre(bond));
  EXPECT_EQ(sink_.Take(), std::vector<std::int32_t>{402});
  EXPECT_EQ(bar->FindCheckedInGroup(1), bar->FindToolByCommand(402));
  EXPECT_FALSE(Button(*bar, 401)->Down);
  Click(*bar, Centre(bond), Centre(bond));  // already down
  EXPECT_TRUE(sink_.Take().empty());
  EXPECT_TRUE(Button(*bar, 402)->Down);
  bar->CheckCommand(403, true);
  EXPECT_FALSE(Button(*bar, 402)->Down);
}

TEST_F(ToolbarTest, AToolRemovedWhilePressedLeavesNoReference) {
  auto bar = MakeBar(TResId::Named("MAINBAR"));
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  const TPoint at = Centre(*bar->FindToolByCommand(103));
  test::MoveTo(bar->Window(), {at.X, at.Y});
  test::Press(bar->Window(), {at.X, at.Y});
  ASSERT_EQ(bar->CapturedTool, bar->FindToolByCommand(103));
  bar->RemoveToolByCommand(103, true);
  EXPECT_EQ(bar->CapturedTool, nullptr);
  EXPECT_EQ(bar->HoverTool, nullptr);
  EXPECT_EQ(bar->HotTool, nullptr);
  test::MoveTo(bar->Window(), {at.X, at.Y}, ui::kLeftButton);
  test::Release(bar->Window(), {at.X, at.Y});
  EXPECT_TRUE(sink_.Take().empty());
  EXPECT_NE(ui::CaptureWindow(), bar->Window());
}

TEST_F(ToolbarTest, TheChevronMenuListsTheOverflowAndChoosesAsAClickWould) {
  auto bar = MakeBar(TResId(2301));
  TRect free{0, 0, bar->MarginLeft + 3 * kButton + 6 + 10, 400};
  bar->DockInRect(free);
  const TTool& chevron = *bar->Tail->Buttons[kTailChevron];
  Click(*bar, Centre(chevron), Centre(chevron));
  ASSERT_TRUE(bar->Chevron);
  TPopupMenuEmulator& menu = *bar->Chevron;
  // Ring, chains, text, the spacer and erase overflowed; only leading and trailing spacers are left out, and
  // the spacer between becomes a separator.
  ASSERT_EQ(menu.Items.size(), 5u);
  EXPECT_TRUE(menu.GetItem(3)->IsSeparator());
  ASSERT_EQ(menu.GetItem(0)->Command, 403);
  EXPECT_NE(menu.GetItem(0)->Image, nullptr);
  // Choosing a tool posts its command to the bar's target, as a click on it does, and shows it down.
  menu.Choose(menu.TagOf(menu.GetItem(0)), false);
  EXPECT_EQ(sink_.Take(), std::vector<std::int32_t>{403});
  TTool* ring = bar->FindToolByCommand(403);
  EXPECT_TRUE(dynamic_cast<TToolButton&>(*ring).Down);
  menu.Close();
  ui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(bar->Chevron, nullptr);
  EXPECT_TRUE(bar->IsOverflowed(ring));
  EXPECT_EQ(bar->Tools.Count(), 8);
}

TEST_F(ToolbarTest, TheCustomizeMenuHidesAButtonAndStaysOpen) {
  ToolWindowHost host;
  ASSERT_TRUE(host.CreateElement());
  auto bar = TBaseToolbar::Make<TBaseToolbar>(&host, TResId(2301), TPlacement::Top);
  bar->CreateElement();
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  bar->ShowCustomizeMenu({5, 5});
  ASSERT_NE(bar->CustomizeMenu, nullptr);
  TPopupMenuEmulator& menu = *bar->CustomizeMenu;
  ASSERT_NE(menu.GetItem(0), nullptr);
  const std::int32_t command = static_cast<std::int32_t>(menu.GetItem(0)->Data);
  TTool* tool = bar->FindToolByCommand(command);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(menu.GetItem(0)->Checked);
  // The menu is the toolkit's: the test chooses as its click would, with the check mark the click leaves.
  ASSERT_FALSE(menu.Tagged().empty());
  ASSERT_EQ(menu.Tagged()[0], menu.GetItem(0));
  menu.Choose(0, false);
  ui::Application::Instance()->ProcessMessages();
  EXPECT_TRUE(tool->Hidden);
  EXPECT_FALSE(menu.GetItem(0)->Checked);
  ASSERT_EQ(bar->CustomizeMenu, &menu);
  menu.Close();
  ui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(bar->CustomizeMenu, nullptr);
  // A bar that goes with its menu open takes the menu with it.
  bar->ShowCustomizeMenu({5, 5});
  ASSERT_NE(bar->CustomizeMenu, nullptr);
  bar.reset();
  ui::Application::Instance()->ProcessMessages();
}

TEST_F(ToolbarTest, TheTailLeavesNoReferenceWhenItGoes) {
  auto bar = MakeBar(TResId(2301));
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  ASSERT_TRUE(bar->Tail && bar->Tail->Buttons[kTailOptions]);
  const TPoint at = Centre(*bar->Tail->Buttons[kTailOptions]);
  test::MoveTo(bar->Window(), {at.X, at.Y});
  ASSERT_EQ(bar->HoverTool, bar->Tail.get());
  bar->SetNoCustomize(true);
  EXPECT_FALSE(bar->Tail);
  EXPECT_EQ(bar->HoverTool, nullptr);
  EXPECT_EQ(bar->HotTool, nullptr);
  test::MoveTo(bar->Window(), {at.X + 1, at.Y});
  ui::DeliverEvent(bar->Window(), ui::TTimerEvent{7});
  EXPECT_EQ(bar->ToolAtCursor(at, false, false), nullptr);
}

TEST_F(ToolbarTest, ADropDownButtonShowsTheChosenToolAndRemembersIt) {
  {
    auto bar = MakeBar(TResId(2301));
    TRect free{0, 0, 600, 400};
    bar->DockInRect(free);
    auto* bonds = dynamic_cast<TMultipleCheckButton*>(bar->FindToolByCommand(402));
    ASSERT_TRUE(bonds && bonds->DropDown);
    EXPECT_EQ(bonds->Hint, "Draw single bonds");
    EXPECT_TRUE(bar->FindToolByCommand(409) == bonds);  // a tool of the drop-down bar is found through it
    const TRect b = bonds->Bounds;
    EXPECT_FALSE(bonds->InDropZone(Centre(*bonds)));
    EXPECT_FALSE(bonds->InDropZone({b.Right - 9, b.Bottom - 9}));  // upper left quarter of the zone
    const TPoint corner{b.Right - 2, b.Bottom - 2};
    ASSERT_TRUE(bonds->InDropZone(corner));
    test::Press(bar->Window(), {corner.X, corner.Y});
    ASSERT_NE(bonds->ChoiceMenu, nullptr);
    TPopupMenuEmulator& menu = *bonds->ChoiceMenu;
    // Three kinds, then two more after the zero-width spacer that starts a new row of the bar.
    ASSERT_EQ(menu.Items.size(), 6u);
    EXPECT_TRUE(menu.GetItem(3)->IsSeparator());
    const std::int32_t hash = menu.IndexOfCommand(410);
    ASSERT_GE(hash, 0);
    EXPECT_NE(menu.GetItem(hash)->Image, nullptr);
    test::Release(bar->Window(), {corner.X, corner.Y});
    EXPECT_TRUE(sink_.Take().empty());
    menu.Choose(menu.TagOf(menu.GetItem(hash)), false);
    EXPECT_EQ(sink_.Take(), std::vector<std::int32_t>{410});
    menu.Close();
    ui::Application::Instance()->ProcessMessages();
    EXPECT_EQ(bonds->ChoiceMenu, nullptr);
    // The frame checks the command it got: the button shows the chosen kind, down.
    bar->CheckCommand(410, true);
    EXPECT_EQ(bonds->Command, 410);
    EXPECT_TRUE(bonds->Down);
    EXPECT_EQ(bonds->Hint, "Draw hashed bonds");
    bar->CheckCommand(401, true);
    EXPECT_FALSE(bonds->Down);
  }
  // The bond button remembers its kind.
  auto bar = MakeBar(TResId(2301));
  EXPECT_EQ(bar->Tools.At(2)->GetCommand(), 410);
  // Removing it keeps the choice as well.
  bar->CheckCommand(408, true);
  bar->RemoveTool(bar->Tools.At(2), false);
  auto again = MakeBar(TResId(2301));
  EXPECT_EQ(again->Tools.At(2)->GetCommand(), 408);
}

TEST_F(ToolbarTest, TheToolUnderTheMouseAsksForItsHelpLine) {
  HelpLineWindow main;
  ASSERT_TRUE(main.CreateElement());
  ui::Application::Instance()->SetMainForm(&main);
  frame_->Show();
  auto bar = MakeBar(TResId::Named("MAINBAR"));
  TRect free{0, 0, 600, 400};
  bar->DockInRect(free);
  const auto move = [&](TPoint p) { test::MoveTo(bar->Window(), {p.X, p.Y}); };
  move(Centre(*bar->FindToolByCommand(102)));
  move(Centre(*bar->FindToolByCommand(102)));
  bar->EnableCommand(103, false);
  move(Centre(*bar->FindToolByCommand(103)));  // disabled, still its help line
  move({590, 10});                             // an empty part of the bar
  EXPECT_EQ(main.lines, (std::vector<std::int32_t>{102, 103, 0}));
  EXPECT_EQ(bar->HoverTool, nullptr);
  ui::Application::Instance()->SetMainForm(nullptr);
}

TEST_F(ToolbarTest, HiddenButtonsAndTheLayoutModeSurviveARestart) {
  {
    auto bar = MakeBar(TResId(1234));
    EXPECT_EQ(bar->GetStateKey()->substr(bar->GetStateKey()->size() - 6), "\\#1234");
  }
  {
    auto bar = MakeBar(TResId::Named("MAINBAR"));
    bar->SetButtonHidden(104, true);
    bar->SetButtonHidden(202, true);
    bar->SetCellMode(true);
  }
  auto bar = MakeBar(TResId::Named("MAINBAR"));
  EXPECT_TRUE(bar->CellMode);
  EXPECT_TRUE(bar->FindToolByCommand(104)->Hidden);
  EXPECT_TRUE(bar->FindToolByCommand(202)->Hidden);
  EXPECT_FALSE(bar->FindToolByCommand(103)->Hidden);
  std::string text;
  ASSERT_TRUE(UserRegReadStr(*bar->GetStateKey(), "Prohibited", text));
  EXPECT_EQ(text, "#104|#202");
  bar->SetButtonHidden(104, false);
  ASSERT_TRUE(UserRegReadStr(*bar->GetStateKey(), "Prohibited", text));
  EXPECT_EQ(text, "#202");
  bar->DefaultProhibited = "#101";
  bar->ApplyResetHidden();
  EXPECT_TRUE(bar->FindToolByCommand(101)->Hidden);
  EXPECT_FALSE(bar->FindToolByCommand(202)->Hidden);
}

}  // namespace
}  // namespace ventrolo::test
