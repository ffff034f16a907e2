#include "store/doc_kinds.h"

#include <array>
#include <chrono>

#include "base/dates.h"
#include "base/help_files.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

struct DocKind {
  std::uint16_t code;
  std::string_view name;
};
/// In the order in which names are looked up.
constexpr std::array<DocKind, 11> kReadKinds{{{1, "1D NMR"},
                                              {2, "2D NMR"},
                                              {64, "CALC 2D NMR"},
                                              {16, "UVIR"},
                                              {4, "MASS"},
                                              {128, "CHROM"},
                                              {32, "KESTRAN"},
                                              {256, "CURVE"},
                                              {128, "HPLC"},
                                              {1024, "MATRIX"},
                                              {65535, "ANY"}}};
constexpr std::uint16_t kProjectKind = 2048;
constexpr std::string_view kProjectName = "LM PROJECT";

struct KindHelp {
  std::uint16_t code;
  std::string_view file;
};
constexpr std::array<KindHelp, 10> kHelpFiles{{{0, "ventrolo_documents.help"},
                                               {1, "ventrolo_nmr1d.help"},
                                               {2, "ventrolo_nmr2d.help"},
                                               {64, "ventrolo_nmr2d.help"},
                                               {4, "ventrolo_mass.help"},
                                               {16, "ventrolo_uvir.help"},
                                               {32, "ventrolo_kestran.help"},
                                               {128, "ventrolo_chrom.help"},
                                               {256, "ventrolo_curve.help"},
                                               {1024, "ventrolo_matrix.help"}}};

/// The program's short date pattern before the years are forced to four digits.
constexpr std::string_view kShortDatePattern = "dd/mm/yy";
constexpr std::string_view kFallbackDatePattern = "mm/dd/yyyy";
constexpr std::string_view kTimePattern = "hh:nn:ss";
constexpr int kYearLetters = 4;

bool ExistingTime(const SystemTime& time) {
  using namespace std::chrono;
  const year_month_day date{year{time.Year}, month{time.Month}, day{time.Day}};
  return date.ok() && time.Hour < 24 && time.Minute < 60 && time.Second < 60 && time.Milliseconds < 1000;
}

}  // namespace

std::string DocKindName(std::uint16_t code) {
  if (code == kProjectKind) return std::string(kProjectName);
  for (const DocKind& kind : kReadKinds) {
    if (kind.code == code) return std::string(kind.name);
  }
  return "?";
}

std::uint16_t DocKindCode(std::string_view name) {
  for (const DocKind& kind : kReadKinds) {
    if (SameText(kind.name, name)) return kind.code;
  }
  return kUnknownDocKind;
}

void DocKindHelpFile(std::uint16_t code, std::filesystem::path& helpFile) {
  for (const KindHelp& help : kHelpFiles) {
    if (help.code == code) helpFile = help.file;
  }
}

void SwapHelpFile(const std::filesystem::path& newFile, std::filesystem::path& oldFile) {
  oldFile = GetHelpFile();
  SetHelpFile(newFile);
}

void ForceFourDigitYears(std::string& format) {
  std::string result;
  bool inSingle = false;
  bool inDouble = false;
  int run = 0;
  const auto closeRun = [&] {
    if (run >= 1 && run < kYearLetters) result.append(static_cast<std::size_t>(kYearLetters - run), 'y');
    run = 0;
  };
  for (const char c : format) {
    if (c == '\'' && !inDouble) inSingle = !inSingle;
    if (c == '"' && !inSingle) inDouble = !inDouble;
    if (!inSingle && !inDouble && (c == 'y' || c == 'Y')) {
      ++run;
    } else {
      closeRun();
    }
    result += c;
  }
  closeRun();
  format = result.empty() ? std::string(kFallbackDatePattern) : result;
}

const std::string& ShortDateFormat() {
  static const std::string format = [] {
    std::string pattern(kShortDatePattern);
    ForceFourDigitYears(pattern);
    return pattern;
  }();
  return format;
}

std::string FormatSystemTime(const SystemTime& time, std::string_view format) {
  if (!ExistingTime(time)) return {};
  return FormatDateTimePattern(format, time.Day, time.Month, time.Year, {time.Hour, time.Minute, time.Second});
}

std::string FormatSystemTimeDefault(const SystemTime& time, bool withTime) {
  return FormatSystemTime(time, withTime ? ShortDateFormat() + " " + std::string(kTimePattern) : ShortDateFormat());
}

}  // namespace ventrolo
