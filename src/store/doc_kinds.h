// Small services of the document store: the kinds of document by their 16-bit codes (one bit each) and
// names, the help file of each kind with the swap of the program's help file, and date texts: a system
// time through a pattern, with the short date pattern of the program forced to four-digit years.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/dates.h"

namespace ventrolo {

/// The code that a name of no kind reads as.
inline constexpr std::uint16_t kUnknownDocKind = 4096;

/// "?" for a code without a name.
std::string DocKindName(std::uint16_t code);
/// Case ignored; "HPLC" reads as the chromatograms' code, and "LM PROJECT" is only ever shown.
std::uint16_t DocKindCode(std::string_view name);

/// The help file of the kind; a kind without one leaves the file as it was.
void DocKindHelpFile(std::uint16_t code, std::filesystem::path& helpFile);
/// The program's help file becomes the new one; the old one is handed back (empty when there was none).
void SwapHelpFile(const std::filesystem::path& newFile, std::filesystem::path& oldFile);

/// Every run of one to three year letters outside quotes grows to four; an empty pattern becomes
/// "mm/dd/yyyy".
void ForceFourDigitYears(std::string& format);
/// The program's short date pattern, with four-digit years.
const std::string& ShortDateFormat();
/// The date and time through a pattern (d, m and y letters for the date, h, n and s for the time); empty for a
/// date or time that does not exist.
std::string FormatSystemTime(const SystemTime& time, std::string_view format);
/// The short date, and with the time its hours, minutes and seconds behind a blank.
std::string FormatSystemTimeDefault(const SystemTime& time, bool withTime);

}  // namespace ventrolo
