// Other programs, started with an argument list and never through a shell, so that no argument is ever
// read as shell syntax.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ventrolo::sys {

struct ProcessOptions {
  /// Empty: the current folder.
  std::filesystem::path workingFolder;
  /// Variables added to (or replacing those of) the program's own environment.
  std::vector<std::pair<std::string, std::string>> environment;
  /// Files for the standard streams; empty: the program's own. An output file is created or truncated.
  std::filesystem::path standardInput;
  std::filesystem::path standardOutput;
  std::filesystem::path standardError;
  /// The program reads an empty standard input, so that it can never wait for input that does not come.
  bool emptyInput = false;
  /// The program's standard output is collected (see TakeOutput) while it runs, so that a program that writes
  /// more than a pipe holds never blocks; its standard input is then empty.
  bool captureOutput = false;
  /// The program leads a process group of its own, so that Kill also ends what it started.
  bool ownProcessGroup = false;
};

struct ProcessExit {
  /// The exit code; 128 + the signal for a process that a signal ended.
  int code = 0;
  /// The signal that ended the process, 0 when it exited.
  int signal = 0;
  bool Succeeded() const { return code == 0 && signal == 0; }
};

class Process {
 public:
  /// Starts program (looked up in PATH when it holds no "/") with the arguments after its name. Raises
  /// std::system_error when it cannot be started, also when the program does not exist.
  static Process Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const ProcessOptions& options = {});

  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  /// A process that is still running is left running.
  ~Process();

  int Id() const { return pid_; }
  /// Waits for the end, at most timeout when one is given; std::nullopt when it is still running then.
  std::optional<ProcessExit> Wait(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  /// Ends the process at once (SIGKILL), with its process group when it leads one of its own; false when it
  /// had ended already. Its exit then reports the signal, never success.
  bool Kill();
  /// What the program wrote to its standard output when it was started to capture it: all of it once the
  /// program has ended and closed the output, else what came within the wait. Empties the collected text.
  std::string TakeOutput(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));

 private:
  class OutputReader;

  Process(int pid, bool groupLeader, std::unique_ptr<OutputReader> output);
  void Release();

  int pid_ = -1;
  bool groupLeader_ = false;
  std::unique_ptr<OutputReader> output_;
  /// A descriptor that becomes readable when the process ends; -1 where the system has none.
  int pidFd_ = -1;
  std::optional<ProcessExit> exit_;
};

/// The id of the running process.
int CurrentProcessId();

/// Runs the program in place of this process, with the arguments after its name: it keeps the process, its
/// environment and standard streams, so that what it writes and its exit code are the caller's. Returns only by
/// raising std::system_error, when the program cannot be run.
[[noreturn]] void ReplaceProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);

/// Starts the program and waits for its end.
ProcessExit RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const ProcessOptions& options = {});

}  // namespace ventrolo::sys
