// Running a macro file: the program's macro interpreter, an executable beside the program, is started on a
// worker thread with the parameters in a named shared block (see macro_block.h). The caller polls IsRunning,
// may ask for a stop with Terminate, and reads the result once IsRunning has answered false. A stop sets the
// named stop event; an interpreter that has not ended a second later is killed. Every failure ends in the
// failed flag and a message, never in an exception to the caller.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/macro/external_program.h"
#include "app/macro/macro_block.h"
#include "system/shared_block.h"

namespace ventrolo {

/// The interpreter's file in the program's folder.
inline constexpr std::string_view kMacroInterpreterFile = "marvol";

inline constexpr std::string_view kTooLongParameters = "Too long parameters.";
inline constexpr std::string_view kProgramTerminated = "Program has been terminated";

/// One run of the interpreter on its own thread. The shared block and the stop event live as long as the
/// object; destroying it asks a running interpreter to stop and waits for the thread.
class TMVExecThread {
 public:
  TMVExecThread(std::filesystem::path interpreter, std::vector<std::string> macroArgs,
                std::span<const MacroValue> params, ShowMode mode, bool optionJ2);
  ~TMVExecThread();
  TMVExecThread(const TMVExecThread&) = delete;
  TMVExecThread& operator=(const TMVExecThread&) = delete;

  void Start();
  bool IsRunning() const { return thread_.joinable() && !finished_; }
  void RequestStop() { stopRequested_ = true; }
  /// Valid once IsRunning answers false.
  const TMacroResult& Result() const { return result_; }
  const std::string& BlockId() const { return blockId_; }

 private:
  void Execute();
  void Watch(TApplicationExecutor& interpreter);
  void ReadResult();
  void Fail(std::string_view message);
  void ResetResult() { result_ = {}; }

  std::filesystem::path interpreter_;
  std::vector<std::string> macroArgs_;
  ShowMode showMode_;
  bool optionJ2_;
  std::string blockId_;
  std::optional<sys::SharedMemoryBlock> data_;
  std::optional<sys::NamedEvent> term_;
  TMacroResult result_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

class TMarvolProgram {
 public:
  explicit TMarvolProgram(std::filesystem::path macroFile, ShowMode mode = ShowMode::Hidden);
  ~TMarvolProgram();

  /// False while a run is in progress; else starts a new run and answers true.
  bool Run(std::span<const MacroValue> params);
  /// The text split as a command line is, every part a text parameter.
  bool RunWithStrings(std::string_view text);
  /// RunWithStrings, then waits for the end while the user interface goes on; answers whether it started.
  bool RunAndWait(std::string_view text);
  bool IsRunning() const { return thread_ && thread_->IsRunning(); }
  /// The outcome of the last run, read only once it has ended: false and empty before and during a run.
  bool HasFailed() const { return Result() && Result()->Failed(); }
  std::string GetMessage() const { return Result() ? Result()->Message : std::string(); }
  /// The whole result of the last run; null before the first and while one runs.
  const TMacroResult* Result() const { return thread_ && !thread_->IsRunning() ? &thread_->Result() : nullptr; }
  void Terminate();

  const std::filesystem::path& MacroFile() const { return macroFile_; }
  /// The interpreter in the program's folder, unless one was set.
  std::filesystem::path InterpreterPath() const;
  void SetInterpreterPath(std::filesystem::path path) { interpreter_ = std::move(path); }

  bool OptionJ2 = false;
  /// Passed after "-nointegr" when not empty.
  std::vector<std::string> ExtraArgs;

 private:
  std::filesystem::path macroFile_;
  ShowMode showMode_;
  std::filesystem::path interpreter_;
  std::unique_ptr<TMVExecThread> thread_;
};

/// Installs the interpreter as the one that runs the macros of converter filters.
void RegisterConverterMacros();

}  // namespace ventrolo
