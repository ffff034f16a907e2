#include "app/host/qor_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "app/about/about_box.h"
#include "app/frame/base_app.h"
#include "app/frame/base_main_window.h"
#include "app/frame/base_tool_window.h"
#include "app/frame/frame_messages.h"
#include "app/host/program_handles.h"
#include "app/mainbar/main_bar_com.h"
#include "app/mainbar/main_bar_window.h"
#include "app/mainbar/served_bar.h"
#include "app/manager/install_problems.h"
#include "app/manager/program_com.h"
#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/numbers.h"
#include "controls/dialogs/style_dialog.h"
#include "owl/help_routing.h"
#include "platform/ui/application.h"
#include "screen/look/menu_items.h"

namespace ventrolo {
namespace {

constexpr std::string_view kFullNamePrefix = "QOR/";
constexpr std::string_view kHostUnreachable = "The program family's host cannot be reached.";
constexpr std::string_view kFolderTooLong =
    "The program cannot run from a folder whose name is longer than 200 characters: ";
constexpr std::string_view kBadInstanceNumber = "The switch NOINTEGR needs an instance number, not: ";
constexpr std::string_view kBadEditionFile = "The edition data file of the switch NOINTEGR cannot be read: ";
/// The caption of the programs menu when the host gives no list.
constexpr std::string_view kProgramsMenuFallbackCaption = "&Zovuvov";

/// The programs menu entries: checked for the program that asks.
constexpr std::array<std::uint32_t, 2> kProgramEntryFlags{0, kMfChecked};

/// The value of a switch written right behind its name, as programs of the family start one another
/// ("/INSTALL0", "/NOINTEGR$1F"); a word that names an existing file or folder is no switch. The value is a
/// word of letters and digits and of the extra characters given.
bool GluedSwitchValue(std::string_view name, std::span<const std::string> words, std::string& value,
                      std::string_view extra = {}) {
  for (const std::string& word : words) {
    if (word.size() <= name.size() || (word[0] != '/' && word[0] != '-')) continue;
    if (!SameText(std::string_view(word).substr(1, name.size()), name)) continue;
    std::error_code error;
    if (std::filesystem::exists(word, error)) continue;
    // A value is a word of letters and digits: "/install/a.vt2" names a file, not the switch.
    const std::string rest = word.substr(1 + name.size());
    if (!std::all_of(rest.begin(), rest.end(), [extra](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
        })) {
      continue;
    }
    value = rest;
    return true;
  }
  return false;
}

std::unique_ptr<TQORManager>& TheManager() {
  static std::unique_ptr<TQORManager> manager;
  return manager;
}

}  // namespace

TQORManager::TQORManager() = default;

TQORManager::~TQORManager() {
  for (TQORProgramHandle* handle : programHandles_) handle->ForgetManager();
}

void TQORManager::DisableRun(std::int32_t programId, std::string_view programName, std::int32_t regInfo2,
                             std::int32_t regInfo1) {
  programId_ = programId;
  programName_ = std::string(programName);
  regInfo2_ = regInfo2;
  regInfo1_ = regInfo1;
  MakeBarServer();
}

void TQORManager::MakeBarServer() {
  barServer_.reset();
  if (host_ && programId_ != 0) barServer_ = CreateBarServer(host_, programId_);
}

void TQORManager::Initialize(std::span<const std::string> arguments) {
  embedding_ = HasSwitch(switches::kEmbedding, arguments);
  std::string value;
  startupError_.clear();
  if (GetSwitchValue(CommandSwitch{switches::kNoIntegration.name, true}, arguments, value) ||
      HasSwitch(switches::kNoIntegration, arguments) ||
      GluedSwitchValue(switches::kNoIntegration.name, arguments, value, "$._-")) {
    integrationOn_ = false;
    noIntegrValue_ = value;
    ReadInstanceNumber();
  }
  if (HasSwitch(switches::kUninstall, arguments)) {
    runMode_ = TRunMode::Uninstall;
  } else if (GetSwitchValue(CommandSwitch{switches::kInstall.name, true}, arguments, installValue_) ||
             HasSwitch(switches::kInstall, arguments) ||
             GluedSwitchValue(switches::kInstall.name, arguments, installValue_)) {
    runMode_ = TRunMode::Install;
  } else {
    runMode_ = TRunMode::Normal;
  }
}

// A value with a dot names an edition data file in the program's folder, whose first number is the
// instance; any other is the number itself, decimal or "$" and hexadecimal.
void TQORManager::ReadInstanceNumber() {
  if (noIntegrValue_.empty()) return;
  if (noIntegrValue_.find('.') != std::string::npos) {
    try {
      instanceNumber_ = TSpecialEditionData(GetAppDir() / noIntegrValue_).Number1;
    } catch (const EQORException&) {
      startupError_ = std::string(kBadEditionFile) + (GetAppDir() / noIntegrValue_).string();
    }
    return;
  }
  std::int32_t number = 0;
  if (TextToIntHex(noIntegrValue_, number)) {
    instanceNumber_ = number;
  } else {
    startupError_ = std::string(kBadInstanceNumber) + noIntegrValue_;
  }
}

bool TQORManager::RegisterWithHost(std::span<const std::string> arguments, const std::string& programKey,
                                   std::int32_t processId, std::string& message) {
  message.clear();
  const std::string folder = GetAppDir().string();
  if (folder.size() > kMaxProgramFolderLength) {
    message = std::string(kFolderTooLong) + folder;
    return false;
  }
  std::string key = programKey;
  if (!integrationOn_) key = "?" + std::to_string(instanceNumber_) + "?" + key;
  if (runMode_ != TRunMode::Normal) {
    std::int32_t code = 0;
    try {
      if (!host_) throw EFail("{}", kHostUnreachable);
      if (runMode_ == TRunMode::Uninstall) {
        code = host_->UninstallProgram(programName_, key, programId_);
      } else if (hostVersion_ >= kHostVersionRegisterEx) {
        code = host_->InstallProgramEx(programName_, key, programId_, regInfo1_, regInfo2_, installValue_.empty());
      } else {
        code = host_->InstallProgram(programName_, key, programId_, installValue_.empty());
      }
    } catch (...) {
    }
    if (code != 0) ReportInstallError(programName_, GetHostErrorText(), code);
    return false;
  }
  bool refused = true;
  try {
    if (host_) {
      refused = hostVersion_ >= kHostVersionRegisterEx
                    ? host_->RegisterRunningEx(programName_, key, programId_, regInfo1_, regInfo2_, processId)
                    : host_->RegisterRunning(programName_, key, programId_, processId);
    }
  } catch (...) {
    refused = true;
  }
  if (!refused) return true;
  message = GetHostErrorText();
  if (message.empty() && !arguments.empty()) {
    GuardedVoid([&](IQORHostCom& h) { h.ForwardCommandLine(programId_, ListToCmdLine(arguments)); });
  }
  return false;
}

void TQORManager::SetHost(std::shared_ptr<IQORHostCom> host) {
  host_ = std::move(host);
  hostVersion_ = Guarded([](IQORHostCom& h) { return h.GetVersion(); }, std::uint32_t{0});
  MakeBarServer();
}

std::string TQORManager::GetFullProgramName() const { return std::string(kFullNamePrefix) + programName_; }

void TQORManager::SetSplashWindow(QWidget* window, bool visible) {
  if (hostVersion_ < kHostVersionSplash) return;
  GuardedVoid([&](IQORHostCom& h) { h.SetSplashWindow(window, visible); });
}

void TQORManager::StartupComplete() {
  if (hostVersion_ < kHostVersionSplash) return;
  GuardedVoid([](IQORHostCom& h) { h.StartupComplete(); });
}

bool TQORManager::ProcessCommandLine(std::vector<std::string>& arguments) {
  if (programHandles_.empty() || arguments.empty()) return false;
  // Each argument travels whole, so that the receiver gets it unchanged.
  const std::string line = ListToCmdLine(arguments);
  const std::int32_t caller = GetProgramValue(0);
  for (TQORProgramHandle* handle : programHandles_) {
    // A program never hands its own command line to itself.
    if (handle->ProgramId() == programId_) continue;
    const bool taken = AskGuarded(
        handle->Program(),
        [&](IQORProgramCom& program) {
          program.SetCaller(caller);
          return program.ProcessCommandLine(line);
        },
        false);
    if (taken) {
      ActivateProgram(0);
      return true;
    }
  }
  return false;
}

void TQORManager::RegisterAutomationObject(std::shared_ptr<IQORProgramCom> program) {
  if (!program || !IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.RegisterProgramObject(std::move(program)); });
}

