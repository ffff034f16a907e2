// The interfaces through which the programs of the family reach their shared host and one another. They are
// plain abstract classes: the host is an engine of the program's own process, and a program's automation
// object is an object of that program. Every operation that can fail answers through a status (false) or
// raises; the callers guard each call and go on with a neutral answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/window.h"

namespace ventrolo {

class IComStream;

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
  std::string Name;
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
  virtual void ExecuteProgramsCommand(std::int32_t index) = 0;
  virtual void ProgramActivated(std::int32_t programId) = 0;
  virtual void SwitchProgram(std::int32_t programId) = 0;
  virtual bool StartProgram(std::int32_t programId, const std::string& commandLine, bool wait) = 0;
  virtual std::shared_ptr<IQORProgramCom> GetProgram(std::int32_t programId) = 0;
  /// The current program and its current tool window.
  virtual void GetCurrentProgram(std::int32_t& programId, std::int32_t& windowId) = 0;
  virtual void WindowActivated(std::int32_t programId, std::int32_t windowId) = 0;
  virtual std::int32_t NewWindowId() = 0;
  virtual void ForwardCommandLine(std::int32_t programId, const std::string& commandLine) = 0;
  virtual void CloseCancelled() = 0;
  virtual bool IsLocked(std::int32_t reason) = 0;
  virtual void SetSplashWindow(ui::WindowHandle window, bool visible) = 0;
  virtual void StartupComplete() = 0;
  virtual ui::WindowHandle GetHostWindow() = 0;
  virtual void ActivateProgramWindow(std::int32_t programId) = 0;
  virtual std::int32_t GetActiveWindowId(std::int32_t programId) = 0;
};

}  // namespace ventrolo
