// The program manager: the one object through which every part of the frame reaches the family host and
// the other programs of the family. It knows the program (its family id and name), the switches it was
// started with, whether it runs integrated with the host, and the family's current program and tool window.
//
// Without a host (none installed, or the switch "NOINTEGR") the program is its own master and alone in the
// family: every call that needs another program answers as a failed call (false, 0, null), and what the
// program can answer for itself, its tool-window ids and which of its windows is current, it keeps here.
// Every call on the host is guarded: a missing host and an exception of the host give the same neutral answer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/host_com.h"
#include "platform/ui/window.h"

namespace ventrolo {

class TQORMenuItem;
class TQORProgramHandle;

/// The family ids of programs that the frame names.
inline constexpr std::int32_t kProgramIdVentrolo = 10;
inline constexpr std::int32_t kProgramIdDrawingServer = 11;

/// The reasons for which the host may be locked.
inline constexpr std::int32_t kHostLockAny = 0;

class TQORManager {
 public:
  TQORManager();
  virtual ~TQORManager();
  TQORManager(const TQORManager&) = delete;
  TQORManager& operator=(const TQORManager&) = delete;

  /// Identifies the program; the main window refuses to start before this was done.
  void DisableRun(std::int32_t programId, std::string_view programName);
  /// Reads the family switches from the program's arguments.
  void Initialize(std::span<const std::string> arguments);
  /// Installs the host; null runs the program without one. The host's version is asked once.
  void SetHost(std::shared_ptr<IQORHostCom> host);
  IQORHostCom* Host() const { return host_.get(); }
  std::uint32_t HostVersion() const { return hostVersion_; }

  std::int32_t ProgramId() const { return programId_; }
  const std::string& ProgramName() const { return programName_; }
  /// "QOR/" and the program's name.
  std::string GetFullProgramName() const;
  /// Integration needs a host and no "NOINTEGR".
  bool IntegrationOn() const { return integrationOn_ && host_ != nullptr; }
  /// The value of the switch "NOINTEGR"; empty when it was not given.
  const std::string& NoIntegrValue() const { return noIntegrValue_; }
  /// Started by the automation host ("EMBEDDING").
  bool Embedding() const { return embedding_; }
  std::int32_t InstanceNumber() const { return instanceNumber_; }

  // --- Start-up and the splash ----------------------------------------------------------------------------
  virtual void SetSplashWindow(ui::WindowHandle window, bool visible);
  virtual void StartupComplete();
  /// Hands the command line over; answers whether it was taken.
  virtual bool ProcessCommandLine(std::vector<std::string>& arguments);
  virtual void RegisterAutomationObject(std::shared_ptr<IQORProgramCom> program);

  // --- The family's current program and window -------------------------------------------------------------
  /// The current program and tool window: from the host, or this program and its own current window.
  virtual void GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId);
  std::int32_t CurrentWindowId() const { return currentWindowId_; }
  virtual void SetCurrentWindowId(std::int32_t windowId);
  /// A new family-wide tool-window id; 0 when the host cannot give one.
  virtual std::int32_t NewWindowId();
  virtual void WindowActivated(std::int32_t windowId);
  virtual void ProgramActivated();
  virtual void ActivateProgramWindow();
  virtual std::int32_t GetActiveWindowId();
  virtual void ActivateHostWindowId();
  virtual void MainBarChangedNotice(ui::WindowHandle previous);
  virtual bool IsMasterProgram() const;
  /// The title of the program this one works for; empty when it is its own master.
  virtual std::string CallerTitle() const;

  // --- Other programs ------------------------------------------------------------------------------------
  virtual void SwitchProgram();
  virtual void ExecuteProgramCommand(std::int32_t index);
  virtual std::unique_ptr<TQORMenuItem> CreateProgramsMenu();
  virtual bool StartProgram(std::int32_t programId, const std::string& commandLine, std::string& message, bool wait);
  virtual std::shared_ptr<IQORProgramCom> GetProgramInterface(std::int32_t programId);
  virtual void PostProgramMessage(std::uintptr_t command, std::intptr_t programId);
  virtual bool QueryCallerToolWindow(std::int32_t windowId, std::int32_t currentWindowId);
  virtual void ShowCallerToolWindow(std::int32_t windowId, std::int32_t currentWindowId);
  virtual void BarAddReference(std::int32_t programId, std::int32_t windowId, std::int32_t value);
  void AddProgramHandle(TQORProgramHandle* handle);
  void RemoveProgramHandle(const TQORProgramHandle* handle);
  const std::vector<TQORProgramHandle*>& ProgramHandles() const { return programHandles_; }
  virtual void ReleasePrograms();

  // --- Locks and closing ---------------------------------------------------------------------------------
  virtual bool IsHostLocked(std::int32_t reason);
  /// The window that owns the program's message boxes: the host's, else the default.
  virtual ui::WindowHandle GetOwnerWindow(ui::WindowHandle fallback);
  virtual ui::WindowHandle GetCallerMainWindow();
  virtual bool ShouldClose(bool inCloseQuery);
  virtual void KeepOnClose();
  virtual void CloseCancelled();
  virtual bool DependentsCanClose();

  /// The text of the host's last refusal; empty without a host.
  std::string GetHostErrorText();

 protected:
  /// Runs a call on the host; a missing host or an exception of the host answer `neutral`.
  template <typename Call, typename Result>
  Result Guarded(Call&& call, Result neutral) {
    if (!host_) return neutral;
    try {
      return call(*host_);
    } catch (...) {
      return neutral;
    }
  }
  template <typename Call>
  void GuardedVoid(Call&& call) {
    if (!host_) return;
    try {
      call(*host_);
    } catch (...) {
    }
  }

 private:
  std::shared_ptr<IQORHostCom> host_;
  std::uint32_t hostVersion_ = 0;
  std::int32_t programId_ = 0;
  std::string programName_;
  bool integrationOn_ = true;
  std::string noIntegrValue_;
  bool embedding_ = false;
  std::int32_t instanceNumber_ = 0;
  std::int32_t currentWindowId_ = 0;
  std::int32_t lastLocalWindowId_ = 0;
  std::vector<TQORProgramHandle*> programHandles_;
};

/// The program's manager; made on first use, so that it is there before anything asks.
TQORManager& QORManager();
/// Puts a manager of a derived class in place of the one there is; for start-up and tests.
void InstallQORManager(std::unique_ptr<TQORManager> manager);
/// Whether a manager was made.
bool HasQORManager();

}  // namespace ventrolo
