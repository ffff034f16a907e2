// The program manager: the one object through which every part of the frame reaches the family host and
// the other programs of the family. It knows the program (its family id and name), the switches it was
// started with, whether it runs integrated with the host, and the family's current program and tool window.
//
// Without a host (none installed, or the switch "NOINTEGR") the program is its own master and alone in the
// family: every call that needs another program answers as a failed call (false, 0, null), and what the
// program can answer for itself, its tool-window ids and which of its windows is current, it keeps here.
// Every call on the host is guarded: a missing host and an exception of the host give the same neutral answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/host/host_com.h"
#include "app/host/program_message.h"
#include "platform/ui/window.h"

namespace ventrolo {

class TAbstractBar;
class TQORMenuItem;
class TQORProgramHandle;
class TQORToolWindowHandle;

/// The family ids of programs that the frame names.
inline constexpr std::int32_t kProgramIdVentrolo = 10;
inline constexpr std::int32_t kProgramIdDrawingServer = 11;

/// The reasons for which the host may be locked.
inline constexpr std::int32_t kHostLockAny = 0;

/// What the program's start was asked to do.
enum class TRunMode : std::uint8_t { Install = 0, Uninstall = 1, Normal = 2 };

/// The program index of the programs menu that opens the style dialog (command 3499).
inline constexpr std::int32_t kStyleProgramIndex = 99;
/// The longest program folder in characters with which the program starts.
inline constexpr std::size_t kMaxProgramFolderLength = 200;

class TQORManager {
 public:
  TQORManager();
  virtual ~TQORManager();
  TQORManager(const TQORManager&) = delete;
  TQORManager& operator=(const TQORManager&) = delete;

  /// Identifies the program; the main window refuses to start before this was done.
  void DisableRun(std::int32_t programId, std::string_view programName, std::int32_t regInfo2 = 0,
                  std::int32_t regInfo1 = 0);
  /// Reads the family switches from the program's arguments.
  void Initialize(std::span<const std::string> arguments);
  /// Why the switches forbid the start (a "NOINTEGR" value that is no number, or names an edition data file
  /// that cannot be read); empty when the start may go on.
  const std::string& StartupError() const { return startupError_; }
  /// Installs the host; null runs the program without one. The host's version is asked once, and the bar
  /// server is made for it.
  void SetHost(std::shared_ptr<IQORHostCom> host);
  /// The start-up step with the host: an install or uninstall run registers or removes the program and
  /// answers false, as does a second instance that the host refuses (its command line goes to the first
  /// one); a normal start registers the running program and answers true. `message` says why a start
  /// ended; empty when nothing is to be shown.
  bool RegisterWithHost(std::span<const std::string> arguments, const std::string& programKey, std::int32_t processId,
                        std::string& message);
  TRunMode RunMode() const { return runMode_; }
  IQORHostCom* Host() const { return host_.get(); }
  std::uint32_t HostVersion() const { return hostVersion_; }

  std::int32_t ProgramId() const { return programId_; }
  const std::string& ProgramName() const { return programName_; }
  /// "QOR/" and the program's name: what the selectors of the help documents' list match.
  std::string GetFullProgramName() const;
  /// Integration needs a host and no "NOINTEGR".
  bool IntegrationOn() const { return integrationOn_ && host_ != nullptr; }
  /// The value of the switch "NOINTEGR"; empty when it was not given.
  const std::string& NoIntegrValue() const { return noIntegrValue_; }
  /// Started by the automation host ("EMBEDDING").
  bool Embedding() const { return embedding_; }
  std::int32_t InstanceNumber() const { return instanceNumber_; }

