#include "program/macro_dialogs.h"

#include <fmt/format.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "app/macro/recorded_macro.h"
#include "base/prompt.h"
#include "controls/dialogs/file_dialogs.h"
#include "system/clock.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kFileEdit = 101;
constexpr std::int32_t kBrowseButton = 102;
constexpr std::int32_t kParametersEdit = 103;
constexpr std::int32_t kStatusText = 100;
constexpr std::int32_t kMacroText = 101;
constexpr std::int32_t kElapsedText = 102;
constexpr std::uintptr_t kPollTimer = 1;
constexpr int kPollMilliseconds = 100;
constexpr std::uint64_t kMillisecondsPerSecond = 1000;
constexpr std::string_view kCaption = "Run Macro";
constexpr std::string_view kAllFilter = "All files";
constexpr std::string_view kAllMask = "*";

std::string ValueText(const MacroValue& value) {
  return std::visit(
      [](const auto& item) -> std::string {
        using Item = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<Item, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<Item, std::string>) {
          return item;
        } else if constexpr (std::is_same_v<Item, bool>) {
          return item ? "true" : "false";
        } else {
          return fmt::format("{}", item);
        }
      },
      value);
}

}  // namespace

std::string MacroOutcomeText(const std::filesystem::path& file, const TMacroResult& result) {
  const std::string name = file.filename().string();
  if (result.Failed()) {
    return fmt::format("The macro {} failed: {}", name, result.Message.empty() ? "it gave no reason" : result.Message);
  }
  // A text answer is the message already, in quotes.
  const std::string value = std::holds_alternative<std::string>(result.Value) ? std::string() : ValueText(result.Value);
  std::string text = fmt::format("The macro {} ran to its end", name);
  if (!value.empty()) text += fmt::format(" and answered {}", value);
  text += ".";
  if (!result.Message.empty()) text += fmt::format(" It says: {}", result.Message);
  return text;
}

// TRunMacroHandler

TRunMacroHandler::TRunMacroHandler(ui::WindowHandle owner, TMacroChoice choice)
    : TExpDialogHandler(owner, TResId::Named("RUNMACRO")), choice_(std::move(choice)) {}

void TRunMacroHandler::Activated() {
  // The dialog's OK button starts the run.
  ui::SetText(Item(ui::kIdOk), "&Run");
  ui::SetText(Item(kFileEdit), sys::Utf8ToCp1252(choice_.file.string()));
  ui::SetText(Item(kParametersEdit), sys::Utf8ToCp1252(choice_.parameters));
}

void TRunMacroHandler::ButtonClicked(std::uint16_t id) {
  if (id != kBrowseButton) return;
  TFileDialogRun run;
  run.Owner = DialogWindow();
  run.Title = "Choose the macro to run";
  run.DefExt = kMacroFileExtension.substr(1);
  run.Filter.Add(kMacroFileFilter, kMacroFileMask);
  run.Filter.Add(kAllFilter, kAllMask);
  run.FilterIndex = 1;
  run.FileName = FileInEdit();
  if (RunFileOpenDialog(run)) ui::SetText(Item(kFileEdit), sys::Utf8ToCp1252(run.FileName.string()));
}

std::filesystem::path TRunMacroHandler::FileInEdit() {
  return std::filesystem::path(sys::Cp1252ToUtf8(ui::TextOf(Item(kFileEdit))));
}

bool TRunMacroHandler::CanOk() {
  const std::filesystem::path file = FileInEdit();
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
    MessageBoxFunc(WindowId::None,
                   file.empty() ? std::string("Name the macro file to run.")
                                : fmt::format("There is no macro file {}. Name one that exists.",
                                              sys::Utf8ToCp1252(file.string())),
                   kCaption, mb::kIconError);
    ui::SetFocus(Item(kFileEdit));
    return false;
  }
  choice_.file = file;
  choice_.parameters = sys::Cp1252ToUtf8(ui::TextOf(Item(kParametersEdit)));
  return true;
}

// TMacroProgressHandler

TMacroProgressHandler::TMacroProgressHandler(ui::WindowHandle owner, TMarvolProgram& program, std::string parameters)
    : TExpDialogHandler(owner, TResId::Named("MACROPROGRESS")), program_(program), parameters_(std::move(parameters)) {}

void TMacroProgressHandler::Activated() {
  ui::SetText(Item(kMacroText), sys::Utf8ToCp1252(program_.MacroFile().filename().string()));
  started_ = sys::TickCountMs();
  program_.RunWithStrings(parameters_);
  StartTimer(kPollTimer, kPollMilliseconds);
}

void TMacroProgressHandler::TimerTick(std::uintptr_t id) {
  if (id != kPollTimer) return;
  if (!program_.IsRunning()) {
    StopTimer(kPollTimer);
    Dialog().EndWith(stopping_ ? ui::kIdCancel : ui::kIdOk);
    return;
  }
  const std::uint64_t seconds = (sys::TickCountMs() - started_) / kMillisecondsPerSecond;
  ui::SetText(Item(kElapsedText), fmt::format("{} s", seconds));
}

bool TMacroProgressHandler::CanCancel() {
  if (!program_.IsRunning()) return true;
  // The box stays until the macro has stopped or been ended, so that its outcome is known.
  stopping_ = true;
  program_.Terminate();
  ui::SetText(Item(kStatusText), "Stopping the macro");
  ui::EnableWindow(Item(ui::kIdCancel), false);
  return false;
}

bool RunMacroInteractively(ui::WindowHandle owner, TMacroChoice& choice) {
  TRunMacroHandler ask(owner, choice);
  if (!ask.Execute()) return false;
  choice = ask.Choice();
  TMarvolProgram program(choice.file);
  {
    TMacroProgressHandler progress(owner, program, choice.parameters);
    progress.Execute();
  }
  // The result is read only once the run has ended.
  program.Terminate();
  while (program.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  if (const TMacroResult* result = program.Result()) {
    MessageBoxFunc(WindowId::None, sys::Utf8ToCp1252(MacroOutcomeText(choice.file, *result)), kCaption,
                   result->Failed() ? mb::kIconError : mb::kIconInformation);
  }
  return true;
}

}  // namespace ventrolo
