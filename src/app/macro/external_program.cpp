#include "app/macro/external_program.h"

#include <system_error>

#include "base/strings.h"
#include "base/text_words.h"

namespace ventrolo {
namespace {

/// How long the output may still take to arrive after the program ended.
constexpr std::chrono::milliseconds kOutputWait{5000};

std::string WithoutEnclosingQuotes(std::string_view path) {
  std::string text = TrimStr(path);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

TApplicationExecutor::TApplicationExecutor(std::string_view programPath, std::string_view arguments,
                                           std::string_view windowClass)
    : program_(WithoutEnclosingQuotes(programPath)),
      arguments_(SplitQuotedText(arguments)),
      windowClass_(windowClass) {}

TApplicationExecutor::TApplicationExecutor(std::filesystem::path program, std::vector<std::string> arguments)
    : program_(std::move(program)), arguments_(std::move(arguments)) {}

// A program still running goes on by itself.
TApplicationExecutor::~TApplicationExecutor() = default;

bool TApplicationExecutor::Execute(bool minimized, bool wait, std::chrono::milliseconds waitTimeout) {
  return StartProcess(minimized ? ShowMode::MinimizedNoActivate : ShowMode::Normal, wait, waitTimeout);
}

void TApplicationExecutor::PrepareStartupInfo(sys::ProcessOptions& options) {
  options.emptyInput = true;
  options.captureOutput = CaptureOutput;
}

bool TApplicationExecutor::StartProcess(ShowMode /*mode*/, bool wait, std::chrono::milliseconds waitTimeout) {
  sys::ProcessOptions options;
  PrepareStartupInfo(options);
  outputText_.clear();
  try {
    process_.emplace(sys::Process::Start(program_, arguments_, options));
  } catch (const std::system_error& error) {
    errorText_ = error.what();
    return false;
  }
  return !wait || WaitForExit(waitTimeout);
}

bool TApplicationExecutor::WaitForExit(std::chrono::milliseconds timeout) {
  if (!process_) return true;
  const std::optional<sys::ProcessExit> exit =
      timeout < std::chrono::milliseconds(0) ? process_->Wait() : process_->Wait(timeout);
  if (exit) {
    Ended(*exit);
    return true;
  }
  if (KillOnTimeout) Terminate();
  return false;
}

bool TApplicationExecutor::Terminate() {
  if (!process_) return true;
  process_->Kill();
  const std::optional<sys::ProcessExit> exit = process_->Wait(kOutputWait);
  if (!exit) {
    errorText_ = "the program could not be ended";
    return false;
  }
  Ended(*exit);
  return true;
}

void TApplicationExecutor::Ended(const sys::ProcessExit& exit) {
  exitCode_ = exit.code;
  CollectOutput();
  process_.reset();
}

void TApplicationExecutor::CollectOutput() {
  if (CaptureOutput && process_) outputText_ += process_->TakeOutput(kOutputWait);
}

}  // namespace ventrolo
