// One outside program, such as a converter that a document filter runs: started from its file and an argument
// list, never through a shell, with an empty standard input; waited for, polled or killed; its standard
// output collected when asked. A killed program never counts as one that succeeded.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/process.h"

namespace ventrolo {

/// How the program's window is shown; kept for programs that have one.
enum class ShowMode : std::int32_t { Hidden = 0, Normal = 1, Minimized = 2, MinimizedNoActivate = 7 };

/// The wait that has no limit.
inline constexpr std::chrono::milliseconds kWaitForever{-1};

class TApplicationExecutor {
 public:
  /// The program is one file name; enclosing double quotes are taken off. The argument text is split as a
  /// command line is (blanks separate, double quotes keep a part together); each part reaches the program as
  /// one argument. The window class names the program's main window; the window layer brings no window of
  /// another process forward, so it is only kept.
  TApplicationExecutor(std::string_view programPath, std::string_view arguments, std::string_view windowClass = {});
  TApplicationExecutor(std::filesystem::path program, std::vector<std::string> arguments);
  virtual ~TApplicationExecutor();

  /// StartProcess, minimised when asked.
  bool Execute(bool minimized, bool wait, std::chrono::milliseconds waitTimeout);
  /// True when the program started and, if wait was asked, ended within the time-out.
  bool StartProcess(ShowMode mode, bool wait, std::chrono::milliseconds waitTimeout);
  /// True when no program is held or it ended within the time-out; a time-out kills it when KillOnTimeout.
  bool WaitForExit(std::chrono::milliseconds timeout);
  /// A poll.
  bool WaitFor() { return WaitForExit(std::chrono::milliseconds(0)); }
  /// Kills the program; true when none was held or it was killed. The exit code then says it failed.
  bool Terminate();
  std::string TakeErrorText() { return std::exchange(errorText_, {}); }

  const std::filesystem::path& ProgramPath() const { return program_; }
  const std::vector<std::string>& Arguments() const { return arguments_; }
  bool IsRunning() const { return process_.has_value(); }
  /// The exit code of the program once it has ended: 128 + the signal for one that a signal ended.
  int ExitCode() const { return exitCode_; }
  const std::string& OutputText() const { return outputText_; }

  bool KillOnTimeout = false;
  bool CaptureOutput = false;

 protected:
  /// Called before the program starts, so that a descendant may change how it starts.
  virtual void PrepareStartupInfo(sys::ProcessOptions& options);

 private:
  void Ended(const sys::ProcessExit& exit);
  void CollectOutput();

  std::filesystem::path program_;
  std::vector<std::string> arguments_;
  std::string windowClass_;
  std::string errorText_;
  std::optional<sys::Process> process_;
  int exitCode_ = 0;
  std::string outputText_;
};

}  // namespace ventrolo
