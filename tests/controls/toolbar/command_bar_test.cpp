#include "controls/toolbar/command_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "owl/command_table.h"
#include "platform/ui/application.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/style_params.h"
#include "screen/look/theme_manager.h"
#include "system/folders.h"

namespace ventrolo::test {
namespace {

constexpr std::uint16_t kCut = 201;
constexpr std::uint16_t kCopy = 202;
constexpr std::uint16_t kGrid = 303;
constexpr std::uint16_t kSelect = 401;
/// The drawing tools' bond button drops down the kinds of bond of description 2302.
constexpr std::uint16_t kFirstBond = 402;
constexpr std::uint16_t kDoubleBond = 407;

class CommandBarTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    UserRegDeleteKeyTree("Common Settings\\ToolBars");
    UserRegDeleteKeyTree("Common Settings\\ExtToolBars");
    host_ = std::make_unique<QWidget>();
    host_->resize(600, 400);
  }
  void TearDown() override { host_.reset(); }

  std::unique_ptr<TCommandBar> MakeBar(std::string name, Qt::Orientation orientation = Qt::Horizontal) {
    TCommandBar::Hooks hooks{
        .run = [this](std::uint16_t command) { ran.push_back(command); },
        .describe =
            [this](std::uint16_t command) { return described.contains(command) ? described[command] : TCommandInfo{}; },
        .help = [this](std::string_view text) { help = text; },
        .ask = [this](std::string_view) { return answer; }};
    auto bar = std::make_unique<TCommandBar>(host_.get(), std::move(name), orientation, std::move(hooks));
    bar->resize(bar->sizeHint());
    return bar;
  }
  void Click(TCommandBar& bar, std::uint16_t command) {
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(bar.ButtonOf(command)));
    ASSERT_NE(button, nullptr) << command;
    button->click();
    QApplication::processEvents();
  }
  static std::string StateKey(std::string_view bar) {
    return "Common Settings\\ToolBars\\" + sys::ProgramPath().stem().string() + "\\" + std::string(bar);
  }
  static std::vector<bool> GapsShown(TCommandBar& bar) {
    std::vector<bool> shown;
    for (const QAction* action : bar.actions()) {
      if (action->isSeparator()) shown.push_back(action->isVisible());
    }
    return shown;
  }

  std::unique_ptr<QWidget> host_;
  std::vector<std::uint16_t> ran;
  std::map<std::uint16_t, TCommandInfo> described;
  std::string help;
  bool answer = true;
};

TEST_F(CommandBarTest, ButtonsComeFromTheDescriptionAndShowWhatTheCommandTableSays) {
  described[kCopy] = {.tooltip = "Copy what is selected", .help = "Copies the selection to the clipboard"};
  const auto bar = MakeBar("MAINBAR");
  EXPECT_EQ(bar->Commands(),
            (std::vector<std::uint16_t>{101, 102, 103, 104, 201, 202, 203, 204, 205, 206, 301, 302, kGrid}));
  EXPECT_EQ(bar->ButtonOf(kCut)->toolTip().toStdString(), "Cut the selection") << "the record's hint";
  EXPECT_EQ(bar->ButtonOf(kCopy)->toolTip().toStdString(), "Copy what is selected");
  EXPECT_EQ(bar->ButtonOf(kCopy)->statusTip().toStdString(), "Copies the selection to the clipboard");
  EXPECT_FALSE(bar->ButtonOf(kCut)->icon().isNull());
  EXPECT_FALSE(bar->ButtonOf(kCut)->isCheckable());
  EXPECT_TRUE(bar->ButtonOf(kGrid)->isCheckable());
  EXPECT_EQ(bar->ButtonOf(999), nullptr);
}

