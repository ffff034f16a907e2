// The family host of the program's own process, as the program manager and the bar server use it.
#include <gtest/gtest.h>

#include "platform/ui/form.h"

#include "support/sandbox.h"

#include "app/host/qor_manager.h"
#include "app/mainbar/bar_transfer.h"
#include "app/mainbar/main_bar.h"
#include "app/mainbar/main_bar_com.h"
#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/settings.h"
#include "engines/host/family_host.h"
#include "platform/ui/application.h"
#include "screen/look/menu_items.h"
#include "screen/look/menu_tree.h"
#include "support/quiet_program.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kProcess = 4242;

/// A running program as the host sees it: its tool windows and the command lines it was handed.
class ListedProgram : public test::QuietProgram {
 public:
  std::int32_t GetToolWindowCount() override { return static_cast<std::int32_t>(windows.size()); }
  std::optional<TToolWindowInfo> GetToolWindow(std::int32_t index) override {
    if (index < 0 || index >= GetToolWindowCount()) return std::nullopt;
    return windows[static_cast<std::size_t>(index)];
  }
  void ActivateToolWindow(std::int32_t windowId) override { activated.push_back(windowId); }
  bool ProcessCommandLine(const std::string& line) override {
    commandLines.push_back(line);
    return true;
  }

  std::vector<TToolWindowInfo> windows;
  std::vector<std::int32_t> activated;
  std::vector<std::string> commandLines;
};

class FamilyHostTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallQORManager(std::make_unique<TQORManager>());
    QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
    host = std::make_shared<TFamilyHost>(
        std::vector<TProgramInfo>{{kProgramIdVentrolo, "Ventrolo", "/opt/ventrolo/bin/ventrolo"}});
    QORManager().SetHost(host);
  }
  void TearDown() override { InstallQORManager(nullptr); }

  bool Register(std::vector<std::string> words = {}) {
    QORManager().Initialize(words);
    return QORManager().RegisterWithHost(words, "/opt/ventrolo/bin/ventrolo", kProcess, message);
  }

  std::shared_ptr<TFamilyHost> host;
  std::string message;
};

TEST_F(FamilyHostTest, TheProgramRegistersOnceAndReachesItsOwnAutomationObject) {
  ASSERT_TRUE(Register());
  EXPECT_EQ(QORManager().HostVersion(), kHostVersionNewest);
  EXPECT_TRUE(QORManager().IntegrationOn());
  auto program = std::make_shared<ListedProgram>();
  QORManager().RegisterAutomationObject(program);
  EXPECT_EQ(QORManager().GetProgramInterface(kProgramIdVentrolo), program);
  std::string why;
  EXPECT_TRUE(QORManager().StartProgram(kProgramIdVentrolo, "/NOBANNER", why, false));
  EXPECT_FALSE(QORManager().StartProgram(kProgramIdDrawingServer, "", why, false));
  EXPECT_NE(why.find("not installed"), std::string::npos);

  // Another process of the same program is refused with the reason, and nothing is forwarded.
  EXPECT_TRUE(host->RegisterRunning("Ventrolo", "key", kProgramIdVentrolo, kProcess + 1));
  EXPECT_NE(host->GetErrorText().find("running already"), std::string::npos);
  TProgramInfo info;
  info.FileName = "VENTROLO";
  ASSERT_TRUE(host->GetProgramInfo(info));
  EXPECT_EQ(info.ProgramId, kProgramIdVentrolo);

  QORManager().ReleasePrograms();
  EXPECT_EQ(QORManager().GetProgramInterface(kProgramIdVentrolo), nullptr);
}

TEST_F(FamilyHostTest, ForwardedCommandLinesReachTheRunningProgramWhole) {
  ASSERT_TRUE(Register());
  auto program = std::make_shared<ListedProgram>();
  QORManager().RegisterAutomationObject(program);
  const std::vector<std::string> words{"a \"quoted\" name.vt2", "/tmp/x y"};
  host->ForwardCommandLine(kProgramIdVentrolo, ListToCmdLine(words));
  ASSERT_EQ(program->commandLines.size(), 1u);
  EXPECT_EQ(CmdLineToList(program->commandLines[0]), words);
  EXPECT_THROW(host->ForwardCommandLine(kProgramIdDrawingServer, "x"), EFail);
}

TEST_F(FamilyHostTest, InstallRunsEndWithoutAWindowAndRecordTheirFailures) {
  EXPECT_FALSE(Register({"/INSTALL"}));
  EXPECT_EQ(QORManager().RunMode(), TRunMode::Install);
  EXPECT_TRUE(message.empty());
  EXPECT_FALSE(Register({"/UNINSTALL", "/INSTALL0"}));
  EXPECT_EQ(QORManager().RunMode(), TRunMode::Uninstall);

  // A program the host does not know cannot be installed: the failure is kept for the installer.
  QORManager().DisableRun(77, "Stranger");
  EXPECT_FALSE(Register({"/INSTALL0"}));
  EXPECT_FALSE(Register({"/INSTALL0"}));
  const std::string key = "ISProblems\\INSTALL\\ERROR\\Stranger";
  std::string text;
  ASSERT_TRUE(UserRegReadStr(key, "ERRORTEXT0", text));
  EXPECT_NE(text.find("Stranger"), std::string::npos);
  EXPECT_EQ(UserRegReadStrDef(key, "ERRORCODE0", ""), std::to_string(kInstallUnknownProgram));
  EXPECT_TRUE(UserRegReadStr(key, "ERRORTEXT1", text));
}

