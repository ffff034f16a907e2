// The interfaces through which the programs of the family reach their shared host and one another. They are
// plain abstract classes: the host is an engine of the program's own process, and a program's automation
// object is an object of that program. Every operation that can fail answers through a status (false) or
// raises; the callers guard each call and go on with a neutral answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/host/automation_variant.h"
#include "platform/ui/window.h"

namespace ventrolo {

class IComStream;
class IQORMainBarCom;

/// Host versions from which operations of the host may be called.
inline constexpr std::uint32_t kHostVersionSplash = 0x10101;
inline constexpr std::uint32_t kHostVersionPutText = 0x10102;
inline constexpr std::uint32_t kHostVersionHostWindow = 0x10103;
inline constexpr std::uint32_t kHostVersionRegisterEx = 0x10105;
inline constexpr std::uint32_t kHostVersionActivateWindow = 0x10107;
inline constexpr std::uint32_t kHostVersionActiveWindowId = 0x10108;
/// The newest host version that the program knows.
inline constexpr std::uint32_t kHostVersionNewest = 0x10109;

/// A tool window that a program offers to the family.
struct TToolWindowInfo {
  std::int32_t WindowId = 0;
  /// The kind name by which programs find the window.
  std::string Name;
  /// What the window shows in its title, for the main bar; may be empty.
  std::string Title;
};

/// What a program hands over to a program that works on its behalf.
struct TCallerSettings {
  std::string Title;
  std::string HelpFile;
  /// The value that the main bar window keeps for the programs it calls.
  std::uint16_t BarValue = 0;
  /// What the caller's main window hands over for the called program (see `GetSettingsForProgram`).
  TAutoVariant Settings;
};

/// The automation interface of a running program of the family (the calls the frame makes of it).
class IQORProgramCom {
 public:
  virtual ~IQORProgramCom() = default;
  virtual std::int32_t GetToolWindowCount() = 0;
  virtual std::optional<TToolWindowInfo> GetToolWindow(std::int32_t index) = 0;
  virtual void SetCaller(std::int32_t programId) = 0;
  virtual void ActivateToolWindow(std::int32_t windowId) = 0;
  virtual bool QueryToolWindow(std::int32_t windowId, std::int32_t value) = 0;
  virtual void ShowToolWindow(std::int32_t windowId, std::int32_t value) = 0;
  virtual void HideToolWindow(std::int32_t windowId) = 0;
  /// Runs a stream command; the data, when given, carry the request and come back with the reply,
  /// positioned at their start.
  virtual bool ExecuteCommand(std::int32_t command, IComStream* data) = 0;
  /// 0x50000 or-ed with the program's interface revision.
  virtual std::uint32_t GetVersion() = 0;
  /// Puts the current tool window's menu into the main window.
  virtual void InstallToolMenu() = 0;
  virtual ui::WindowHandle GetMainWindowHandle() = 0;
  virtual bool SetForeground(ui::WindowHandle window) = 0;
  /// The number of the program message that the program's main window takes from the family.
  virtual std::uint32_t GetProgramMessage() = 0;
  /// The program on whose behalf this one works; 0 for none.
  virtual std::int32_t GetCaller() = 0;
  virtual void HideMainWindow() = 0;
  virtual std::string GetProgramName() = 0;
  /// Splits the line into arguments and hands them to the main window; answers whether it took them.
  virtual bool ProcessCommandLine(const std::string& commandLine) = 0;
  virtual bool CanClose() = 0;
  virtual bool CanRelease() = 0;
  virtual void SetCurrentWindowId(std::int32_t windowId) = 0;
  /// The host's bar of this program changed: the main bar window re-reads it.
  virtual void MainBarChanged() = 0;
  virtual void Quit() = 0;
  virtual bool ActivateToolWindowByName(const std::string& name) = 0;
  /// The menu description of a main bar item; nothing when the item has no menu.
  virtual std::optional<std::string> GetMainBarMenu(std::int32_t id) = 0;
  virtual void SwitchToProgram(std::int32_t programId, std::int32_t windowId) = 0;
  /// What the program hands over to the program `callerId` when that one works on its behalf.
  virtual std::optional<TCallerSettings> GetCallerSettings(std::int32_t callerId) = 0;
  /// The main window takes the placement that the family keeps for this program.
  virtual void RestoreWindowState() = 0;
  /// A late-bound command: the parameters are one value or an array of them; the answers come back the
  /// same way. Nothing when the program did not carry the command out.
  virtual std::optional<TAutoVariant> Execute(std::int32_t command, const TAutoVariant& params) = 0;
  /// The object that the program offers to late-bound callers; null for none.
  virtual std::shared_ptr<IAutoObject> GetAutomationObject() = 0;
  /// Always null: the answer for callers that need an interface and have none to give.
  virtual std::shared_ptr<IAutoObject> GetNoObject() = 0;
};

/// The programs menu as the host offers it.
class IQORProgramsMenu {
 public:
  struct Entry {
    std::string Caption;
    bool Style = false;
    bool Visible = true;
  };
  virtual ~IQORProgramsMenu() = default;
  virtual std::string Caption() = 0;
  virtual std::int32_t Count() = 0;
  virtual Entry Item(std::int32_t index) = 0;
};

/// What the host knows of an installed program.
struct TProgramInfo {
  std::int32_t ProgramId = 0;
  std::string Name;
  std::string FileName;
  /// The program's icon as SVG text; empty for none.
  std::string Icon;
};

/// The family host, in its interface order (the operations the program calls).
class IQORHostCom {
 public:
  virtual ~IQORHostCom() = default;
  virtual std::uint32_t GetVersion() = 0;
  virtual std::string GetErrorText() = 0;
  virtual bool RegisterRunning(const std::string& name, const std::string& key, std::int32_t programId,
                               std::int32_t processId) = 0;
  virtual void RegisterProgramObject(std::shared_ptr<IQORProgramCom> program) = 0;
  virtual void ProgramClosing() = 0;
  virtual std::shared_ptr<IQORProgramsMenu> GetProgramsMenu(std::int32_t programId) = 0;
  virtual void ExecuteProgramsCommand(std::int32_t index) = 0;
  virtual void ProgramActivated(std::int32_t programId) = 0;
  virtual void SwitchProgram(std::int32_t programId) = 0;
  virtual bool StartProgram(std::int32_t programId, const std::string& commandLine, bool wait) = 0;
  virtual std::shared_ptr<IQORMainBarCom> GetMainBar(std::int32_t programId) = 0;
  virtual std::shared_ptr<IQORProgramCom> GetProgram(std::int32_t programId) = 0;
  /// The current program and its current tool window.
  virtual void GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) = 0;
  virtual void WindowActivated(std::int32_t programId, std::int32_t windowId) = 0;
  virtual std::int32_t NewWindowId() = 0;
  virtual void ForwardCommandLine(std::int32_t programId, const std::string& commandLine) = 0;
  /// Looks a program up by its id, or by its file name when the id is 0; fills in the rest.
  virtual bool GetProgramInfo(TProgramInfo& info) = 0;
  /// Whether the host keeps the program running for others on a close request.
  virtual bool IsProgramKept(std::int32_t programId, bool forced) = 0;
  virtual void ReleaseProgram() = 0;
  virtual void CloseCancelled() = 0;
  virtual bool IsLocked(std::int32_t reason) = 0;
  /// Answers an error code, 0 for success.
  virtual std::int32_t InstallProgram(const std::string& name, const std::string& key, std::int32_t programId,
                                      bool emptyValue) = 0;
  virtual std::int32_t UninstallProgram(const std::string& name, const std::string& key, std::int32_t programId) = 0;
  virtual void SetSplashWindow(QWidget* window, bool visible) = 0;
  virtual void StartupComplete() = 0;
  virtual void PutText(const std::string& text) = 0;
  virtual ui::WindowHandle GetHostWindow() = 0;
  /// Answers whether the host refuses this instance.
  virtual bool RegisterRunningEx(const std::string& name, const std::string& key, std::int32_t programId,
                                 std::int32_t regInfo1, std::int32_t regInfo2, std::int32_t processId) = 0;
  virtual std::int32_t InstallProgramEx(const std::string& name, const std::string& key, std::int32_t programId,
                                        std::int32_t regInfo1, std::int32_t regInfo2, bool emptyValue) = 0;
  virtual void ActivateProgramWindow(std::int32_t programId) = 0;
  virtual std::int32_t GetActiveWindowId(std::int32_t programId) = 0;
  /// The program's icon as SVG text; empty when the host has none.
  virtual std::string GetProgramIcon(std::int32_t programId) = 0;
};

/// A guarded call on the host or a program of the family: nothing without one, and what the peer raises is
/// passed over, so that the family goes on without that peer's part.
template <typename Peer, typename Call>
void CallGuarded(Peer* peer, Call&& call) {
  if (!peer) return;
  try {
    call(*peer);
  } catch (...) {
    // What the peer would have done is left undone; the caller carries on.
  }
}

/// A guarded question: the neutral answer without a peer or when the peer raises.
template <typename Peer, typename Call, typename Result>
Result AskGuarded(Peer* peer, Call&& call, Result neutral) {
  if (!peer) return neutral;
  try {
    return call(*peer);
  } catch (...) {
    return neutral;
  }
}

}  // namespace ventrolo