void TQORManager::RegisterAutomationObject() { RegisterAutomationObject(std::make_shared<TQORProgramCom>()); }

void TQORManager::GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) {
  programId = 0;
  windowId = 0;
  if (!IntegrationOn()) {
    programId = programId_;
    windowId = currentWindowId_;
    return;
  }
  GuardedVoid([&](IQORHostCom& h) { h.GetCurrentProgram(programId, windowId); });
}

void TQORManager::SetCurrentWindowId(std::int32_t windowId) {
  currentWindowId_ = windowId;
  if (IsMasterProgram()) return;
  CallGuarded(GetProgramInterface(callerId_).get(),
              [&](IQORProgramCom& caller) { caller.SetCurrentWindowId(windowId); });
}

std::int32_t TQORManager::NewWindowId() {
  if (!IntegrationOn()) return ++lastLocalWindowId_;
  return Guarded([](IQORHostCom& h) { return h.NewWindowId(); }, std::int32_t{0});
}

void TQORManager::WindowActivated(std::int32_t windowId) {
  SetCurrentWindowId(windowId);
  if (!IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.WindowActivated(programId_, windowId); });
}

void TQORManager::ProgramActivated() {
  if (!IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.ProgramActivated(programId_); });
}

void TQORManager::ActivateProgramWindow() {
  if (!IntegrationOn()) return;
  if (hostVersion_ >= kHostVersionActivateWindow) {
    GuardedVoid([&](IQORHostCom& h) { h.ActivateProgramWindow(programId_); });
    return;
  }
  // An older host does not activate: the window it reports as current is hidden instead.
  std::int32_t program = 0;
  std::int32_t window = 0;
  GetCurrentProgram(program, window);
  CallGuarded(GetProgramInterface(GetProgramValue(program)).get(),
              [&](IQORProgramCom& other) { other.HideToolWindow(window); });
}

