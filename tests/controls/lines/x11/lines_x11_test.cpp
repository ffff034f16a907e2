#include <gtest/gtest.h>

#include <map>

#include "base/settings.h"
#include "controls/lines/chevron_window.h"
#include "controls/lines/line_buttons.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/line_tail.h"
#include "controls/lines/line_toolbar.h"
#include "controls/lines/list_controls.h"
#include "controls/lines/status_line.h"
#include "controls/toolbar/bar_docking.h"
#include "controls/toolbar/help_line_host.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/application.h"
#include "platform/ui/tool_tip.h"
#include "support/desk_paint.h"
#include "system/folders.h"
#include "system/process.h"

namespace ventrolo::test {
namespace {

constexpr std::uint16_t kApply = 701;
constexpr std::uint16_t kZoomList = 702;
constexpr std::uint16_t kErase = 703;
constexpr std::uint16_t kUnits = 704;

/// A frame with a control line at the top and a status line at the bottom around a white page. It shows
/// the help line of the command under the mouse in the status line, as the program's main window does.
class LineDesk : public TWindow, public IHelpLineHost, public IBarHost {
 public:
  LineDesk() : TWindow(nullptr, "Lines") { SetBounds({40, 40, 40 + 720, 40 + 360}); }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("LineDesk", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }

  void Build() {
    ASSERT_TRUE(CreateElement());
    ui::Application::Instance()->SetMainForm(this);
    controls = new TControlLine(this, TLinePlacement::Top);
    controls->CreateElement();
    const auto add = [this](TSLControl* control) { controls->InsertLeft(-1, control); };
    add(MakeLineControl<TCommentControl>(controls, controls, "Zoom:", std::uint16_t{0}));
    add(zoomBar = MakeLineControl<TSLToolBarControl>(controls, controls, TResId::Named("ZOOMLINE")));
    add(MakeLineControl<TSLSpacer>(controls, controls, std::uint8_t{0}));
    add(zoom = MakeLineControl<TStrListComboControl>(controls, controls, true,
                                                     std::vector<std::string>{"50 %", "100 %", "200 %", "400 %"}, 8,
                                                     kZoomList, "Zoom factor"));
    add(MakeLineControl<TSLSpacer>(controls, controls, std::uint8_t{0}));
    add(apply = MakeLineControl<TSLTextHelpBtn>(controls, controls, "Apply", kApply, "Apply the settings"));
    add(erase =
            MakeLineControl<TSLBmpHelpBtn>(controls, controls, TLineBitmap::ById(21), kErase, "Erase the selection"));
    add(units = MakeLineControl<TSLTextHelpBtn>(controls, controls, "Units", kUnits, "Choose the units"));
    status = new TStatusLine(this, TLinePlacement::Bottom);
    status->CreateElement();
    formula = MakeLineControl<TCommentControl>(status, status, "C6H6", std::uint16_t{0});
    status->InsertLeft(-1, formula);
    status->InsertLeft(-1, MakeLineControl<TSLSpacer>(status, status, std::uint8_t{0}));
    mass = MakeLineControl<TCommentControl>(status, status, "78.11 g/mol", std::uint16_t{0});
    status->InsertLeft(-1, mass);
    help = MakeLineControl<TCommentControl>(status, status, "Ready", std::uint16_t{0});
    help->TextAlign = kAlignLeft | kAlignMiddle;
    status->SetStretchControl(help);
    auto* scale = MakeLineControl<TCommentControl>(status, status, "100 %", std::uint16_t{0});
    scale->MinChars = 6;
    status->InsertRight(0, scale);
    status->InsertRight(1, MakeLineControl<TCommentControl>(status, status, "Page 1 of 1", std::uint16_t{0}));
    Show();
    Dock();
    zoom->Combo->SetComboText("100 %");
  }
  void Dock() {
    if (!HandleAllocated() || !controls || !status) return;
    IDockedBar* const bars[] = {controls, status};
    page = DockBarsInRect(bars, ui::ClientRect(HandleIfAllocated()), true);
    ui::InvalidateWindow(HandleIfAllocated());
  }
  void Paint(TDeviceContext& dc, TPaintInfo&) override { PaintDesk(dc, ui::ClientRect(HandleIfAllocated()), page); }

