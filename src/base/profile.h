// Private profiles: the sections and keys of the INI files that older code reads and writes. They are kept in
// the settings, a section of "NAME.INI" under the key "Software\Zovuvov (QOR)\NAME\" + section, each key a
// text value; no INI file is ever written. Only for a profile that start-up binds to a real file with
// SetProfileFileFallback is a key that the settings lack read from that file. Texts are code page 1252.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ventrolo {

/// The program's own profile, used when a call names no file.
inline constexpr std::string_view kDefaultProfile = "ZOZOREV32.INI";
inline constexpr std::string_view kVentroSection = "VENTRO";
/// The longest text that a profile key holds.
inline constexpr std::size_t kMaxProfileText = 1024;
/// The longest text of a list of integers.
inline constexpr std::size_t kMaxProfileIntsText = 255;

/// The key path of a section below the maker's branch: the file name without folder and extension, "\",
/// the section.
std::string ProfileRegKeyPath(std::string_view section, std::string_view iniName = kDefaultProfile);

/// The key and value of every line of the section of an INI file, in file order and with repeated keys
/// repeated; empty for a file that cannot be read. Only files that the installation ships are read so.
std::vector<std::pair<std::string, std::string>> ReadIniSection(const std::filesystem::path& file,
                                                                std::string_view section);

/// Reads absent keys of the profile iniName from file. An empty path removes the binding.
void SetProfileFileFallback(std::string_view iniName, const std::filesystem::path& file);

/// The text of a key (cut to kMaxProfileText), or the default when absent; true when the key was found.
bool ReadProfileStr(std::string_view section, std::string_view key, std::string_view defaultValue,
                    std::string_view iniName, std::string& value);
bool WriteProfileStr(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view iniName = kDefaultProfile);
/// Decimal; the default when the key is absent or not a number.
std::int32_t ReadProfileInt(std::string_view section, std::string_view key, std::int32_t defaultValue,
                            std::string_view iniName = kDefaultProfile);
/// Decimal, or hexadecimal after "$"; the default when the key is absent or not a number.
std::int32_t ReadProfileIntText(std::string_view section, std::string_view key, std::int32_t defaultValue,
                                std::string_view iniName = kDefaultProfile);
/// Writes the integer as decimal text.
bool WriteProfileIntText(std::string_view section, std::string_view key, std::int32_t value,
                         std::string_view iniName = kDefaultProfile);

/// Integers separated by commas; reads at most values.size() of them and stops at the first item that is not a
/// number. Answers how many were read.
std::size_t ReadProfileInts(std::string_view section, std::string_view key, std::span<std::int32_t> values,
                            std::string_view iniName = kDefaultProfile);
/// Nothing when the section or key is empty.
bool WriteProfileInts(std::string_view section, std::string_view key, std::span<const std::int32_t> values,
                      std::string_view iniName = kDefaultProfile);

/// Keys of section "VENTRO" of the program's own profile.
std::int32_t ReadVentroInt(std::string_view key, std::int32_t defaultValue);
std::int32_t ReadVentroIntText(std::string_view key, std::int32_t defaultValue);
bool ReadVentroStr(std::string_view key, std::string_view defaultValue, std::string& value);
bool WriteVentroInt(std::string_view key, std::int32_t value);
bool WriteVentroIntText(std::string_view key, std::int32_t value);
bool WriteVentroStr(std::string_view key, std::string_view value);

}  // namespace ventrolo