std::int32_t TQORManager::GetActiveWindowId() {
  if (!IntegrationOn()) return currentWindowId_;
  if (hostVersion_ < kHostVersionActiveWindowId) return 0;
  return Guarded([&](IQORHostCom& h) { return h.GetActiveWindowId(programId_); }, std::int32_t{0});
}

void TQORManager::ActivateHostWindowId() {
  if (!IntegrationOn()) return;
  if (const std::int32_t active = GetActiveWindowId(); active != 0) WindowActivated(active);
}

void TQORManager::ToolWindowsChanged() {
  // Announcing the current window again makes the host compare its bar with the windows that are left.
  if (IntegrationOn()) GuardedVoid([&](IQORHostCom& h) { h.WindowActivated(programId_, currentWindowId_); });
  MainBarChangedNotice({});
}

void TQORManager::MainBarChangedNotice(ui::WindowHandle previous) {
  TQORMainBar* bar = GetMainBarWindow();
  if (!bar) return;
  if (const std::shared_ptr<IQORMainBarCom> intf = GetMainBarInterface()) bar->HostBarChanged(intf, previous);
}

void TQORManager::SetCallerProgram(std::int32_t callerId) {
  callerId_ = callerId;
  callerTitle_.clear();
  SetSecondHelpFile({});
  TQORMainBar* bar = GetMainBarWindow();
  if (bar) bar->CallerValue = 0;
  TBaseMainWindow* main = GetBaseMainWindow();
  if (IsMasterProgram()) {
    if (main) main->CallerReleased();
    userEngaged_ = true;
  } else {
    CallGuarded(GetProgramInterface(callerId_).get(), [&](IQORProgramCom& caller) {
      if (std::optional<TCallerSettings> settings = caller.GetCallerSettings(programId_)) {
        callerTitle_ = settings->Title;
        SetSecondHelpFile(settings->HelpFile);
        if (bar) bar->CallerValue = settings->BarValue;
        if (main) main->CallerSettingsReceived(settings->Settings);
      }
    });
  }
  TakeProgramIcon();
  if (main) main->ActivateCurrentToolWindow();
}

void TQORManager::TakeProgramIcon() {
  // The program shows the icon of the program it works for.
  std::string icon;
  const std::int32_t program = GetProgramValue(0);
  if (IntegrationOn()) GuardedVoid([&](IQORHostCom& h) { icon = h.GetProgramIcon(program); });
  if (!icon.empty()) ui::SetApplicationIcon(icon);
}