  TControlLine* controls = nullptr;
  TStatusLine* status = nullptr;
  TSLToolBarControl* zoomBar = nullptr;
  TStrListComboControl* zoom = nullptr;
  TSLTextHelpBtn* apply = nullptr;
  TSLBmpHelpBtn* erase = nullptr;
  TSLTextHelpBtn* units = nullptr;
  TCommentControl* help = nullptr;
  TCommentControl* formula = nullptr;
  TCommentControl* mass = nullptr;
  TRect page;
  std::vector<std::int32_t> commands;

 private:
  void SizeEvent(const ui::TSizeEvent& event) override {
    TWindow::SizeEvent(event);
    Dock();
  }
  void RelayoutBars() override { Dock(); }
  bool CommandEvent(const ui::TCommandEvent& event) override {
    commands.push_back(event.id);
    return true;
  }
  void ShowCommandHint(std::uint16_t command) override {
    static const std::map<std::int32_t, std::string> kHelp = {
        {301, "Zooms in on the page"},           {302, "Zooms out from the page"},
        {303, "Shows or hides the grid"},        {kApply, "Applies the zoom factor to the page"},
        {kErase, "Erases the selected objects"}, {kUnits, "Chooses the units of the rulers"}};
    const auto found = kHelp.find(command);
    if (help) help->SetComment(found == kHelp.end() ? "Ready" : found->second);
  }
};

TPoint Centre(const TSLControl& control) {
  const TRect r = ui::ClientRect(control.Window());
  return {r.Width() / 2, r.Height() / 2};
}

bool IsShown(const TSLControl* control) { return control->Window() && ui::IsWindowVisible(control->Window()); }

class LinesOnX11 : public testing::Test {
 protected:
  void SetUp() override { UserRegDeleteKeyTree("Common Settings\\ToolBars"); }
  void TearDown() override { ui::Application::Instance()->SetMainForm(nullptr); }
};

TEST_F(LinesOnX11, LinesLayOutShowTheHelpLineAndOverflow) {
  VENTROLO_NEED_X11();
  LineDesk desk;
  desk.Build();
  PumpFor(std::chrono::milliseconds(400));
  // Wide: everything fits, the control line shows only its customise button at the end.
  EXPECT_TRUE(desk.controls->OverflowControls.empty());
  ASSERT_TRUE(desk.controls->TailControl);
  EXPECT_FALSE(desk.controls->TailControl->IsButtonShown(TTailButton::Chevron));
  EXPECT_EQ(desk.controls->Bounds().Top, 0);
  EXPECT_EQ(desk.status->Bounds().Bottom, ui::ClientRect(desk.HandleIfAllocated()).Bottom);
  Screenshot("lines_wide");

  // Hover: the button shows its hot look, the status line its help line, and the hint follows.
  ASSERT_TRUE(SendInput(MouseTo(desk.apply->Window(), Centre(*desk.apply))));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->HotControl == desk.apply; }));
  ASSERT_TRUE(PumpUntil([&] { return desk.help->Comment == "Applies the zoom factor to the page"; }));
  PumpFor(std::chrono::milliseconds(700));
  Screenshot("lines_hover_help");
  // Leaving the line clears the hot look within the timer's period and the help line goes back.
  ASSERT_TRUE(SendInput(MouseTo(desk.HandleIfAllocated(), {360, 180})));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->HotControl == nullptr; }));
  EXPECT_TRUE(ui::ShownToolTip().empty());
  PumpFor(std::chrono::milliseconds(400));  // the hint fades out
  ASSERT_TRUE(SendInput(MouseTo(desk.controls->Window(), {desk.controls->Bounds().Width() - 40, 3})));
  ASSERT_TRUE(PumpUntil([&] { return desk.help->Comment == "Ready"; }));

  // Narrow: the controls that do not fit go into the chevron; the toolbar keeps the tools that fit.
  desk.SetBounds({40, 40, 40 + 150, 40 + 360});
  ASSERT_TRUE(PumpUntil([&] { return !desk.controls->OverflowControls.empty(); }));
  ASSERT_TRUE(desk.controls->TailControl->IsButtonShown(TTailButton::Chevron));
  EXPECT_FALSE(IsShown(desk.units));
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("lines_narrow");

  // The status line overflows too: its panes go into its own chevron, which opens above its tail.
  ASSERT_TRUE(desk.status->TailControl);
  ASSERT_FALSE(desk.status->OverflowControls.empty());
  EXPECT_EQ(desk.status->OverflowControls.back(), desk.mass);
  const TTool* statusChevron = desk.status->TailControl->ToolBar->FindToolByCommand(kLineChevronCommand);
  ASSERT_TRUE(statusChevron);
  const TRect sc = statusChevron->GetBounds();
  ASSERT_TRUE(
      ClickAt(desk.status->TailControl->ToolBar->Window(), {(sc.Left + sc.Right) / 2, (sc.Top + sc.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return desk.status->ChevronWindow != nullptr; }));
  EXPECT_LT(ScreenRectOf(desk.status->ChevronWindow->Window()).Bottom,
            ScreenRectOf(desk.status->TailControl->Window()).Top);
  EXPECT_TRUE(IsShown(desk.mass));
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("lines_status_chevron_open");
  ASSERT_TRUE(ClickAt(desk.HandleIfAllocated(), {60, 150}));
  ASSERT_TRUE(PumpUntil([&] { return desk.status->ChevronWindow == nullptr; }));
  EXPECT_EQ(ui::ParentOf(desk.mass->Window()), desk.status->Window());

  // The chevron opens a row with the overflow below the tail; the combo and the buttons work there.
  const TTool* chevronButton = desk.controls->TailControl->ToolBar->FindToolByCommand(kLineChevronCommand);
  ASSERT_TRUE(chevronButton);
  const TRect cb = chevronButton->GetBounds();
  ASSERT_TRUE(
      ClickAt(desk.controls->TailControl->ToolBar->Window(), {(cb.Left + cb.Right) / 2, (cb.Top + cb.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->ChevronWindow != nullptr; }));
  TSLChevronWindow* chevron = desk.controls->ChevronWindow;
  EXPECT_EQ(ui::ParentOf(desk.units->Window()), chevron->Window());
  // The toolbar was split: its tools that did not fit stand first in the chevron window's own toolbar.
  ASSERT_TRUE(chevron->OwnToolBarControl);
  EXPECT_EQ(desk.zoomBar->ToolBar->FindToolByCommand(303)->Owner, chevron->OwnToolBarControl->ToolBar);
  PumpFor(std::chrono::milliseconds(300));
  Screenshot("lines_chevron_open");
  ASSERT_TRUE(ClickAt(desk.units->Window(), Centre(*desk.units)));
  ASSERT_TRUE(PumpUntil([&] { return !desk.commands.empty() && desk.commands.back() == kUnits; }));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->ChevronWindow == nullptr; }));
  EXPECT_EQ(ui::ParentOf(desk.units->Window()), desk.controls->Window());
  EXPECT_EQ(desk.zoomBar->ToolBar->FindToolByCommand(303)->Owner, desk.zoomBar->ToolBar);
  PumpFor(std::chrono::milliseconds(200));

  // Opened again and the window widened meanwhile: every control comes back to the line, none is lost.
  ASSERT_TRUE(
      ClickAt(desk.controls->TailControl->ToolBar->Window(), {(cb.Left + cb.Right) / 2, (cb.Top + cb.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->ChevronWindow != nullptr; }));
  desk.SetBounds({40, 40, 40 + 720, 40 + 360});
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->OverflowControls.empty(); }));
  // A click elsewhere closes the chevron window.
  ASSERT_TRUE(ClickAt(desk.HandleIfAllocated(), {360, 200}));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->ChevronWindow == nullptr; }));
  PumpFor(std::chrono::milliseconds(300));
  for (const TSLControl* control : desk.controls->LeftControls) {
    EXPECT_EQ(ui::ParentOf(control->Window()), desk.controls->Window());
    if (!control->Hidden) {
      EXPECT_TRUE(IsShown(control));
    }
  }
  EXPECT_TRUE(IsShown(desk.units));
  Screenshot("lines_wide_again");
}

