#include "app/host/qor_manager.h"

#include <algorithm>
#include <charconv>

#include "app/host/program_handles.h"
#include "base/command_line.h"
#include "ports/look/menu_items.h"

namespace ventrolo {
namespace {

constexpr std::string_view kFullNamePrefix = "QOR/";

std::unique_ptr<TQORManager>& TheManager() {
  static std::unique_ptr<TQORManager> manager;
  return manager;
}

}  // namespace

TQORManager::TQORManager() = default;

TQORManager::~TQORManager() {
  for (TQORProgramHandle* handle : programHandles_) handle->ForgetManager();
}

void TQORManager::DisableRun(std::int32_t programId, std::string_view programName) {
  programId_ = programId;
  programName_ = std::string(programName);
}

void TQORManager::Initialize(std::span<const std::string> arguments) {
  embedding_ = HasSwitch(switches::kEmbedding, arguments);
  std::string value;
  if (GetSwitchValue(CommandSwitch{switches::kNoIntegration.name, true}, arguments, value) ||
      HasSwitch(switches::kNoIntegration, arguments)) {
    integrationOn_ = false;
    noIntegrValue_ = value;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc() && end == value.data() + value.size()) instanceNumber_ = number;
  }
}

void TQORManager::SetHost(std::shared_ptr<IQORHostCom> host) {
  host_ = std::move(host);
  hostVersion_ = Guarded([](IQORHostCom& h) { return h.GetVersion(); }, std::uint32_t{0});
}

std::string TQORManager::GetFullProgramName() const { return std::string(kFullNamePrefix) + programName_; }

void TQORManager::SetSplashWindow(ui::WindowHandle window, bool visible) {
  if (hostVersion_ < kHostVersionSplash) return;
  GuardedVoid([&](IQORHostCom& h) { h.SetSplashWindow(window, visible); });
}

void TQORManager::StartupComplete() {
  if (hostVersion_ < kHostVersionSplash) return;
  GuardedVoid([](IQORHostCom& h) { h.StartupComplete(); });
}

bool TQORManager::ProcessCommandLine(std::vector<std::string>& arguments) {
  if (!IntegrationOn() || arguments.empty()) return false;
  std::string line;
  for (const std::string& argument : arguments) {
    // Each argument travels whole: quoted, with its quotes and backslashes escaped.
    if (!line.empty()) line += ' ';
    line += '"';
    for (const char c : argument) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  }
  GuardedVoid([&](IQORHostCom& h) { h.ForwardCommandLine(programId_, line); });
  return false;
}

void TQORManager::RegisterAutomationObject(std::shared_ptr<IQORProgramCom> program) {
  if (!program || !IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.RegisterProgramObject(std::move(program)); });
}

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

void TQORManager::SetCurrentWindowId(std::int32_t windowId) { currentWindowId_ = windowId; }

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
  if (!IntegrationOn() || hostVersion_ < kHostVersionActivateWindow) return;
  GuardedVoid([&](IQORHostCom& h) { h.ActivateProgramWindow(programId_); });
}

std::int32_t TQORManager::GetActiveWindowId() {
  if (!IntegrationOn()) return currentWindowId_;
  if (hostVersion_ < kHostVersionActiveWindowId) return 0;
  return Guarded([&](IQORHostCom& h) { return h.GetActiveWindowId(programId_); }, std::int32_t{0});
}

void TQORManager::ActivateHostWindowId() {
  if (!IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.WindowActivated(programId_, currentWindowId_); });
}

void TQORManager::MainBarChangedNotice(ui::WindowHandle) {}

bool TQORManager::IsMasterProgram() const { return true; }

std::string TQORManager::CallerTitle() const { return {}; }

void TQORManager::SwitchProgram() {
  if (!IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.SwitchProgram(programId_); });
}

void TQORManager::ExecuteProgramCommand(std::int32_t index) {
  if (!IntegrationOn()) return;
  GuardedVoid([&](IQORHostCom& h) { h.ExecuteProgramsCommand(index); });
}

std::unique_ptr<TQORMenuItem> TQORManager::CreateProgramsMenu() { return nullptr; }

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

void TQORManager::PostProgramMessage(std::uintptr_t, std::intptr_t) {}

bool TQORManager::QueryCallerToolWindow(std::int32_t, std::int32_t) { return true; }

void TQORManager::ShowCallerToolWindow(std::int32_t, std::int32_t) {}

void TQORManager::BarAddReference(std::int32_t, std::int32_t, std::int32_t) {}

void TQORManager::AddProgramHandle(TQORProgramHandle* handle) {
  if (handle && std::find(programHandles_.begin(), programHandles_.end(), handle) == programHandles_.end()) {
    programHandles_.push_back(handle);
  }
}

void TQORManager::RemoveProgramHandle(const TQORProgramHandle* handle) { std::erase(programHandles_, handle); }

void TQORManager::ReleasePrograms() {
  const std::vector<TQORProgramHandle*> handles = programHandles_;
  for (TQORProgramHandle* handle : handles) handle->ReleaseProgram();
}

bool TQORManager::IsHostLocked(std::int32_t reason) {
  if (!IntegrationOn()) return false;
  return Guarded([&](IQORHostCom& h) { return h.IsLocked(reason); }, false);
}

ui::WindowHandle TQORManager::GetOwnerWindow(ui::WindowHandle fallback) {
  if (!IntegrationOn() || hostVersion_ < kHostVersionHostWindow || hostVersion_ == kHostVersionActivateWindow ||
      hostVersion_ == kHostVersionActiveWindowId) {
    return fallback;
  }
  const ui::WindowHandle window = Guarded([](IQORHostCom& h) { return h.GetHostWindow(); }, ui::WindowHandle());
  return window ? window : fallback;
}

ui::WindowHandle TQORManager::GetCallerMainWindow() { return {}; }

bool TQORManager::ShouldClose(bool) { return true; }

void TQORManager::KeepOnClose() {}

void TQORManager::CloseCancelled() {
  if (!IntegrationOn()) return;
  GuardedVoid([](IQORHostCom& h) { h.CloseCancelled(); });
}

bool TQORManager::DependentsCanClose() { return true; }

std::string TQORManager::GetHostErrorText() {
  return Guarded([](IQORHostCom& h) { return h.GetErrorText(); }, std::string());
}

TQORManager& QORManager() {
  std::unique_ptr<TQORManager>& manager = TheManager();
  if (!manager) manager = std::make_unique<TQORManager>();
  return *manager;
}

void InstallQORManager(std::unique_ptr<TQORManager> manager) { TheManager() = std::move(manager); }

bool HasQORManager() { return TheManager() != nullptr; }

}  // namespace ventrolo