bool TQORManager::IsMasterProgram() const { return callerId_ == 0 || callerId_ == programId_; }

bool TQORManager::IsCurrentProgram() {
  std::int32_t program = 0;
  std::int32_t window = 0;
  GetCurrentProgram(program, window);
  return program == programId_;
}

std::string TQORManager::CallerTitle() const { return callerTitle_; }

std::int32_t TQORManager::GetProgramValue(std::int32_t programId) {
  if (programId == 0) return callerId_ != 0 ? callerId_ : programId_;
  std::int32_t caller = 0;
  if (const std::shared_ptr<IQORProgramCom> program = GetProgramInterface(programId)) {
    try {
      caller = program->GetCaller();
    } catch (...) {
      caller = 0;
    }
  }
  return caller != 0 ? caller : programId;
}

std::shared_ptr<IQORProgramCom> TQORManager::ProgramInterface(std::int32_t programId) {
  if (std::shared_ptr<IQORProgramCom> program = GetProgramInterface(programId)) return program;
  if (programId != programId_ || host_) return nullptr;
  // Without a host the program still answers for itself.
  if (!ownProgram_) ownProgram_ = std::make_shared<TQORProgramCom>();
  return ownProgram_;
}

void TQORManager::ActivateCallerToolWindow(std::int32_t windowId) {
  if (IsMasterProgram()) userEngaged_ = true;
  CallGuarded(ProgramInterface(GetProgramValue(0)).get(),
              [&](IQORProgramCom& program) { program.ActivateToolWindow(windowId); });
}

void TQORManager::SwitchProgram() {
  if (!IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.SwitchProgram(programId_); });
}

void TQORManager::ExecuteProgramCommand(std::int32_t index) {
  if (index == kStyleProgramIndex) {
    RunStyleDialog();
    return;
  }
  if (!IntegrationOn() || index < 0 || index > kStyleProgramIndex) return;
  GuardedVoid([&](IQORHostCom& h) { h.ExecuteProgramsCommand(index); });
}

std::unique_ptr<TQORMenuItem> TQORManager::CreateProgramsMenu() {
  try {
    std::unique_ptr<TQORMenuItem> menu = TQORMenuItem::CreateAutoId();
    const std::shared_ptr<IQORProgramsMenu> list = Guarded(
        [&](IQORHostCom& h) { return h.GetProgramsMenu(GetProgramValue(0)); }, std::shared_ptr<IQORProgramsMenu>());
    if (list) {
      menu->Caption = list->Caption();
      const std::int32_t count = std::min(list->Count(), kStyleProgramIndex);
      for (std::int32_t index = 0; index < count; ++index) {
        const IQORProgramsMenu::Entry entry = list->Item(index);
        if (!entry.Visible) continue;
        menu->Add(TQORMenuItem::CreateEx(entry.Caption, nullptr, kProgramEntryFlags[entry.Style ? 1 : 0],
                                         cmd::kFirstProgram + index));
      }
    } else {
      menu->Caption = std::string(kProgramsMenuFallbackCaption);
    }
    AddStyleMenuItem(menu.get());
    return menu;
  } catch (...) {
    return nullptr;
  }
}

bool TQORManager::StartProgram(std::int32_t programId, const std::string& commandLine, std::string& message,
                               bool wait) {
  message.clear();
  if (!host_) return false;
  try {
    if (host_->StartProgram(programId, commandLine, wait)) return true;
    message = GetHostErrorText();
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
  }
  return false;
}

std::shared_ptr<IQORProgramCom> TQORManager::GetProgramInterface(std::int32_t programId) {
  return Guarded([&](IQORHostCom& h) { return h.GetProgram(programId); }, std::shared_ptr<IQORProgramCom>());
}

void TQORManager::PostProgramMessage(const TProgramMessage& message) {
  const std::int32_t target = message.programId;
  if (target == 0 || target == programId_) return;
  std::shared_ptr<IQORProgramCom> program;
  if (TQORProgramHandle* handle = FindProgramHandle(target); handle && handle->Program()) {
    CallGuarded(handle->Program(), [&](IQORProgramCom& other) { other.SetCaller(programId_); });
    program = handle->SharedProgram();
  }
  if (!program) program = GetProgramInterface(target);
  CallGuarded(program.get(), [&](IQORProgramCom& other) {
    const ui::WindowHandle window = other.GetMainWindowHandle();
    if (window) ventrolo::PostProgramMessage(window, other.GetProgramMessage(), message);
  });
}