TEST_F(FamilyHostTest, TheBarHoldsOneItemPerToolWindowAndMarksTheCurrentOne) {
  ASSERT_TRUE(Register());
  auto program = std::make_shared<ListedProgram>();
  QORManager().RegisterAutomationObject(program);
  const std::int32_t first = QORManager().NewWindowId();
  const std::int32_t second = QORManager().NewWindowId();
  EXPECT_EQ(second, first + 1);
  program->windows = {{first, "Ventrolo", "a.vt2"}, {second, "Ventrolo", ""}};
  QORManager().WindowActivated(second);

  std::int32_t current = 0;
  std::int32_t window = 0;
  QORManager().GetCurrentProgram(current, window);
  EXPECT_EQ(current, kProgramIdVentrolo);
  EXPECT_EQ(window, second);
  EXPECT_EQ(QORManager().GetActiveWindowId(), second);

  std::shared_ptr<IQORMainBarCom> bar = QORManager().GetMainBarInterface();
  ASSERT_NE(bar, nullptr);
  std::unique_ptr<TMainBar> read = TBarTransfer::ReadBar(bar.get(), true);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(read->At(0)->Caption, "a.vt2");
  EXPECT_EQ(read->At(1)->Caption, "Ventrolo");
  EXPECT_EQ(read->At(0)->Owner, kProgramIdVentrolo);
  EXPECT_EQ(read->Current, second);
  EXPECT_TRUE(read->Changed);

  // A window that closed leaves the bar at the next activation.
  program->windows.pop_back();
  QORManager().WindowActivated(first);
  read = TBarTransfer::ReadBar(bar.get(), false);
  ASSERT_EQ(read->Count(), 1);
  EXPECT_EQ(read->Current, first);
  // Nothing changed since: the bar says so.
  QORManager().WindowActivated(first);
  EXPECT_FALSE(TBarTransfer::ReadBar(bar.get(), false)->Changed);
}

TEST_F(FamilyHostTest, TheProgramsMenuListsTheFamilyWithThisProgramChecked) {
  ASSERT_TRUE(Register());
  auto program = std::make_shared<ListedProgram>();
  QORManager().RegisterAutomationObject(program);
  std::unique_ptr<TQORMenuItem> menu = QORManager().CreateProgramsMenu();
  ASSERT_NE(menu, nullptr);
  // The program, then the look dialog's entry after a separator.
  ASSERT_EQ(MenuItemCount(menu.get()), 3);
  const TQORMenuItem* entry = menu->Item(0);
  EXPECT_EQ(entry->Caption, "Ventrolo");
  EXPECT_EQ(entry->Command(), 3400);
  EXPECT_TRUE(entry->Checked);
  EXPECT_EQ(menu->Item(2)->Command(), 3400 + kStyleProgramIndex);
  QORManager().ExecuteProgramCommand(0);
  EXPECT_EQ(program->activated, std::vector<std::int32_t>{0});
  // The style index opens the look dialog (answered at once here); indexes past the programs reach none.
  const test::Sandbox sandbox;
  ui::Application::Initialize();
  ui::NoDialogs = 1;
  QORManager().ExecuteProgramCommand(kStyleProgramIndex);
  ui::NoDialogs = 0;
  QORManager().ExecuteProgramCommand(5);
  EXPECT_EQ(program->activated.size(), 1u);
}

/// A program of the family that calls this one and hands over its title.
class CallingProgram : public test::QuietProgram {
 public:
  std::optional<TCallerSettings> GetCallerSettings(std::int32_t) override {
    return TCallerSettings{"Caller's title", "", 3};
  }
  void SetCurrentWindowId(std::int32_t windowId) override { currentWindowId = windowId; }
  std::int32_t currentWindowId = 0;
};

TEST_F(FamilyHostTest, AProgramWorksForItsCallerUntilTheCallerIsItself) {
  host = std::make_shared<TFamilyHost>(std::vector<TProgramInfo>{{kProgramIdVentrolo, "Ventrolo", "ventrolo"},
                                                                 {kProgramIdDrawingServer, "Caller", "caller"}});
  QORManager().SetHost(host);
  ASSERT_TRUE(Register());
  QORManager().RegisterAutomationObject(std::make_shared<ListedProgram>());
  auto caller = std::make_shared<CallingProgram>();
  ASSERT_FALSE(host->RegisterRunning("Caller", "caller", kProgramIdDrawingServer, kProcess + 1));
  host->RegisterProgramObject(caller);

  TQORManager& manager = QORManager();
  manager.SetCallerProgram(kProgramIdDrawingServer);
  EXPECT_FALSE(manager.IsMasterProgram());
  EXPECT_EQ(manager.CallerTitle(), "Caller's title");
  EXPECT_EQ(manager.GetProgramValue(0), kProgramIdDrawingServer);
  manager.SetCurrentWindowId(8);
  EXPECT_EQ(caller->currentWindowId, 8);

  // The program's own id releases the caller just as 0 does.
  manager.SetCallerProgram(kProgramIdVentrolo);
  EXPECT_TRUE(manager.IsMasterProgram());
  EXPECT_TRUE(manager.CallerTitle().empty());
  EXPECT_TRUE(manager.UserEngaged());
  EXPECT_EQ(manager.GetProgramValue(0), kProgramIdVentrolo);
  EXPECT_TRUE(manager.ShouldClose(false));
  EXPECT_TRUE(manager.ShouldClose(true));
  EXPECT_TRUE(manager.DependentsCanClose());
  // A message to this program or to none goes nowhere.
  manager.PostProgramMessage({.windowId = 5, .programId = 0});
  manager.PostProgramMessage({.windowId = 5, .programId = kProgramIdVentrolo});
}

}  // namespace
}  // namespace ventrolo