TEST_F(CommandBarTest, AClickRunsTheCommandOnceItsHandlerHasUnwoundAndAGreyButtonDoesNothing) {
  const auto bar = MakeBar("MAINBAR");
  Click(*bar, kCut);
  EXPECT_EQ(ran, std::vector<std::uint16_t>{kCut});
  bar->EnableCommand(kCut, false);
  Click(*bar, kCut);
  EXPECT_EQ(ran.size(), 1u);
  // A check button says when it goes up, unless it sends the same command both ways.
  Click(*bar, kGrid);
  Click(*bar, kGrid);
  EXPECT_EQ(ran, (std::vector<std::uint16_t>{kCut, kGrid, kGrid + kUncheckOffset}));
  bar->SetSameCommand(kGrid);
  Click(*bar, kGrid);
  Click(*bar, kGrid);
  EXPECT_EQ(ran.back(), kGrid);
  EXPECT_EQ(ran[ran.size() - 2], kGrid);
}

TEST_F(CommandBarTest, AGroupButtonStaysDownWhenClickedAgain) {
  const auto bar = MakeBar("#2301", Qt::Vertical);
  bar->CheckCommand(kSelect, true);
  Click(*bar, kSelect);
  EXPECT_TRUE(bar->ButtonOf(kSelect)->isChecked());
  EXPECT_EQ(ran, std::vector<std::uint16_t>{kSelect});
}

TEST_F(CommandBarTest, ADropDownShowsTheCheckedKindAndRemembersTheChoiceLast) {
  {
    const auto bar = MakeBar("#2301", Qt::Vertical);
    QAction* face = bar->ButtonOf(kDoubleBond);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face, bar->ButtonOf(kFirstBond)) << "one button for every kind";
    EXPECT_NE(std::ranges::count(bar->Commands(), kFirstBond), 0) << "the first kind shows at first";
    bar->ChoiceOf(kDoubleBond)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::uint16_t>{kDoubleBond});
    EXPECT_EQ(std::ranges::count(bar->Commands(), kDoubleBond), 1);
    EXPECT_TRUE(face->isChecked());
    // The kind that the window's tests check becomes the face too.
    bar->CheckCommand(kFirstBond, true);
    EXPECT_EQ(std::ranges::count(bar->Commands(), kFirstBond), 1);
    bar->ChoiceOf(kDoubleBond)->trigger();
  }
  EXPECT_EQ(UserRegReadIntDef("Common Settings\\ExtToolBars\\#2301\\Multi Buttons", "#2302", 0), kDoubleBond);
  const auto again = MakeBar("#2301", Qt::Vertical);
  EXPECT_EQ(std::ranges::count(again->Commands(), kDoubleBond), 1) << "the remembered kind shows";
  // The settings hide a drop-down button by any of its kinds.
  UserRegWriteStr(StateKey("#2301"), "Prohibited", "#" + std::to_string(kFirstBond));
  const auto hidden = MakeBar("#2301", Qt::Vertical);
  EXPECT_TRUE(hidden->IsButtonHidden(kDoubleBond));
}

TEST_F(CommandBarTest, HiddenButtonsAndTheLayoutAreKeptAndTheResetAsksFirst) {
  {
    const auto bar = MakeBar("MAINBAR");
    bar->SetButtonHidden(kCut, true);
    EXPECT_TRUE(bar->IsButtonHidden(kCut));
    bar->CustomizeChosen(-kCmdToggleCellLayout, false);
    EXPECT_TRUE(bar->CellMode());
  }
  std::string prohibited;
  ASSERT_TRUE(UserRegReadStr(StateKey("MAINBAR"), "Prohibited", prohibited));
  EXPECT_EQ(prohibited, "#201");
  EXPECT_TRUE(UserRegReadBoolDef(StateKey("MAINBAR"), "Style", false));
  const auto bar = MakeBar("MAINBAR");
  EXPECT_TRUE(bar->IsButtonHidden(kCut));
  EXPECT_TRUE(bar->CellMode());
  // A button's entry of the customise menu shows it again.
  bar->CustomizeChosen(kCopy, false);
  EXPECT_TRUE(bar->IsButtonHidden(kCopy));
  bar->CustomizeChosen(kCopy, true);
  EXPECT_FALSE(bar->IsButtonHidden(kCopy));
  answer = false;
  bar->CustomizeChosen(-kCmdResetHidden, false);
  EXPECT_TRUE(bar->IsButtonHidden(kCut)) << "the question answered no changes nothing";
  answer = true;
  bar->SetDefaultHidden("#204");
  bar->CustomizeChosen(-kCmdResetHidden, false);
  EXPECT_FALSE(bar->IsButtonHidden(kCut));
  EXPECT_TRUE(bar->IsButtonHidden(204));
  ASSERT_TRUE(UserRegReadStr(StateKey("MAINBAR"), "Prohibited", prohibited));
  EXPECT_EQ(prohibited, "#204");
}