  // --- Start-up and the splash ----------------------------------------------------------------------------
  virtual void SetSplashWindow(QWidget* window, bool visible);
  virtual void StartupComplete();
  /// Hands the command line over; answers whether it was taken.
  virtual bool ProcessCommandLine(std::vector<std::string>& arguments);
  virtual void RegisterAutomationObject(std::shared_ptr<IQORProgramCom> program);
  /// Registers the program's own automation object with the host.
  void RegisterAutomationObject();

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
  /// A tool window of this program is gone: the host drops its bar item and the bar window re-reads.
  void ToolWindowsChanged();
  /// The application's icon becomes the host's icon of the program this one works for, when it has one.
  void TakeProgramIcon();
  /// The program works on behalf of the caller from now on; 0 or its own id make it its own master.
  virtual void SetCallerProgram(std::int32_t callerId);
  std::int32_t CallerId() const { return callerId_; }
  virtual bool IsMasterProgram() const;
  /// The host names this program as the current one.
  bool IsCurrentProgram();
  /// The title of the program this one works for; empty when it is its own master.
  virtual std::string CallerTitle() const;
  /// The program on whose behalf the program works: for 0 the caller, else this program; for another id
  /// that program's caller, else the id itself.
  virtual std::int32_t GetProgramValue(std::int32_t programId);
  bool UserEngaged() const { return userEngaged_; }
  /// The automation interface of a program: from the host, and this program's own without a host.
  std::shared_ptr<IQORProgramCom> ProgramInterface(std::int32_t programId);
  virtual void ActivateCallerToolWindow(std::int32_t windowId);

  // --- Other programs ------------------------------------------------------------------------------------
  virtual void SwitchProgram();
  virtual void ExecuteProgramCommand(std::int32_t index);
  virtual std::unique_ptr<TQORMenuItem> CreateProgramsMenu();
  virtual bool StartProgram(std::int32_t programId, const std::string& commandLine, std::string& message, bool wait);
  virtual std::shared_ptr<IQORProgramCom> GetProgramInterface(std::int32_t programId);
  /// Hands the message to the program that it names; none to this program or to none.
  virtual void PostProgramMessage(const TProgramMessage& message);
  virtual bool QueryCallerToolWindow(std::int32_t windowId, std::int32_t currentWindowId);
  virtual void ShowCallerToolWindow(std::int32_t windowId, std::int32_t currentWindowId);
  virtual void BarAddReference(std::int32_t owner, std::int32_t id, std::int32_t programId);
  void BarAddItem(std::int32_t id, const std::string& caption, const std::string& hint, std::int32_t helpContext,
                  std::int32_t programId);
  void BarSetItemVisible(std::int32_t id, bool visible, std::int32_t programId);
  void BarSwitchTo(std::int32_t programId);
  /// The program (0: the host's current one) re-reads its main bar.
  void ActivateProgram(std::int32_t programId);
  std::shared_ptr<IQORMainBarCom> GetMainBarInterface();
  void SetCurrentBarItem(std::int32_t windowId);
  TAbstractBar* BarServer() const { return barServer_.get(); }
  TQORProgramHandle* FindProgramHandle(std::int32_t programId) const;
  TQORToolWindowHandle* FindToolWindowHandle(std::int32_t windowId) const;
  TQORToolWindowHandle* FindToolWindowHandleByName(std::string_view name) const;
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

  /// The text of the host's last refusal; a fixed text when the host cannot be asked.
  std::string GetHostErrorText();

 protected:
  /// Runs a call on the host; a missing host or an exception of the host answer `neutral`.
  template <typename Call, typename Result>
  Result Guarded(Call&& call, Result neutral) {
    return AskGuarded(host_.get(), std::forward<Call>(call), std::move(neutral));
  }
  template <typename Call>
  void GuardedVoid(Call&& call) {
    CallGuarded(host_.get(), std::forward<Call>(call));
  }

 private:
  void ReadInstanceNumber();
  void MakeBarServer();

  std::shared_ptr<IQORHostCom> host_;
  std::uint32_t hostVersion_ = 0;
  std::int32_t programId_ = 0;
  std::string programName_;
  std::int32_t regInfo1_ = 0;
  std::int32_t regInfo2_ = 0;
  TRunMode runMode_ = TRunMode::Normal;
  std::string installValue_;
  std::int32_t callerId_ = 0;
  std::string callerTitle_;
  bool userEngaged_ = false;
  std::unique_ptr<TAbstractBar> barServer_;
  std::shared_ptr<IQORProgramCom> ownProgram_;
  bool integrationOn_ = true;
  std::string noIntegrValue_;
  std::string startupError_;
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