TEST_F(LinesOnX11, TheComboTakesTypedTextAndGivesTheFocusBack) {
  VENTROLO_NEED_X11();
  LineDesk desk;
  desk.Build();
  PumpFor(std::chrono::milliseconds(400));
  TSLComboBox& box = *desk.zoom->Combo;
  ASSERT_TRUE(ClickAt(box.HandleIfAllocated(), {10, ui::ClientRect(box.HandleIfAllocated()).Height() / 2}));
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(SendInput({"key", "ctrl+a"}));
  ASSERT_TRUE(SendInput({"type", "150 %"}));
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("lines_combo_typing");
  ASSERT_TRUE(SendInput({"key", "Return"}));
  ASSERT_TRUE(PumpUntil([&] { return box.LastText == "150 %"; }));
  ASSERT_TRUE(PumpUntil([&] { return !desk.commands.empty() && desk.commands.back() == kZoomList; }));
  PumpFor(std::chrono::milliseconds(200));
  Screenshot("lines_combo_typed");
}

TEST_F(LinesOnX11, TheCustomizeMenuHidesAToolByKeyboard) {
  VENTROLO_NEED_X11();
  LineDesk desk;
  desk.Build();
  PumpFor(std::chrono::milliseconds(400));
  ASSERT_TRUE(SendInput(MouseTo(desk.controls->Window(), {desk.controls->Bounds().Width() - 60, 5})));
  PumpFor(std::chrono::milliseconds(200));
  // The menu holds the message loop while it is open: the keys come from a tool that runs on meanwhile.
  std::vector<std::string> keys = {"sleep", "0.8", "key", "Down", "key", "Return", "sleep", "0.8", "key", "Escape"};
  sys::Process typing = sys::Process::Start("xdotool", keys, {.standardOutput = "/dev/null"});
  std::optional<sys::Process> shot;
  if (const char* folder = std::getenv("VENTROLO_SHOTS"); folder && *folder) {
    const std::string path = (std::filesystem::path(folder) / "lines_customize_menu.png").string();
    shot = sys::Process::Start("xdotool", {"sleep", "0.5", "exec", "--sync", "import", "-window", "root", path},
                               {.standardOutput = "/dev/null"});
  }
  ASSERT_TRUE(SendInput({"click", "3"}));
  ASSERT_TRUE(PumpUntil([&] { return desk.controls->CustomizeMenuOpen; }, std::chrono::seconds(3)) ||
              desk.zoomBar->ToolBar->FindToolByCommand(301)->Hidden);
  ASSERT_TRUE(PumpUntil([&] { return !desk.controls->CustomizeMenuOpen; }, std::chrono::seconds(5)));
  ASSERT_TRUE(typing.Wait(std::chrono::seconds(5)));
  if (shot) shot->Wait(std::chrono::seconds(5));
  // The first entry, the first tool, is hidden, saved, and its place given to the next.
  EXPECT_TRUE(desk.zoomBar->ToolBar->FindToolByCommand(301)->Hidden);
  std::string saved;
  UserRegReadStr(std::string(kToolBarsKey) + sys::ProgramPath().stem().string() + "\\ZOOMLINE", "Prohibited", saved);
  EXPECT_EQ(saved, "#301");
  EXPECT_EQ(desk.zoomBar->ToolBar->FindToolByCommand(302)->GetBounds().Left, 0);
}

}  // namespace
}  // namespace ventrolo::test
