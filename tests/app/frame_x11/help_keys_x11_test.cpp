// F1 with real keys: in an open menu it opens the help of the highlighted entry, in a modal dialog the
// dialog's own help; the frame's help for the current context is not shown in either case.
#include <gtest/gtest.h>

#include "app/frame/base_app.h"
#include "app/frame/base_main_window.h"
#include "app/frame/base_tool_window.h"
#include "app/frame/menu_resources.h"
#include "app/host/qor_manager.h"
#include "base/prompt.h"
#include "owl/help_routing.h"
#include "owl/x11/x11_server.h"
#include "platform/ui/application.h"
#include "platform/ui/numbering_dialog.h"
#include "screen/look/menu_tree.h"
#include "support/sandbox.h"
#include "system/process.h"

namespace ventrolo::test {
namespace {

constexpr std::uint16_t kNewCommand = 101;
constexpr std::uint16_t kNewHelp = 4101;
constexpr std::uint16_t kDialogHelp = 4242;
constexpr std::uint16_t kFrameHelp = 77;

class MenuToolWindow : public TBaseToolWindow {
 public:
  explicit MenuToolWindow(TBaseMainWindow* parent) : TBaseToolWindow(parent) {
    SetMenu(MenuFromEntries(ParseMenuText("popup \"&File\"\n  item 101 \"&New\"\nend\n"), nullptr));
    AddCommand(kNewCommand, kNewHelp);
  }
  std::string GetKindName() const override { return "drawing"; }
};

class HelpKeysWindow : public TBaseMainWindow {
 private:
  friend class TBaseMainWindow;
  HelpKeysWindow() : TBaseMainWindow("Help Keys") {}
};

class HelpKeysApp : public TBaseApp {
 public:
  explicit HelpKeysApp(std::string_view name) : TBaseApp(name, "", 0) {}
  void InitMainWindow() override { SetMainWindow(TBaseMainWindow::Create<HelpKeysWindow>()); }
};

class HelpKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    InstallQORManager(std::make_unique<TQORManager>());
    QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
    SetHelpFile("ventrolo.help");
    previous_ = SetWinHelpFunc([this](WindowRef, const std::filesystem::path&, std::uint32_t, std::uintptr_t context) {
      shown.push_back(static_cast<std::uint16_t>(context));
      return true;
    });
    application_ = TOWLApplication::Create<HelpKeysApp>("Help Keys");
    main = dynamic_cast<TBaseMainWindow*>(application_->MainWindow());
    ASSERT_NE(main, nullptr);
    main->SetBounds(ui::RectOfSize(100, 100, 640, 480));
    main->Show();
    tool = new MenuToolWindow(main);
    tool->BringToFront();
    ASSERT_TRUE(PumpUntil([&] { return ui::IsWindowVisible(main->HandleIfAllocated()); }));
    ui::SetActiveWindow(main->HandleIfAllocated());
    PumpFor(std::chrono::milliseconds(300));
    SetHelpContext(kFrameHelp);
  }
  void TearDown() override {
    application_.reset();
    InstallQORManager(nullptr);
    SetWinHelpFunc(previous_);
    SetHelpFile({});
    if (ui::Application* application = ui::Application::Instance()) application->ProcessMessages();
  }

  Sandbox sandbox_;
  std::unique_ptr<HelpKeysApp> application_;
  WinHelpRoutine previous_;
  TBaseMainWindow* main = nullptr;
  MenuToolWindow* tool = nullptr;
  std::vector<std::uint16_t> shown;
};

TEST_F(HelpKeysTest, F1InAMenuShowsTheHelpOfTheHighlightedEntry) {
  ASSERT_TRUE(SendInput({"key", "--clearmodifiers", "alt+f"}));
  PumpFor(std::chrono::milliseconds(400));
  ASSERT_TRUE(SendInput({"key", "Down"}));
  PumpFor(std::chrono::milliseconds(200));
  ASSERT_TRUE(SendInput({"key", "F1"}));
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown.front(), kNewHelp);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), kFrameHelp), 0);
  SendInput({"key", "Escape", "Escape"});
  PumpFor(std::chrono::milliseconds(200));
}

TEST_F(HelpKeysTest, F1InAModalDialogShowsTheDialogsHelp) {
  // The keys come while the dialog's own loop runs.
  sys::Process keys = sys::Process::Start("sh", {"-c", "sleep 1; xdotool key F1; sleep 0.5; xdotool key Escape"});
  const ui::NumberingContent content{.systems = {"1, 2, 3"}, .help = [] { ShowContextHelp(nullptr, kDialogHelp); }};
  EXPECT_FALSE(ui::RunNumberingDialog(ui::WindowWidget(main->HandleIfAllocated()), content));
  keys.Wait();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), kDialogHelp);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), kFrameHelp), 0);
}

}  // namespace
}  // namespace ventrolo::test