TEST_F(CommandBarTest, AGapShowsOnlyBetweenShownButtons) {
  const auto bar = MakeBar("MAINBAR");
  EXPECT_EQ(GapsShown(*bar), (std::vector<bool>{true, true, true}));
  for (const std::uint16_t command : {201, 202, 203, 204}) bar->SetButtonHidden(command, true);
  EXPECT_EQ(GapsShown(*bar), (std::vector<bool>{true, false, true})) << "two gaps in a row show as one";
  for (const std::uint16_t command : {std::uint16_t{301}, std::uint16_t{302}, kGrid})
    bar->SetButtonHidden(command, true);
  EXPECT_EQ(GapsShown(*bar), (std::vector<bool>{true, false, false})) << "no gap after the last shown button";
}

TEST_F(CommandBarTest, TheCustomiseMenuListsEveryButtonAndTheSharedOptions) {
  const auto bar = MakeBar("MAINBAR");
  bar->SetButtonHidden(kCut, true);
  const std::vector<ui::MenuEntry> entries = bar->CustomizeEntries();
  ASSERT_GE(entries.size(), 13u);
  const auto cut = std::ranges::find(entries, std::int32_t{kCut}, &ui::MenuEntry::tag);
  ASSERT_NE(cut, entries.end());
  EXPECT_FALSE(cut->checked);
  EXPECT_TRUE(cut->staysOpen);
  EXPECT_FALSE(cut->iconSvg.empty());
  const auto layout = std::ranges::find(entries, -std::int32_t{kCmdToggleCellLayout}, &ui::MenuEntry::tag);
  ASSERT_NE(layout, entries.end());
  EXPECT_TRUE(layout->checked) << "one row while the bar does not wrap";
  EXPECT_FALSE(layout->staysOpen);
  EXPECT_NE(std::ranges::find(entries, -std::int32_t{kCmdGrayScale}, &ui::MenuEntry::tag), entries.end());
  EXPECT_EQ(std::ranges::find(entries, -std::int32_t{kCmdFrameOption}, &ui::MenuEntry::tag), entries.end())
      << "the frame option only where the settings offer it";
}

TEST_F(CommandBarTest, AButtonsHelpLineGoesToTheStatusLine) {
  described[kCut] = {.help = "Cuts the selection to the clipboard"};
  const auto bar = MakeBar("MAINBAR");
  bar->ButtonOf(kCut)->showStatusText(bar->widgetForAction(bar->ButtonOf(kCut)));
  EXPECT_EQ(help, "Cuts the selection to the clipboard");
}

TEST_F(CommandBarTest, AControlLineHidesItsControlsByTheirHints) {
  {
    const auto line = MakeBar("ZOOMLINE");
    line->AddGap();
    QComboBox* font = line->AddCombo("Font", 12);
    ASSERT_NE(font, nullptr);
    const std::vector<ui::MenuEntry> entries = line->CustomizeEntries();
    const auto entry = std::ranges::find(entries, std::string("Font:"), &ui::MenuEntry::caption);
    ASSERT_NE(entry, entries.end()) << "a control is listed by its hint and a colon";
    EXPECT_TRUE(entry->staysOpen);
    line->CustomizeChosen(entry->tag, false);
    EXPECT_TRUE(line->IsControlHidden("Font"));
    line->SetButtonHidden(302, true);
    EXPECT_EQ(GapsShown(*line).back(), false) << "no gap before a hidden control at the end";
  }
  std::string prohibited;
  ASSERT_TRUE(UserRegReadStr(StateKey("ZOOMLINE"), "Prohibited", prohibited));
  EXPECT_EQ(prohibited, "#302|Font") << "the numbers, then the names";
  const auto line = MakeBar("ZOOMLINE");
  line->AddCombo("Font", 12);
  EXPECT_TRUE(line->IsControlHidden("Font"));
  line->ResetHidden();
  EXPECT_FALSE(line->IsControlHidden("Font"));
}

