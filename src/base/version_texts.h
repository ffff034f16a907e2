// The texts that the about box, the splash window, the bug report and the mail body show of a program file:
// product name, version number texts, build dates and a description line built from a template. They come
// from the file's version record and its modification time. The program's own version record is a readable
// resource ("VERSION" 1); other files carry none here, so their texts fall back as a file without a version
// resource does.
//
// The version resource holds one field a line, "KEY VALUE": FileVersion and ProductVersion as four numbers
// joined by "." (major, minor, release, build), ProductName, LegalCopyright, and PreRelease 0 or 1.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/resources.h"

namespace ventrolo {

namespace res {
inline constexpr ResId kFallbackProductName{65123};
inline constexpr ResId kVersionDescription{65124};
inline constexpr ResId kReleaseMark{65125};
inline constexpr ResId kPreReleaseMark{65126};
}  // namespace res

/// A version record: the file and product versions as two 32-bit halves each (major in the high word of
/// the most significant half, then minor, release, build), the pre-release flag and two standard texts.
struct TQORFileVersion {
  std::uint32_t FileMS = 0;
  std::uint32_t FileLS = 0;
  std::uint32_t ProductMS = 0;
  std::uint32_t ProductLS = 0;
  bool PreRelease = false;
  std::string ProductName;
  std::string LegalCopyright;
};

/// The readable version resource; nullopt when a field is malformed or a version is missing.
std::optional<TQORFileVersion> ParseVersionResource(std::string_view text);
/// The file's version record: the program's own for its module file, none for any other file.
std::optional<TQORFileVersion> ReadFileVersion(const std::filesystem::path& file);

/// 0 file major, 1 file minor, 2 file release, 3 file build, 4..7 the same of the product.
using TVersionWords = std::array<std::uint16_t, 8>;
/// 0 file major + minor / 100, 1 file release + build / 100, 2 and 3 the same of the product.
using TVersionNumbers = std::array<float, 4>;

TVersionWords VersionWordsOf(const TQORFileVersion& version);
TVersionNumbers VersionNumbersOf(const TVersionWords& words);
/// Major + minor / 100 with two decimals ("5.01"); with the prefix put into "(v.%v)".
std::string VersionTextOf(const TVersionWords& words, bool withPrefix);
/// Major "." minor with two digits, then "." build when the build is not 0 and differs from the minor.
std::string VersionTextLongOf(const TVersionWords& words, bool withPrefix);
/// The description template with its placeholders replaced (see GetVersionDescription).
std::string VersionDescriptionOf(const TVersionWords& words, bool preRelease, std::string_view dateShort);
/// "dd Mmm yyyy"; "?" when the month is not 1..12.
std::string DateShortText(const FileDateTime& date);

std::string GetFileProductName(const std::filesystem::path& file);
std::string GetModuleProductName();
/// Empty when the file has no version record.
std::string GetFileVersionText(const std::filesystem::path& file, bool withPrefix);
std::string GetModuleVersionText(bool withPrefix);
std::string GetFileVersionTextLong(const std::filesystem::path& file, bool withPrefix);
/// The modification date through "dd/Mmm/yyyy", with " hh:mm:ss" when asked; "?" when it cannot be read.
std::string GetFileDateText(const std::filesystem::path& file, bool withTime);
/// The modification time in local time; nullopt when the file cannot be opened or has no time stamp.
std::optional<FileDateTime> GetFileDate(const std::filesystem::path& file);
/// "dd Mmm yyyy"; empty for an empty name or an unreadable time stamp.
std::string GetFileDateShort(const std::filesystem::path& file);
std::string GetModuleDateShort();

struct TVersionWordsResult {
  TVersionWords Words{};
  bool PreRelease = false;
  std::string Legal;
};
std::optional<TVersionWordsResult> GetFileVersionWords(const std::filesystem::path& file);
std::optional<TVersionNumbers> GetFileVersionNumbers(const std::filesystem::path& file);
/// Read once per process and answered from then on from the cache, also after a failed first reading.
std::optional<TVersionNumbers> GetModuleVersionNumbers();

/// The description line: string 65124 with "%fh", "%fl", "%ph", "%pl", "%d", "%b" and "%r" replaced; the
/// short date alone without a version record; empty for an empty name.
std::string GetVersionDescription(const std::filesystem::path& file, std::string* legal = nullptr);
std::string GetModuleVersionDescription(std::string* legal = nullptr);

/// The frame's own version; nothing in the program asks it.
double GetFrameVersion();

/// For tests: reads the module's version numbers again at the next call.
void ResetModuleVersionCache();

}  // namespace ventrolo
