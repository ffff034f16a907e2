#include "app/macro/macro_runner.h"

#include <fmt/format.h>

#include <system_error>
#include <typeinfo>

#include "base/files.h"
#include "base/text_words.h"
#include "owl/exec_thread.h"
#include "store/docman/converter_macro.h"
#include "system/clock.h"
#include "system/process.h"

namespace ventrolo {
namespace {

constexpr std::string_view kCannotPassLowResources = "Cannot pass parameters. Probably system resources are low!";
constexpr std::string_view kCannotPassInvalidType = "Cannot pass parameters. Probably invalid parameters type!";
constexpr std::string_view kCannotPass = "Cannot pass parameters.";
constexpr std::string_view kJ2Switch = "-j2";
constexpr std::string_view kNoIntegrationSwitch = "-nointegr";
constexpr auto kPollStep = std::chrono::milliseconds(100);
constexpr auto kStopGrace = std::chrono::milliseconds(1000);
/// Names that another process holds are skipped this often before the run gives up.
constexpr int kNameTries = 16;

std::atomic<std::uint32_t> blockCounter{0};

/// The tick count (with a count of the process's runs, so that two runs in one tick differ) and the
/// process id, 8 hexadecimal digits each.
std::string NewBlockId() {
  const auto ticks = static_cast<std::uint32_t>(sys::TickCountMs()) + blockCounter.fetch_add(1);
  return fmt::format("{:08X}{:08X}", ticks, static_cast<std::uint32_t>(sys::CurrentProcessId()));
}

std::string CannotGetResult() {
  return fmt::format("Cannot get result from \"{}\". System resources are low or invalid file version.",
                     kMacroInterpreterFile);
}

/// A converter filter's macro run by the interpreter, each argument one text parameter.
class TConverterMacro final : public IConverterMacro {
 public:
  explicit TConverterMacro(const std::filesystem::path& macroFile) : program_(macroFile) {}
  bool Start(const std::vector<std::string>& arguments) override {
    const std::vector<MacroValue> values(arguments.begin(), arguments.end());
    return program_.Run(values);
  }
  bool IsRunning() const override { return program_.IsRunning(); }
  void Terminate() override { program_.Terminate(); }
  bool HasFailed() const override { return program_.HasFailed(); }
  std::string GetMessage() const override { return program_.GetMessage(); }

 private:
  TMarvolProgram program_;
};

}  // namespace

// TMVExecThread

TMVExecThread::TMVExecThread(std::filesystem::path interpreter, std::vector<std::string> macroArgs,
                             std::span<const MacroValue> params, ShowMode mode, bool optionJ2)
    : interpreter_(std::move(interpreter)), macroArgs_(std::move(macroArgs)), showMode_(mode), optionJ2_(optionJ2) {
  ResetResult();
  for (int attempt = 0; attempt < kNameTries && !data_; ++attempt) {
    blockId_ = NewBlockId();
    try {
      data_.emplace(sys::SharedMemoryBlock::Create(MacroBlockDataName(blockId_), kMacroBlockSize));
      term_.emplace(sys::NamedEvent::Create(MacroBlockTermName(blockId_)));
    } catch (const std::system_error& error) {
      // The block goes again when its event could not be made, so nothing is left behind.
      data_.reset();
      if (error.code() != std::errc::file_exists) break;
    }
  }
  if (!data_ || !term_) {
    Fail(kCannotPassLowResources);
    return;
  }
  try {
    const std::string payload = MacroParamPayload(params);
    if (payload.size() + kMacroBlockHeaderSize > kMacroBlockSize) {
      Fail(kTooLongParameters);
    } else if (!WriteMacroBlock(data_->Bytes(), MacroBlockKind::Parameters, payload)) {
      Fail(kCannotPassInvalidType);
    }
  } catch (const std::exception&) {
    Fail(kCannotPass);
  }
}

TMVExecThread::~TMVExecThread() {
  RequestStop();
  if (thread_.joinable()) thread_.join();
}

void TMVExecThread::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Execute(); });
}

void TMVExecThread::Fail(std::string_view message) {
  result_.Flags |= kMacroFailedFlag;
  result_.Message = message;
}

