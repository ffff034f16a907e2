#include "app/manager/program_com.h"

#include <array>
#include <vector>

#include "app/frame/base_app.h"
#include "app/frame/base_main_window.h"
#include "app/frame/base_tool_window.h"
#include "app/frame/frame_messages.h"
#include "app/frame/program_window_state.h"
#include "app/host/com_stream.h"
#include "app/host/program_handles.h"
#include "app/host/qor_manager.h"
#include "app/mainbar/main_bar_window.h"
#include "base/command_line.h"
#include "base/mem_stream.h"
#include "owl/help_routing.h"
#include "owl/message_box.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

constexpr std::uint32_t kInterfaceRevisionMask = 0xFFFF;
constexpr std::string_view kLockedCommandLineText = " is locked by the program family.";
constexpr std::string_view kLockedCommandLineCaption = "Program locked";
constexpr std::array<std::int32_t, 2> kLockedBoxCodes{mbc::kWarning, mbc::kOk};

/// How the stored show code brings the main window back. A code that would hide the window, or that no
/// window knows, shows it normally.
ui::Showing RestoredShowing(std::int32_t stored) {
  using P = TWindowPlacement;
  switch (stored) {
    case P::kShowMinimized:
    case P::kMinimize:
      return {.state = ui::ShowState::Minimized};
    case P::kShowMinNoActive:
      return {.state = ui::ShowState::Minimized, .activate = false};
    case P::kShowMaximized:
      return {.state = ui::ShowState::Maximized};
    case P::kShowNoActivate:
      return {.activate = false};
    case P::kShow:
      return {};
    case P::kShowNotActivated:
      return {.state = ui::ShowState::Normal, .activate = false};
    default:
      return {.state = ui::ShowState::Normal};
  }
}

}  // namespace

TBaseMainWindow* TQORProgramCom::MainWindow() { return GetBaseMainWindow(); }

std::uint32_t TQORProgramCom::GetVersion() {
  TBaseMainWindow* main = MainWindow();
  return kProgramComVersion | (main ? (main->GetInterfaceRevision() & kInterfaceRevisionMask) : 0U);
}

void TQORProgramCom::InstallToolMenu() {
  if (TBaseMainWindow* main = MainWindow()) main->ActivateCurrentToolMenu();
}

ui::WindowHandle TQORProgramCom::GetMainWindowHandle() {
  TWindowsObject* main = GetAppMainWindow();
  return main ? main->HandleIfAllocated() : ui::WindowHandle{};
}

bool TQORProgramCom::SetForeground(ui::WindowHandle window) {
  if (!ui::IsWindow(window)) return false;
  ui::SetActiveWindow(window);
  return true;
}

void TQORProgramCom::ActivateToolWindow(std::int32_t windowId) {
  TBaseMainWindow* main = MainWindow();
  if (!main) return;
  const std::int32_t id = windowId != 0 ? windowId : main->GetCurrentToolWindowId();
  if (TBaseToolWindow* tool = id != 0 ? main->FindToolWindowById(id) : nullptr) {
    tool->Activate();
  } else if (TQORToolWindowHandle* handle = id != 0 ? QORManager().FindToolWindowHandle(id) : nullptr) {
    handle->Activate();
  } else if (windowId == 0) {
    TBaseToolWindow* fallback = main->GetDefaultToolWindow();
    if (!fallback) fallback = main->FirstToolWindow();
    if (fallback) fallback->Activate();
  }
}

std::int32_t TQORProgramCom::GetToolWindowCount() {
  TBaseMainWindow* main = MainWindow();
  return main ? main->GetToolWindowCount() : 0;
}

std::optional<TToolWindowInfo> TQORProgramCom::GetToolWindow(std::int32_t index) {
  TBaseMainWindow* main = MainWindow();
  TToolWindowInfo info;
  if (!main || !main->GetToolWindowInfo(index, info.WindowId, info.Name)) return std::nullopt;
  if (TBaseToolWindow* tool = main->FindToolWindowById(info.WindowId)) info.Title = tool->GetCaptionSuffix();
  return info;
}

void TQORProgramCom::SetCaller(std::int32_t programId) { QORManager().SetCallerProgram(programId); }

std::uint32_t TQORProgramCom::GetProgramMessage() { return kMsgProgram; }

void TQORProgramCom::HideToolWindow(std::int32_t windowId) {
  TBaseMainWindow* main = MainWindow();
  if (TBaseToolWindow* tool = main ? main->FindToolWindowById(windowId) : nullptr) {
    tool->Hide();
  } else if (TQORToolWindowHandle* handle = QORManager().FindToolWindowHandle(windowId)) {
    handle->Hide();
  }
}

bool TQORProgramCom::QueryToolWindow(std::int32_t windowId, std::int32_t value) {
  TBaseMainWindow* main = MainWindow();
  if (TBaseToolWindow* tool = main ? main->FindToolWindowById(windowId) : nullptr) return tool->QueryShow(value);
  if (TQORToolWindowHandle* handle = QORManager().FindToolWindowHandle(windowId)) return handle->Query(value);
  return false;
}

void TQORProgramCom::ShowToolWindow(std::int32_t windowId, std::int32_t value) {
  TBaseMainWindow* main = MainWindow();
  if (TBaseToolWindow* tool = main ? main->FindToolWindowById(windowId) : nullptr) {
    tool->ShowFromCaller(value);
  } else if (TQORToolWindowHandle* handle = QORManager().FindToolWindowHandle(windowId)) {
    handle->Show(value);
  }
}

