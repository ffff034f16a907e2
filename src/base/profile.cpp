#include "base/profile.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "base/files.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/strings.h"
#include "system/code_page.h"
#include "system/safe_file.h"

namespace ventrolo {

namespace {

constexpr char kIntsSeparator = ',';

/// A real INI file that stands behind a profile, read again when it changes.
struct FallbackFile {
  std::filesystem::path path;
  std::filesystem::file_time_type readAt{};
  /// Folded section and key -> text.
  std::map<std::pair<std::string, std::string>, std::string> values;
};

struct Fallbacks {
  std::mutex mutex;
  std::map<std::string, FallbackFile> byProfile;
};

Fallbacks& TheFallbacks() {
  static Fallbacks fallbacks;
  return fallbacks;
}

std::string ProfileStem(std::string_view iniName) {
  const std::string name =
      ExtractNameOf(std::filesystem::path(std::string(iniName.empty() ? kDefaultProfile : iniName)));
  return RemoveExt(name).string();
}

/// Calls `entry` with the folded section, the key as written and the value of every key line, in file order.
/// An unreadable file has no lines.
void WalkIniFile(const std::filesystem::path& path,
                 const std::function<void(const std::string&, std::string_view, std::string_view)>& entry) {
  std::optional<std::string> text;
  try {
    text = sys::ReadWholeFile(path);
  } catch (const std::system_error&) {
    return;  // An unreadable file stands for nothing; the caller's default holds.
  }
  if (!text) return;
  std::string section;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const auto line = TrimView(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = sys::FoldCp1252(TrimView(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    auto value = TrimView(line.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    entry(section, TrimView(line.substr(0, equals)), value);
  }
}

void ParseIniFile(FallbackFile& file) {
  file.values.clear();
  WalkIniFile(file.path, [&](const std::string& section, std::string_view key, std::string_view value) {
    file.values[{section, sys::FoldCp1252(key)}] = std::string(value);
  });
}

std::optional<std::string> ReadFallback(std::string_view section, std::string_view key, std::string_view iniName) {
  auto& fallbacks = TheFallbacks();
  std::lock_guard lock(fallbacks.mutex);
  const auto it = fallbacks.byProfile.find(sys::FoldCp1252(ProfileStem(iniName)));
  if (it == fallbacks.byProfile.end()) return std::nullopt;
  FallbackFile& file = it->second;
  std::error_code error;
  const auto modified = std::filesystem::last_write_time(file.path, error);
  if (!error && modified != file.readAt) {
    ParseIniFile(file);
    file.readAt = modified;
  }
  const auto value = file.values.find({sys::FoldCp1252(section), sys::FoldCp1252(key)});
  if (value == file.values.end()) return std::nullopt;
  return value->second;
}

std::optional<std::string> ReadText(std::string_view section, std::string_view key, std::string_view iniName) {
  std::string value;
  if (UserRegReadStr(ProfileRegKeyPath(section, iniName), key, value)) return value;
  return ReadFallback(section, key, iniName);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ReadIniSection(const std::filesystem::path& file,
                                                                std::string_view section) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const std::string wanted = sys::FoldCp1252(section);
  WalkIniFile(file, [&](const std::string& at, std::string_view key, std::string_view value) {
    if (at == wanted) pairs.emplace_back(key, value);
  });
  return pairs;
}

std::string ProfileRegKeyPath(std::string_view section, std::string_view iniName) {
  return JoinRegPath(ProfileStem(iniName), section);
}

void SetProfileFileFallback(std::string_view iniName, const std::filesystem::path& file) {
  auto& fallbacks = TheFallbacks();
  std::lock_guard lock(fallbacks.mutex);
  const auto stem = sys::FoldCp1252(ProfileStem(iniName));
  if (file.empty()) {
    fallbacks.byProfile.erase(stem);
  } else {
    fallbacks.byProfile[stem] = FallbackFile{file, {}, {}};
  }
}

bool ReadProfileStr(std::string_view section, std::string_view key, std::string_view defaultValue,
                    std::string_view iniName, std::string& value) {
  const auto text = ReadText(section, key, iniName);
  value = std::string(text ? std::string_view(*text).substr(0, kMaxProfileText) : defaultValue);
  return text.has_value();
}

bool WriteProfileStr(std::string_view section, std::string_view key, std::string_view value, std::string_view iniName) {
  if (section.empty() || key.empty()) return false;
  return UserRegWriteStr(ProfileRegKeyPath(section, iniName), key, value.substr(0, kMaxProfileText));
}

std::int32_t ReadProfileInt(std::string_view section, std::string_view key, std::int32_t defaultValue,
                            std::string_view iniName) {
  const auto text = ReadText(section, key, iniName);
  std::int32_t value = defaultValue;
  return text && TextToInt(*text, value) ? value : defaultValue;
}

std::int32_t ReadProfileIntText(std::string_view section, std::string_view key, std::int32_t defaultValue,
                                std::string_view iniName) {
  const auto text = ReadText(section, key, iniName);
  std::int32_t value = defaultValue;
  return text && TextToIntHex(*text, value) ? value : defaultValue;
}

bool WriteProfileIntText(std::string_view section, std::string_view key, std::int32_t value, std::string_view iniName) {
  return WriteProfileStr(section, key, IntToText(value), iniName);
}

std::size_t ReadProfileInts(std::string_view section, std::string_view key, std::span<std::int32_t> values,
                            std::string_view iniName) {
  const auto text = ReadText(section, key, iniName);
  if (!text) return 0;
  std::string_view rest = std::string_view(*text).substr(0, kMaxProfileIntsText);
  std::size_t count = 0;
  while (count < values.size() && !rest.empty()) {
    const auto comma = rest.find(kIntsSeparator);
    std::int32_t value = 0;
    if (!TextToInt(rest.substr(0, comma), value)) break;
    values[count++] = value;
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
  }
  return count;
}

bool WriteProfileInts(std::string_view section, std::string_view key, std::span<const std::int32_t> values,
                      std::string_view iniName) {
  if (section.empty() || key.empty()) return false;
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += kIntsSeparator;
    text += IntToText(values[i]);
  }
  return WriteProfileStr(section, key, text, iniName);
}

std::int32_t ReadVentroInt(std::string_view key, std::int32_t defaultValue) {
  return ReadProfileInt(kVentroSection, key, defaultValue);
}

std::int32_t ReadVentroIntText(std::string_view key, std::int32_t defaultValue) {
  return ReadProfileIntText(kVentroSection, key, defaultValue);
}

bool ReadVentroStr(std::string_view key, std::string_view defaultValue, std::string& value) {
  return ReadProfileStr(kVentroSection, key, defaultValue, kDefaultProfile, value);
}

bool WriteVentroInt(std::string_view key, std::int32_t value) {
  return WriteProfileIntText(kVentroSection, key, value);
}

bool WriteVentroIntText(std::string_view key, std::int32_t value) {
  return WriteProfileIntText(kVentroSection, key, value);
}

bool WriteVentroStr(std::string_view key, std::string_view value) {
  return WriteProfileStr(kVentroSection, key, value);
}

}  // namespace ventrolo