void TMVExecThread::Execute() {
  try {
    if (!result_.Failed()) {
      std::vector<std::string> arguments;
      if (optionJ2_) {
        arguments.emplace_back(kJ2Switch);
        if (showMode_ != ShowMode::Normal) showMode_ = ShowMode::Normal;
      }
      arguments.push_back(std::string(kMacroBlockSwitch) + blockId_);
      arguments.emplace_back(kMacroQuietSwitch);
      arguments.insert(arguments.end(), macroArgs_.begin(), macroArgs_.end());
      TApplicationExecutor interpreter(interpreter_, std::move(arguments));
      if (interpreter.StartProcess(showMode_, false, std::chrono::milliseconds(0))) {
        Watch(interpreter);
      } else {
        Fail(fmt::format("Cannot start \"{}\". {}", interpreter_.string(), interpreter.TakeErrorText()));
      }
    }
  } catch (const std::exception& error) {
    ResetResult();
    Fail(fmt::format("Exception {} at the macro run: {}", typeid(error).name(), error.what()));
  } catch (...) {
    ResetResult();
    Fail("Unknown exception at the macro run");
  }
  finished_ = true;
}

void TMVExecThread::Watch(TApplicationExecutor& interpreter) {
  for (;;) {
    if (interpreter.WaitForExit(kPollStep)) return ReadResult();
    if (!stopRequested_) continue;
    term_->Set();
    if (interpreter.WaitForExit(kStopGrace)) return ReadResult();
    interpreter.Terminate();
    return Fail(kProgramTerminated);
  }
}

void TMVExecThread::ReadResult() {
  const std::optional<std::string> payload = ReadMacroBlock(data_->Bytes(), MacroBlockKind::Result);
  std::optional<TMacroResult> result = payload ? ReadMacroResultPayload(*payload) : std::nullopt;
  if (!result) {
    ResetResult();
    return Fail(CannotGetResult());
  }
  if (result->Message.empty()) {
    if (const auto* text = std::get_if<std::string>(&result->Value)) result->Message = fmt::format("\"{}\"", *text);
  }
  result_ = std::move(*result);
}

// TMarvolProgram

TMarvolProgram::TMarvolProgram(std::filesystem::path macroFile, ShowMode mode)
    : macroFile_(std::move(macroFile)), showMode_(mode) {}

TMarvolProgram::~TMarvolProgram() = default;

std::filesystem::path TMarvolProgram::InterpreterPath() const {
  return interpreter_.empty() ? GetAppDir() / kMacroInterpreterFile : interpreter_;
}

bool TMarvolProgram::Run(std::span<const MacroValue> params) {
  if (IsRunning()) return false;
  thread_.reset();
  // The macro file is one argument whatever characters its name holds.
  std::vector<std::string> macroArgs{macroFile_.string()};
  if (!ExtraArgs.empty()) {
    macroArgs.emplace_back(kNoIntegrationSwitch);
    macroArgs.insert(macroArgs.end(), ExtraArgs.begin(), ExtraArgs.end());
  }
  thread_ = std::make_unique<TMVExecThread>(InterpreterPath(), std::move(macroArgs), params, showMode_, OptionJ2);
  thread_->Start();
  return true;
}

bool TMarvolProgram::RunWithStrings(std::string_view text) {
  std::vector<MacroValue> params;
  for (std::string& part : SplitQuotedText(text)) params.emplace_back(std::move(part));
  return Run(params);
}

bool TMarvolProgram::RunAndWait(std::string_view text) {
  if (!RunWithStrings(text)) return false;
  ExecInThread(
      [this] {
        while (IsRunning()) std::this_thread::sleep_for(kPollStep);
        return 1;
      },
      false);
  return true;
}

void TMarvolProgram::Terminate() {
  if (IsRunning()) thread_->RequestStop();
}

void RegisterConverterMacros() {
  SetConverterMacroMaker([](const std::filesystem::path& macroFile) -> std::unique_ptr<IConverterMacro> {
    return std::make_unique<TConverterMacro>(macroFile);
  });
}

}  // namespace ventrolo