std::int32_t TQORProgramCom::GetCaller() { return QORManager().CallerId(); }

bool TQORProgramCom::ExecuteCommand(std::int32_t command, IComStream* data) {
  TBaseMainWindow* main = MainWindow();
  if (!main) return false;
  try {
    TMemStream memory;
    if (data && !ReadWholeComStream(*data, memory)) return false;
    if (!main->ExecuteStreamCommand(command, memory)) return false;
    if (!data) return true;
    return data->Seek(0) && WriteMemToComStream(memory, *data) && data->Seek(0);
  } catch (...) {
    return false;
  }
}

void TQORProgramCom::HideMainWindow() {
  if (TWindowsObject* main = GetAppMainWindow(); main && main->HandleAllocated()) {
    ui::HideWindow(main->HandleIfAllocated());
  }
}

std::string TQORProgramCom::GetProgramName() { return QORManager().ProgramName(); }

bool TQORProgramCom::ProcessCommandLine(const std::string& commandLine) {
  TQORManager& manager = QORManager();
  if (manager.IsHostLocked(kHostLockAny)) {
    ShowMsgBox(ui::WindowWidget(manager.GetOwnerWindow({})),
               "Command Line cannot be processed while " + manager.ProgramName() + std::string(kLockedCommandLineText),
               kLockedCommandLineCaption, kLockedBoxCodes, 0, kLockedCommandLineKey);
    return false;
  }
  TBaseMainWindow* main = MainWindow();
  if (!main) return false;
  try {
    std::vector<std::string> arguments = PrepareCommandLine(CmdLineToList(commandLine));
    return main->ProcessCommandLine(arguments);
  } catch (...) {
    return false;
  }
}

bool TQORProgramCom::CanClose() {
  TBaseMainWindow* main = MainWindow();
  if (!main || !QORManager().ShouldClose(true)) return true;
  return main->GuardedCanClose();
}

bool TQORProgramCom::CanRelease() {
  if (QORManager().UserEngaged()) return true;
  TBaseMainWindow* main = MainWindow();
  return main && main->GetToolWindowCount() == 0;
}

void TQORProgramCom::SetCurrentWindowId(std::int32_t windowId) {
  if (TBaseMainWindow* main = MainWindow()) main->SetCurrentToolWindowId(windowId);
}

void TQORProgramCom::MainBarChanged() { QORManager().MainBarChangedNotice({}); }

void TQORProgramCom::Quit() {
  if (ui::Application* application = ui::Application::Instance()) application->Terminate();
}

bool TQORProgramCom::ActivateToolWindowByName(const std::string& name) {
  TQORManager& manager = QORManager();
  TBaseMainWindow* main = MainWindow();
  if (TBaseToolWindow* tool = main ? main->FindToolWindowByName(name) : nullptr) {
    manager.ActivateCallerToolWindow(tool->GetId());
  } else if (TQORToolWindowHandle* handle = manager.FindToolWindowHandleByName(name)) {
    manager.ActivateCallerToolWindow(handle->WindowId());
  } else {
    return false;
  }
  return true;
}

std::optional<std::string> TQORProgramCom::GetMainBarMenu(std::int32_t id) {
  TBaseMainWindow* main = MainWindow();
  std::string text;
  if (!main || !main->QueryText(id, text)) return std::nullopt;
  return text;
}

void TQORProgramCom::SwitchToProgram(std::int32_t programId, std::int32_t windowId) {
  TQORManager& manager = QORManager();
  manager.BarSwitchTo(programId);
  manager.SetCurrentBarItem(windowId);
}

std::optional<TCallerSettings> TQORProgramCom::GetCallerSettings(std::int32_t callerId) {
  TBaseMainWindow* main = MainWindow();
  if (!main) return std::nullopt;
  TCallerSettings settings;
  main->GetSettingsForProgram(callerId, settings.Settings);
  settings.Title = main->Title();
  settings.HelpFile = GetHelpFile().string();
  if (const TQORMainBar* bar = GetMainBarWindow()) settings.BarValue = bar->CallerValue;
  return settings;
}

void TQORProgramCom::RestoreWindowState() {
  TWindowsObject* main = GetAppMainWindow();
  if (!main || !main->HandleAllocated()) return;
  TWindowPlacement placement;
  if (!TQORWndState::LoadPlacement({}, placement)) return;
  main->SetBounds(placement.Normal);
  ShowWindowObject(main, RestoredShowing(placement.ShowCommand));
}

std::optional<TAutoVariant> TQORProgramCom::Execute(std::int32_t command, const TAutoVariant& params) {
  TBaseMainWindow* main = MainWindow();
  if (!main) return std::nullopt;
  try {
    TArgumentList arguments = VariantToArguments(params);
    TArgumentList answers;
    if (!main->ExecuteRequest(command, arguments, answers)) return std::nullopt;
    return ArgumentsToVariant(answers);
  } catch (...) {
    return std::nullopt;
  }
}

std::shared_ptr<IAutoObject> TQORProgramCom::GetAutomationObject() {
  TBaseMainWindow* main = MainWindow();
  return main ? main->GetAutomationObject() : nullptr;
}

}  // namespace ventrolo
