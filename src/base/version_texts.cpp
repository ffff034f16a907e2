#include "base/version_texts.h"

#include <charconv>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "base/files.h"
#include "base/strings.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

constexpr std::string_view kVersionResourceType = "VERSION";
constexpr std::uint16_t kVersionResourceId = 1;
constexpr std::string_view kPrefixTemplate = "(v.%v)";
constexpr std::string_view kDatePattern = "dd/Mmm/yyyy";
constexpr std::string_view kTimePattern = "hh:mm:ss";
constexpr std::string_view kShortDatePattern = "dd Mmm yyyy";
constexpr std::string_view kUnknownDate = "?";
constexpr double kFrameVersion = 1.0;

bool ParseFourNumbers(std::string_view text, std::uint32_t& most, std::uint32_t& least) {
  std::array<std::uint16_t, 4> parts{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc()) return false;
    at = next;
    if (i + 1 < parts.size()) {
      if (at == end || *at != '.') return false;
      ++at;
    }
  }
  if (at != end) return false;
  most = static_cast<std::uint32_t>(parts[0]) << 16 | parts[1];
  least = static_cast<std::uint32_t>(parts[2]) << 16 | parts[3];
  return true;
}

std::string WithPrefix(std::string text, bool withPrefix) {
  return withPrefix ? ReplaceText(kPrefixTemplate, "%v", text) : text;
}

std::string TwoDigits(std::uint16_t value) { return PadLeftChar(std::to_string(value), '0', 2); }

bool IsModuleFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path module = GetModuleLongName();
  return !file.empty() && (file == module || std::filesystem::equivalent(file, module, error));
}

struct ModuleVersionCache {
  TVersionNumbers numbers{};
  bool valid = false;
  bool needLoad = true;
};

ModuleVersionCache& Cache() {
  static ModuleVersionCache cache;
  return cache;
}

}  // namespace

std::optional<TQORFileVersion> ParseVersionResource(std::string_view text) {
  TQORFileVersion version;
  bool haveFile = false;
  bool haveProduct = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimView(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t blank = line.find_first_of(" \t");
    const std::string_view key = line.substr(0, blank);
    const std::string_view value = blank == std::string_view::npos ? std::string_view{} : TrimView(line.substr(blank));
    if (key == "FileVersion") {
      if (!ParseFourNumbers(value, version.FileMS, version.FileLS)) return std::nullopt;
      haveFile = true;
    } else if (key == "ProductVersion") {
      if (!ParseFourNumbers(value, version.ProductMS, version.ProductLS)) return std::nullopt;
      haveProduct = true;
    } else if (key == "ProductName") {
      version.ProductName = std::string(value);
    } else if (key == "LegalCopyright") {
      version.LegalCopyright = std::string(value);
    } else if (key == "PreRelease") {
      if (value != "0" && value != "1") return std::nullopt;
      version.PreRelease = value == "1";
    } else {
      return std::nullopt;
    }
  }
  if (!haveFile || !haveProduct) return std::nullopt;
  return version;
}

std::optional<TQORFileVersion> ReadFileVersion(const std::filesystem::path& file) {
  if (!IsModuleFile(file)) return std::nullopt;
  const std::optional<std::string_view> data = sys::FindResource(kVersionResourceType, kVersionResourceId);
  return data ? ParseVersionResource(*data) : std::nullopt;
}

TVersionWords VersionWordsOf(const TQORFileVersion& version) {
  const auto high = [](std::uint32_t value) { return static_cast<std::uint16_t>(value >> 16); };
  const auto low = [](std::uint32_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); };
  return {high(version.FileMS),    low(version.FileMS),    high(version.FileLS),    low(version.FileLS),
          high(version.ProductMS), low(version.ProductMS), high(version.ProductLS), low(version.ProductLS)};
}

TVersionNumbers VersionNumbersOf(const TVersionWords& words) {
  const auto number = [&](std::size_t at) { return static_cast<float>(words[at] + words[at + 1] / 100.0); };
  return {number(0), number(2), number(4), number(6)};
}

std::string VersionTextOf(const TVersionWords& words, bool withPrefix) {
  return WithPrefix(fmt::format("{:.2f}", words[0] + words[1] / 100.0), withPrefix);
}

std::string VersionTextLongOf(const TVersionWords& words, bool withPrefix) {
  std::string text = std::to_string(words[0]) + "." + TwoDigits(words[1]);
  if (words[3] != 0 && words[3] != words[1]) text += "." + std::to_string(words[3]);
  return WithPrefix(std::move(text), withPrefix);
}