bool TQORManager::QueryCallerToolWindow(std::int32_t windowId, std::int32_t currentWindowId) {
  return AskGuarded(
      ProgramInterface(GetProgramValue(0)).get(),
      [&](IQORProgramCom& program) { return program.QueryToolWindow(windowId, currentWindowId); }, false);
}

void TQORManager::ShowCallerToolWindow(std::int32_t windowId, std::int32_t currentWindowId) {
  CallGuarded(ProgramInterface(GetProgramValue(0)).get(),
              [&](IQORProgramCom& program) { program.ShowToolWindow(windowId, currentWindowId); });
}

void TQORManager::BarAddReference(std::int32_t owner, std::int32_t id, std::int32_t programId) {
  if (barServer_) barServer_->AddReference(owner, id, programId);
}

void TQORManager::BarAddItem(std::int32_t id, const std::string& caption, const std::string& hint,
                             std::int32_t helpContext, std::int32_t programId) {
  if (barServer_) barServer_->AddItem(id, caption, hint, helpContext, programId);
}

void TQORManager::BarSetItemVisible(std::int32_t id, bool visible, std::int32_t programId) {
  if (barServer_) barServer_->SetItemVisible(id, visible, programId);
}

void TQORManager::BarSwitchTo(std::int32_t programId) {
  if (!barServer_) return;
  barServer_->SwitchTo(programId);
  ActivateProgram(programId);
}

void TQORManager::ActivateProgram(std::int32_t programId) {
  if (programId == 0) {
    std::int32_t window = 0;
    GetCurrentProgram(programId, window);
  }
  CallGuarded(ProgramInterface(programId).get(), [](IQORProgramCom& program) { program.MainBarChanged(); });
}

std::shared_ptr<IQORMainBarCom> TQORManager::GetMainBarInterface() {
  return Guarded([&](IQORHostCom& h) { return h.GetMainBar(GetProgramValue(0)); }, std::shared_ptr<IQORMainBarCom>());
}

void TQORManager::SetCurrentBarItem(std::int32_t windowId) {
  TBaseMainWindow* main = GetBaseMainWindow();
  if (!main || !main->FindToolWindowById(windowId)) return;
  const std::shared_ptr<IQORMainBarCom> bar = GetMainBarInterface();
  if (!bar) return;
  try {
    bar->SetCurrent(windowId);
  } catch (...) {
    return;
  }
  if (TQORMainBar* window = GetMainBarWindow()) window->Refresh(bar, false);
}

TQORProgramHandle* TQORManager::FindProgramHandle(std::int32_t programId) const {
  for (TQORProgramHandle* handle : programHandles_) {
    if (handle->ProgramId() == programId) return handle;
  }
  return nullptr;
}

TQORToolWindowHandle* TQORManager::FindToolWindowHandle(std::int32_t windowId) const {
  for (TQORProgramHandle* handle : programHandles_) {
    if (TQORToolWindowHandle* tool = handle->FindToolWindowById(windowId)) return tool;
  }
  return nullptr;
}

TQORToolWindowHandle* TQORManager::FindToolWindowHandleByName(std::string_view name) const {
  for (TQORProgramHandle* handle : programHandles_) {
    if (TQORToolWindowHandle* tool = handle->FindToolWindowByName(name)) return tool;
  }
  return nullptr;
}

void TQORManager::AddProgramHandle(TQORProgramHandle* handle) {
  if (handle && std::find(programHandles_.begin(), programHandles_.end(), handle) == programHandles_.end()) {
    programHandles_.push_back(handle);
  }
}

void TQORManager::RemoveProgramHandle(const TQORProgramHandle* handle) { std::erase(programHandles_, handle); }