TEST_F(CommandBarTest, ColouredHighlightAndTheFrameOptionDecideHowAButtonIsDrawn) {
  using Edge = TBarButtonLook::Edge;
  // The gradient look has no toolbar options; the system look keeps them.
  TStylerParams kind;
  kind.Kind = TStylerKind::System;
  kind.Save();
  TConcreteStyler::Release();
  struct Case {
    bool coloured, enabled, hot, pressed, down;
    Edge edge;
    bool filled;
  };
  const Case cases[] = {
      {false, true, false, false, false, Edge::None, false},   {false, true, true, false, false, Edge::Raised, true},
      {false, true, true, true, false, Edge::Sunken, false},   {false, true, false, false, true, Edge::Sunken, false},
      {false, false, true, false, true, Edge::None, false},    {true, true, false, false, false, Edge::None, false},
      {true, true, true, false, false, Edge::Highlight, true}, {true, true, false, false, true, Edge::Highlight, true},
      {true, true, true, false, true, Edge::Highlight, true},  {true, false, true, false, true, Edge::None, false},
  };
  for (const Case& c : cases) {
    TConcreteStyler::SetToolbarOptions({.GrayScale = false, .ColoredHilight = c.coloured});
    const TBarButtonLook look = BarButtonLook(c.enabled, c.hot, c.pressed, c.down);
    EXPECT_EQ(look.edge, c.edge) << c.coloured << c.enabled << c.hot << c.pressed << c.down;
    EXPECT_EQ(look.fill.has_value(), c.filled) << c.coloured << c.enabled << c.hot << c.pressed << c.down;
    EXPECT_FALSE(look.blackFrame);
  }
  TConcreteStyler::SetToolbarOptions({.GrayScale = false, .ColoredHilight = true});
  EXPECT_NE(BarButtonLook(true, true, false, true).fill, BarButtonLook(true, false, false, true).fill)
      << "a checked button under the pointer is tinted deeper";

  // The frame option is drawn only where the settings offer it, on every button at once.
  const auto bar = MakeBar("MAINBAR");
  bar->show();
  auto* button = bar->widgetForAction(bar->ButtonOf(kCut));
  ASSERT_NE(button, nullptr);
  UserRegWriteBool("Common Settings\\ToolBars\\", "Cell", true);
  EXPECT_FALSE(BarButtonLook(true, false, false, false).blackFrame) << "without ShowFlatCmd";
  UserRegWriteBool("Common Settings\\ToolBars\\", "ShowFlatCmd", true);
  EXPECT_TRUE(BarButtonLook(false, false, false, false).blackFrame);
  EXPECT_EQ(button->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
  ASSERT_TRUE(bar->CustomizeCommand(kCmdFrameOption));
  EXPECT_FALSE(UserRegReadBoolDef("Common Settings\\ToolBars\\", "Cell", true));
  EXPECT_NE(button->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
  ASSERT_TRUE(bar->CustomizeCommand(kCmdColoredHilight));
  EXPECT_FALSE(TConcreteStyler::GetToolbarOptions().ColoredHilight);
  kind.Kind = TStylerKind::Gradient;
  kind.Save();
  TConcreteStyler::Release();
  // The switch told every window through the look's manager, which goes before the windows do at exit.
  TQORThemeMgr::Release();
}

}  // namespace
}  // namespace ventrolo::test
