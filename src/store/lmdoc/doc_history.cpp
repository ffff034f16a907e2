#include "store/lmdoc/doc_history.h"

#include <fmt/format.h>

#include "base/version_texts.h"
#include "store/doc_kinds.h"
#include "system/folders.h"

namespace ventrolo {

namespace {

constexpr std::string_view kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kSpectrumTypes[] = {"All Types", "13C",     "13CCALC",     "1H",   "1HCALC",
                                               "FID",       "FIDCALC", "MASS",        "UVIR", "CURVE",
                                               "XRAY",      "2D NMR",  "CALC 2D NMR", "IR",   "HPLC"};
constexpr std::string_view kChromatogramTypes[] = {"HPLC", "GC", "CE"};
constexpr std::string_view kCurveTypes[] = {"CURVE", "XRAY"};
constexpr std::string_view kSaveAsParam = "FileName;FileName;FILENAME";

}  // namespace

TDocHistory::TDocHistory() {
  programID_ = names_.GetID(sys::ProgramPath().stem().string());
  const std::string version = GetModuleVersionText(false);
  versionID_ = names_.GetID(version.empty() ? HistoryVersionText(0) : version);
}

void TDocHistory::SetUser(std::string_view name) { userID_ = names_.GetID(name.substr(0, kMaxUserName)); }

void TDocHistory::Add(const TMacroCommandInfo& command) {
  try {
    TDocHistoryItem item{LocalNow(), userID_, programID_, versionID_, command.Clone()};
    item.Command->RemoveInapplicableParams();
    items_.push_back(std::move(item));
  } catch (const std::exception&) {
    // A history entry is a record, not the work: the command stands without it.
  }
}

std::string HistoryStampText(const LocalDateTime& time, bool withTime) {
  const SystemTime system{static_cast<std::uint16_t>(time.Year),      static_cast<std::uint16_t>(time.Month),
                          static_cast<std::uint16_t>(time.DayOfWeek), static_cast<std::uint16_t>(time.Day),
                          static_cast<std::uint16_t>(time.Hour),      static_cast<std::uint16_t>(time.Minute),
                          static_cast<std::uint16_t>(time.Second),    0};
  return fmt::format("< {} {} >", kWeekdays[((time.DayOfWeek % 7) + 7) % 7], FormatSystemTimeDefault(system, withTime));
}

std::string HistoryVersionText(double version) { return fmt::format("{:.2f}", version); }

std::unique_ptr<TMacroCommandInfo> MakeSaveAsCommand() {
  auto command = std::make_unique<TMacroCommandInfo>("SaveAs");
  command->AddParam(kSaveAsParam);
  return command;
}

std::span<const std::string_view> SpectrumTypeNames() { return kSpectrumTypes; }
std::span<const std::string_view> ChromatogramTypeNames() { return kChromatogramTypes; }
std::span<const std::string_view> CurveTypeNames() { return kCurveTypes; }

}  // namespace ventrolo
