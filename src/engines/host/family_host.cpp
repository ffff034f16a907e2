#include "engines/host/family_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "app/frame/base_tool_window.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "engines/host/host_main_bar.h"

namespace ventrolo {
namespace {

/// The programs menu: one entry for each installed program, the asking program's one checked.
class TProgramsMenuList : public IQORProgramsMenu {
 public:
  TProgramsMenuList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  std::string Caption() override { return std::string(kProgramsMenuCaption); }
  std::int32_t Count() override { return static_cast<std::int32_t>(entries_.size()); }
  Entry Item(std::int32_t index) override {
    if (index < 0 || index >= Count()) throw EFail("The programs menu has no entry {}", index);
    return entries_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<Entry> entries_;
};

bool SameFileName(const std::string& a, const std::string& b) {
  return SameText(std::filesystem::path(a).filename().string(), std::filesystem::path(b).filename().string());
}

}  // namespace

TFamilyHost::TFamilyHost(std::vector<TProgramInfo> programs) : programs_(std::move(programs)) {}

TFamilyHost::~TFamilyHost() = default;

const TProgramInfo* TFamilyHost::Known(std::int32_t programId) const {
  const auto at = std::find_if(programs_.begin(), programs_.end(),
                               [programId](const TProgramInfo& info) { return info.ProgramId == programId; });
  return at == programs_.end() ? nullptr : &*at;
}

TFamilyHost::Running* TFamilyHost::RunningProgram(std::int32_t programId) {
  const auto at = running_.find(programId);
  return at == running_.end() ? nullptr : &at->second;
}

bool TFamilyHost::Fail(std::string text) {
  errorText_ = std::move(text);
  return false;
}

bool TFamilyHost::RegisterRunning(const std::string& name, const std::string& key, std::int32_t programId,
                                  std::int32_t processId) {
  const TProgramInfo* info = Known(programId);
  if (!info) {
    Fail(fmt::format("{} is not installed in the program family: run it once with /INSTALL.", name));
    return true;
  }
  if (const Running* running = RunningProgram(programId); running && running->ProcessId != processId) {
    Fail(fmt::format("{} is running already.", info->Name));
    return true;
  }
  Running& entry = running_[programId];
  entry.Key = key;
  entry.ProcessId = processId;
  lastRegistered_ = programId;
  if (currentProgram_ == 0) currentProgram_ = programId;
  errorText_.clear();
  return false;
}

bool TFamilyHost::RegisterRunningEx(const std::string& name, const std::string& key, std::int32_t programId,
                                    std::int32_t, std::int32_t, std::int32_t processId) {
  return RegisterRunning(name, key, programId, processId);
}

void TFamilyHost::RegisterProgramObject(std::shared_ptr<IQORProgramCom> program) {
  if (!program) return;
  // A program that sets up its automation object before it registered is the one program of this host.
  if (lastRegistered_ == 0 && programs_.size() == 1) {
    lastRegistered_ = programs_.front().ProgramId;
    if (currentProgram_ == 0) currentProgram_ = lastRegistered_;
  }
  if (lastRegistered_ == 0) throw EFail("No program of the family has registered with the host");
  running_[lastRegistered_].Program = std::move(program);
}

void TFamilyHost::ProgramClosing() {
  if (lastRegistered_ == 0) return;
  running_.erase(lastRegistered_);
  bars_.erase(lastRegistered_);
  if (currentProgram_ == lastRegistered_) {
    currentProgram_ = running_.empty() ? 0 : running_.begin()->first;
    currentWindow_ = running_.empty() ? 0 : running_.begin()->second.ActiveWindowId;
  }
  lastRegistered_ = running_.empty() ? 0 : running_.rbegin()->first;
}

std::shared_ptr<IQORProgramsMenu> TFamilyHost::GetProgramsMenu(std::int32_t programId) {
  std::vector<IQORProgramsMenu::Entry> entries;
  entries.reserve(programs_.size());
  for (const TProgramInfo& info : programs_) entries.push_back({info.Name, info.ProgramId == programId, true});
  return std::make_shared<TProgramsMenuList>(std::move(entries));
}

void TFamilyHost::ExecuteProgramsCommand(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(programs_.size())) return;
  const std::int32_t programId = programs_[static_cast<std::size_t>(index)].ProgramId;
  if (const Running* running = RunningProgram(programId); running && running->Program) {
    running->Program->ActivateToolWindow(0);
    return;
  }
  StartProgram(programId, {}, false);
}

void TFamilyHost::MakeCurrent(std::int32_t programId, std::int32_t windowId) {
  currentProgram_ = programId;
  currentWindow_ = windowId;
  if (Running* running = RunningProgram(programId)) running->ActiveWindowId = windowId;
}

void TFamilyHost::ProgramActivated(std::int32_t programId) {
  if (!RunningProgram(programId) || programId == currentProgram_) return;
  MakeCurrent(programId, RunningProgram(programId)->ActiveWindowId);
}

void TFamilyHost::SwitchProgram(std::int32_t programId) {
  // The next running program after the asking one, in id order, becomes current.
  if (running_.size() < 2) return;
  auto next = running_.upper_bound(programId);
  if (next == running_.end()) next = running_.begin();
  if (next->second.Program) next->second.Program->ActivateToolWindow(0);
}

bool TFamilyHost::StartProgram(std::int32_t programId, const std::string&, bool) {
  const TProgramInfo* info = Known(programId);
  if (!info) return Fail(fmt::format("The program {} is not installed in the program family.", programId));
  const Running* running = RunningProgram(programId);
  if (!running || !running->Program) return Fail(fmt::format("{} has not started yet.", info->Name));
  errorText_.clear();
  return true;
}

std::shared_ptr<IQORMainBarCom> TFamilyHost::GetMainBar(std::int32_t programId) {
  if (!Known(programId)) return nullptr;
  auto& bar = bars_[programId];
  if (!bar) {
    const std::weak_ptr<TFamilyHost> self = weak_from_this();
    bar = std::make_shared<THostMainBar>(programId, [self](std::int32_t owner, std::int32_t id) {
      const std::shared_ptr<TFamilyHost> host = self.lock();
      return host ? host->ToolWindowCaption(owner, id) : std::string();
    });
    SyncToolWindowItems(programId);
    bar->SetCurrent(currentWindow_);
  }
  return bar;
}

std::shared_ptr<IQORProgramCom> TFamilyHost::GetProgram(std::int32_t programId) {
  const Running* running = RunningProgram(programId);
  return running ? running->Program : nullptr;
}

void TFamilyHost::GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) {
  programId = currentProgram_;
  windowId = currentWindow_;
}

