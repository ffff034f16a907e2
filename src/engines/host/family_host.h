// The family host of this program, living in the program's own process. It knows the programs of the
// family that are installed here (this one program), which of them runs, its automation object and tool
// windows, which program and tool window are current, and a main bar for each program whose items are the
// tool windows of the family and what the programs add. It hands out family-wide tool-window ids.
//
// One host serves one process, so the running program is the one that registered last; a second
// registration of a program that runs already is refused, as the host of a family refuses a second
// instance, and the host's error text says why.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/host_com.h"

namespace ventrolo {

class THostMainBar;

/// The version of the family's host that this host answers: the newest that the programs know.
inline constexpr std::uint32_t kFamilyHostVersion = kHostVersionNewest;

/// Error codes of the install operations.
inline constexpr std::int32_t kInstallOk = 0;
inline constexpr std::int32_t kInstallUnknownProgram = 1;

class TFamilyHost : public IQORHostCom, public std::enable_shared_from_this<TFamilyHost> {
 public:
  explicit TFamilyHost(std::vector<TProgramInfo> programs);
  ~TFamilyHost() override;

  std::uint32_t GetVersion() override { return kFamilyHostVersion; }
  std::string GetErrorText() override { return errorText_; }
  bool RegisterRunning(const std::string& name, const std::string& key, std::int32_t programId,
                       std::int32_t processId) override;
  void RegisterProgramObject(std::shared_ptr<IQORProgramCom> program) override;
  void ProgramClosing() override;
  std::shared_ptr<IQORProgramsMenu> GetProgramsMenu(std::int32_t programId) override;
  void ExecuteProgramsCommand(std::int32_t index) override;
  void ProgramActivated(std::int32_t programId) override;
  void SwitchProgram(std::int32_t programId) override;
  bool StartProgram(std::int32_t programId, const std::string& commandLine, bool wait) override;
  std::shared_ptr<IQORMainBarCom> GetMainBar(std::int32_t programId) override;
  std::shared_ptr<IQORProgramCom> GetProgram(std::int32_t programId) override;
  void GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) override;
  void WindowActivated(std::int32_t programId, std::int32_t windowId) override;
  std::int32_t NewWindowId() override { return ++lastWindowId_; }
  void ForwardCommandLine(std::int32_t programId, const std::string& commandLine) override;
  bool GetProgramInfo(TProgramInfo& info) override;
  bool IsProgramKept(std::int32_t programId, bool forced) override;
  void ReleaseProgram() override {}
  void CloseCancelled() override {}
  bool IsLocked(std::int32_t reason) override;
  std::int32_t InstallProgram(const std::string& name, const std::string& key, std::int32_t programId,
                              bool emptyValue) override;
  std::int32_t UninstallProgram(const std::string& name, const std::string& key, std::int32_t programId) override;
  void SetSplashWindow(QWidget* window, bool visible) override;
  void StartupComplete() override { startupComplete_ = true; }
  void PutText(const std::string& text) override { texts_.push_back(text); }
  ui::WindowHandle GetHostWindow() override { return {}; }
  bool RegisterRunningEx(const std::string& name, const std::string& key, std::int32_t programId, std::int32_t regInfo1,
                         std::int32_t regInfo2, std::int32_t processId) override;
  std::int32_t InstallProgramEx(const std::string& name, const std::string& key, std::int32_t programId,
                                std::int32_t regInfo1, std::int32_t regInfo2, bool emptyValue) override;
  void ActivateProgramWindow(std::int32_t programId) override;
  std::int32_t GetActiveWindowId(std::int32_t programId) override;
  std::string GetProgramIcon(std::int32_t programId) override;

  /// While locked (a modal task of the family runs), programs refuse to close and to take command lines.
  void SetLocked(bool locked) { locked_ = locked; }
  bool StartupCompleted() const { return startupComplete_; }
  QWidget* SplashWindow() const { return splash_; }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  struct Running {
    std::string Key;
    std::int32_t ProcessId = 0;
    std::shared_ptr<IQORProgramCom> Program;
    /// The tool window of the program that was active last.
    std::int32_t ActiveWindowId = 0;
  };

  const TProgramInfo* Known(std::int32_t programId) const;
  Running* RunningProgram(std::int32_t programId);
  bool Fail(std::string text);
  /// The tool-window items of the program on every bar: one per window the program lists now.
  void SyncToolWindowItems(std::int32_t programId);
  std::string ToolWindowCaption(std::int32_t programId, std::int32_t windowId);
  void MakeCurrent(std::int32_t programId, std::int32_t windowId);

  std::vector<TProgramInfo> programs_;
  std::map<std::int32_t, Running> running_;
  /// The program that registered last: the one whose calls come now.
  std::int32_t lastRegistered_ = 0;
  std::map<std::int32_t, std::shared_ptr<THostMainBar>> bars_;
  std::int32_t currentProgram_ = 0;
  std::int32_t currentWindow_ = 0;
  std::int32_t lastWindowId_ = 0;
  std::string errorText_;
  std::vector<std::string> texts_;
  QWidget* splash_ = nullptr;
  bool startupComplete_ = false;
  bool locked_ = false;
};

}  // namespace ventrolo