std::string VersionDescriptionOf(const TVersionWords& words, bool preRelease, std::string_view dateShort) {
  const std::string mark = LoadResStr(preRelease ? res::kPreReleaseMark : res::kReleaseMark);
  const std::string fileMajor = std::to_string(words[0]);
  const std::string fileMinor = TwoDigits(words[1]);
  const std::string productMajor = std::to_string(words[4]);
  const std::string productMinor = TwoDigits(words[5]);
  const std::string build = std::to_string(words[3]);
  const std::array<StringPair, 7> pairs{{
      {"%fh", fileMajor},
      {"%fl", fileMinor},
      {"%ph", productMajor},
      {"%pl", productMinor},
      {"%d", dateShort},
      {"%b", build},
      {"%r", mark},
  }};
  return ReplaceStrPairs(LoadResStr(res::kVersionDescription), pairs);
}

std::string DateShortText(const FileDateTime& date) {
  if (date.Month < 1 || date.Month > 12) return std::string(kUnknownDate);
  return DayNumberToText(kShortDatePattern, DayNumber(date.Day, date.Month, date.Year));
}

std::string GetFileProductName(const std::filesystem::path& file) {
  const std::optional<TQORFileVersion> version = ReadFileVersion(file);
  if (version && !version->ProductName.empty()) return version->ProductName;
  return LoadResStr(res::kFallbackProductName);
}

std::string GetModuleProductName() { return GetFileProductName(GetModuleLongName()); }

std::string GetFileVersionText(const std::filesystem::path& file, bool withPrefix) {
  const std::optional<TQORFileVersion> version = ReadFileVersion(file);
  return version ? VersionTextOf(VersionWordsOf(*version), withPrefix) : std::string();
}

std::string GetModuleVersionText(bool withPrefix) { return GetFileVersionText(GetModuleLongName(), withPrefix); }

std::string GetFileVersionTextLong(const std::filesystem::path& file, bool withPrefix) {
  const std::optional<TQORFileVersion> version = ReadFileVersion(file);
  return version ? VersionTextLongOf(VersionWordsOf(*version), withPrefix) : std::string();
}

std::optional<FileDateTime> GetFileDate(const std::filesystem::path& file) {
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const auto stamp = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  const auto system = std::chrono::file_clock::to_sys(stamp);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  if (seconds == 0 || seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::nullopt;
  FileDateTime date;
  date.Year = static_cast<std::uint16_t>(local.tm_year + 1900);
  date.Month = static_cast<std::uint16_t>(local.tm_mon + 1);
  date.Day = static_cast<std::uint16_t>(local.tm_mday);
  date.Hour = static_cast<std::uint16_t>(local.tm_hour);
  date.Minute = static_cast<std::uint16_t>(local.tm_min);
  date.Second = static_cast<std::uint16_t>(local.tm_sec);
  return date;
}

std::string GetFileDateText(const std::filesystem::path& file, bool withTime) {
  const std::optional<FileDateTime> date = GetFileDate(file);
  if (!date) return std::string(kUnknownDate);
  std::string text = FormatDatePattern(kDatePattern, date->Day, date->Month, date->Year);
  if (withTime) text += " " + SecondsToText(HMSToSeconds(date->Hour, date->Minute, date->Second), kTimePattern);
  return text;
}

std::string GetFileDateShort(const std::filesystem::path& file) {
  const std::optional<FileDateTime> date = GetFileDate(file);
  return date ? DateShortText(*date) : std::string();
}

std::string GetModuleDateShort() { return GetFileDateShort(GetModuleLongName()); }

std::optional<TVersionWordsResult> GetFileVersionWords(const std::filesystem::path& file) {
  const std::optional<TQORFileVersion> version = ReadFileVersion(file);
  if (!version) return std::nullopt;
  return TVersionWordsResult{VersionWordsOf(*version), version->PreRelease, version->LegalCopyright};
}

std::optional<TVersionNumbers> GetFileVersionNumbers(const std::filesystem::path& file) {
  const std::optional<TVersionWordsResult> words = GetFileVersionWords(file);
  if (!words) return std::nullopt;
  return VersionNumbersOf(words->Words);
}

std::optional<TVersionNumbers> GetModuleVersionNumbers() {
  ModuleVersionCache& cache = Cache();
  if (cache.needLoad) {
    if (const std::optional<TVersionNumbers> numbers = GetFileVersionNumbers(GetModuleLongName())) {
      cache.numbers = *numbers;
      cache.valid = true;
    }
    cache.needLoad = false;
  }
  if (!cache.valid) return std::nullopt;
  return cache.numbers;
}

std::string GetVersionDescription(const std::filesystem::path& file, std::string* legal) {
  if (legal) legal->clear();
  if (file.empty()) return {};
  const std::optional<TVersionWordsResult> words = GetFileVersionWords(file);
  if (!words) return GetFileDateShort(file);
  if (legal) *legal = words->Legal;
  return VersionDescriptionOf(words->Words, words->PreRelease, GetFileDateShort(file));
}

std::string GetModuleVersionDescription(std::string* legal) {
  return GetVersionDescription(GetModuleLongName(), legal);
}

double GetFrameVersion() { return kFrameVersion; }

void ResetModuleVersionCache() { Cache() = ModuleVersionCache{}; }

}  // namespace ventrolo