std::string TFamilyHost::ToolWindowCaption(std::int32_t programId, std::int32_t windowId) {
  const Running* running = RunningProgram(programId);
  if (!running || !running->Program) return {};
  IQORProgramCom& program = *running->Program;
  const std::int32_t count = program.GetToolWindowCount();
  for (std::int32_t index = 0; index < count; ++index) {
    const std::optional<TToolWindowInfo> info = program.GetToolWindow(index);
    if (info && info->WindowId == windowId) return info->Title.empty() ? info->Name : info->Title;
  }
  return {};
}

void TFamilyHost::SyncToolWindowItems(std::int32_t programId) {
  const Running* running = RunningProgram(programId);
  if (!running || !running->Program) return;
  std::vector<std::int32_t> ids;
  try {
    const std::int32_t count = running->Program->GetToolWindowCount();
    for (std::int32_t index = 0; index < count; ++index) {
      if (const std::optional<TToolWindowInfo> info = running->Program->GetToolWindow(index)) {
        ids.push_back(info->WindowId);
      }
    }
  } catch (...) {
    return;
  }
  for (auto& [barProgram, bar] : bars_) {
    for (const std::int32_t id : ids) bar->AddReference(programId, id);
    bar->KeepOwnerItems(programId, ids);
  }
}

void TFamilyHost::WindowActivated(std::int32_t programId, std::int32_t windowId) {
  if (!RunningProgram(programId)) return;
  MakeCurrent(programId, windowId);
  SyncToolWindowItems(programId);
  for (auto& [barProgram, bar] : bars_) bar->SetCurrent(windowId);
}

void TFamilyHost::ForwardCommandLine(std::int32_t programId, const std::string& commandLine) {
  const Running* running = RunningProgram(programId);
  if (!running || !running->Program) {
    const TProgramInfo* info = Known(programId);
    throw EFail("{} does not run: the command line {} was not handed over", info ? info->Name : "The program",
                commandLine);
  }
  if (!running->Program->ProcessCommandLine(commandLine)) {
    throw EFail("The program refused the command line {}", commandLine);
  }
}

bool TFamilyHost::GetProgramInfo(TProgramInfo& info) {
  for (const TProgramInfo& known : programs_) {
    const bool match = info.ProgramId != 0 ? known.ProgramId == info.ProgramId
                                           : !info.FileName.empty() && SameFileName(known.FileName, info.FileName);
    if (!match) continue;
    info = known;
    return true;
  }
  return false;
}

bool TFamilyHost::IsProgramKept(std::int32_t, bool) { return false; }

bool TFamilyHost::IsLocked(std::int32_t) { return locked_; }

std::int32_t TFamilyHost::InstallProgram(const std::string& name, const std::string&, std::int32_t programId, bool) {
  if (Known(programId)) return kInstallOk;
  Fail(fmt::format("The family host of this program does not know {} (id {}).", name, programId));
  return kInstallUnknownProgram;
}

std::int32_t TFamilyHost::InstallProgramEx(const std::string& name, const std::string& key, std::int32_t programId,
                                           std::int32_t, std::int32_t, bool emptyValue) {
  return InstallProgram(name, key, programId, emptyValue);
}

std::int32_t TFamilyHost::UninstallProgram(const std::string& name, const std::string& key, std::int32_t programId) {
  return InstallProgram(name, key, programId, false);
}

void TFamilyHost::SetSplashWindow(QWidget* window, bool visible) { splash_ = visible ? window : nullptr; }

void TFamilyHost::ActivateProgramWindow(std::int32_t programId) {
  if (const Running* running = RunningProgram(programId)) MakeCurrent(programId, running->ActiveWindowId);
}

std::int32_t TFamilyHost::GetActiveWindowId(std::int32_t programId) {
  const Running* running = RunningProgram(programId);
  return running ? running->ActiveWindowId : 0;
}

std::string TFamilyHost::GetProgramIcon(std::int32_t programId) {
  const TProgramInfo* info = Known(programId);
  return info ? info->Icon : std::string();
}

}  // namespace ventrolo