void TQORManager::ReleasePrograms() {
  // Programs that the host keeps or that may go on alone are let go; the others are told to quit. The
  // handles stay with their owners and answer nothing from now on.
  std::vector<TQORProgramHandle*> remaining;
  for (auto at = programHandles_.rbegin(); at != programHandles_.rend(); ++at) {
    TQORProgramHandle* handle = *at;
    IQORProgramCom* program = handle->Program();
    if (!program || handle->ProgramId() == programId_) {
      handle->ReleaseProgram();
      continue;
    }
    try {
      const bool kept = Guarded([&](IQORHostCom& h) { return h.IsProgramKept(handle->ProgramId(), true); }, false);
      if (kept || program->CanRelease()) {
        handle->ReleaseProgram();
        continue;
      }
    } catch (...) {
      continue;
    }
    remaining.push_back(handle);
  }
  GuardedVoid([](IQORHostCom& h) { h.ProgramClosing(); });
  for (TQORProgramHandle* handle : remaining) {
    const ui::WindowHandle window = AskGuarded(
        handle->Program(), [](IQORProgramCom& program) { return program.GetMainWindowHandle(); }, ui::WindowHandle{});
    if (window && ui::IsWindow(window)) ui::PostClose(window);
    handle->ReleaseProgram();
  }
  programHandles_.clear();
  for (TQORProgramHandle* handle : remaining) handle->ForgetManager();
}

bool TQORManager::IsHostLocked(std::int32_t reason) {
  if (!IntegrationOn()) return false;
  return Guarded([&](IQORHostCom& h) { return h.IsLocked(reason); }, false);
}

ui::WindowHandle TQORManager::GetOwnerWindow(ui::WindowHandle fallback) {
  ui::WindowHandle window{};
  if (IntegrationOn() && hostVersion_ >= kHostVersionHostWindow && hostVersion_ != kHostVersionActivateWindow &&
      hostVersion_ != kHostVersionActiveWindowId) {
    window = Guarded([](IQORHostCom& h) { return h.GetHostWindow(); }, ui::WindowHandle());
  }
  if (!window && IntegrationOn()) {
    std::int32_t program = 0;
    std::int32_t current = 0;
    GetCurrentProgram(program, current);
    if (const std::shared_ptr<IQORProgramCom> other = program != 0 ? GetProgramInterface(program) : nullptr) {
      try {
        window = other->GetMainWindowHandle();
      } catch (...) {
        window = {};
      }
    }
  }
  if (window && ui::IsWindow(window)) return window;
  if (fallback) return fallback;
  if (TWindowsObject* main = GetAppMainWindow()) return main->HandleIfAllocated();
  return {};
}

ui::WindowHandle TQORManager::GetCallerMainWindow() {
  if (IsMasterProgram()) return {};
  const std::shared_ptr<IQORProgramCom> caller = GetProgramInterface(callerId_);
  if (!caller) return {};
  try {
    return caller->GetMainWindowHandle();
  } catch (...) {
    return {};
  }
}

bool TQORManager::ShouldClose(bool forced) {
  if (Guarded([&](IQORHostCom& h) { return h.IsProgramKept(programId_, forced); }, false)) return false;
  if (!forced || !userEngaged_) return true;
  return IsCurrentProgram() && IsMasterProgram();
}

void TQORManager::KeepOnClose() {
  if (!IsCurrentProgram() || !IsMasterProgram()) return;
  userEngaged_ = false;
  GuardedVoid([](IQORHostCom& h) { h.ReleaseProgram(); });
}

void TQORManager::CloseCancelled() {
  if (!IntegrationOn()) return;
  GuardedVoid([](IQORHostCom& h) { h.CloseCancelled(); });
}

bool TQORManager::DependentsCanClose() {
  for (TQORProgramHandle* handle : programHandles_) {
    if (handle->ProgramId() == programId_) continue;
    // A program that cannot be asked does not hold up the close.
    if (!AskGuarded(
            handle->Program(), [](IQORProgramCom& program) { return program.CanClose(); }, true)) {
      return false;
    }
  }
  return true;
}

std::string TQORManager::GetHostErrorText() {
  if (!host_) return std::string(kHostUnreachable);
  try {
    return host_->GetErrorText();
  } catch (...) {
    return std::string(kHostUnreachable);
  }
}

TQORManager& QORManager() {
  std::unique_ptr<TQORManager>& manager = TheManager();
  if (!manager) manager = std::make_unique<TQORManager>();
  return *manager;
}

void InstallQORManager(std::unique_ptr<TQORManager> manager) { TheManager() = std::move(manager); }

bool HasQORManager() { return TheManager() != nullptr; }

}  // namespace ventrolo
