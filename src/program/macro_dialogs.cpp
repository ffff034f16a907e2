#include "program/macro_dialogs.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include "app/macro/recorded_macro.h"
#include "base/prompt.h"
#include "controls/dialogs/file_dialogs.h"
#include "platform/ui/progress_box.h"
#include "platform/ui/run_macro_dialog.h"
#include "platform/ui/window_modality.h"
#include "system/clock.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr std::size_t kStatusLine = 0;
constexpr std::size_t kElapsedLine = 2;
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

namespace {

std::optional<TMacroChoice> AskForMacro(QWidget* owner, const TMacroChoice& proposed) {
  const auto fileOf = [](const std::string& shown) { return std::filesystem::path(sys::Cp1252ToUtf8(shown)); };
  TMacroChoice chosen;
  const ui::RunMacroContent content{
      .fields = {.file = sys::Utf8ToCp1252(proposed.file.string()),
                 .parameters = sys::Utf8ToCp1252(proposed.parameters)},
      .browse = [&](const std::string& shown) -> std::optional<std::string> {
        TFileDialogRun run;
        run.Owner = owner;
        run.Title = "Choose the macro to run";
        run.DefExt = kMacroFileExtension.substr(1);
        run.Filter.Add(kMacroFileFilter, kMacroFileMask);
        run.Filter.Add(kAllFilter, kAllMask);
        run.FilterIndex = 1;
        run.FileName = fileOf(shown);
        if (!RunFileOpenDialog(run)) return std::nullopt;
        return sys::Utf8ToCp1252(run.FileName.string());
      },
      .accept =
          [&](const ui::RunMacroFields& fields) {
            const std::filesystem::path file = fileOf(fields.file);
            std::error_code error;
            if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
              MessageBoxFunc(WindowRef(),
                             file.empty()
                                 ? std::string("Name the macro file to run.")
                                 : fmt::format("There is no macro file {}. Name one that exists.", fields.file),
                             kCaption, mb::kIconError);
              return false;
            }
            chosen = {.file = file, .parameters = sys::Cp1252ToUtf8(fields.parameters)};
            return true;
          },
  };
  ui::BeforeModalHook();
  if (!ui::RunRunMacroDialog(owner, content)) return std::nullopt;
  return chosen;
}

}  // namespace

bool RunMacroWithProgress(QWidget* owner, TMarvolProgram& program, const std::string& parameters) {
  std::uint64_t started = 0;
  bool stopping = false;
  const ui::ProgressBoxContent content{
      .title = "Running a macro",
      .name = "macro_progress",
      .lines = {"Running the macro", sys::Utf8ToCp1252(program.MacroFile().filename().string()), ""},
      .started =
          [&] {
            started = sys::TickCountMs();
            program.RunWithStrings(parameters);
          },
      .pollMilliseconds = kPollMilliseconds,
      .running =
          [&](const ui::ProgressLineSetter& show) {
            if (!program.IsRunning()) return false;
            show(kElapsedLine, fmt::format("{} s", (sys::TickCountMs() - started) / kMillisecondsPerSecond));
            return true;
          },
      // The box stays until the macro has stopped or been ended, so that its outcome is known.
      .cancel =
          [&](const ui::ProgressLineSetter& show) {
            if (!program.IsRunning()) return true;
            stopping = true;
            program.Terminate();
            show(kStatusLine, "Stopping the macro");
            return false;
          },
  };
  ui::BeforeModalHook();
  const ui::ProgressEnd end = ui::RunProgressBox(owner, content);
  return end == ui::ProgressEnd::Finished && !stopping;
}

bool RunMacroInteractively(QWidget* owner, TMacroChoice& choice) {
  const std::optional<TMacroChoice> asked = AskForMacro(owner, choice);
  if (!asked) return false;
  choice = *asked;
  TMarvolProgram program(choice.file);
  RunMacroWithProgress(owner, program, choice.parameters);
  // The result is read only once the run has ended.
  program.Terminate();
  while (program.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  if (const TMacroResult* result = program.Result()) {
    MessageBoxFunc(WindowRef(), sys::Utf8ToCp1252(MacroOutcomeText(choice.file, *result)), kCaption,
                   result->Failed() ? mb::kIconError : mb::kIconInformation);
  }
  return true;
}

}  // namespace ventrolo
