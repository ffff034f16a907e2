// Dates of the database search. A date condition's value may be typed as "dd/mm/yyyy" (any of "/", "."
// and "-" between the parts, a part left out taking today's), as "yyyy-mm-dd", or as a word whose first
// three letters are "tod", "tom" or "yes"; it is kept in the canonical words form "5 January 2003" (day
// without padding, English month name, four-digit year), which is also the form that date values of
// records are compared in. Day numbers count from 1 January 1900; kNoDayNumber means no date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

/// The pattern that search dates are read and written through; "dd Mmmm yyyy" is taken for it.
inline constexpr std::string_view kSearchDatePattern = "dd/mm/yyyy";

/// 1..12 for an English month name (case-sensitive), else 0.
int MonthIndex(std::string_view name);
/// The date read through the pattern in the words form; parts read as 0 take today's.
bool DateToWords(std::string_view pattern, std::string_view text, std::string& result);
/// Day (1..31), month name and year, separated by blanks.
bool ParseWordsDate(std::string_view text, int& day, int& month, int& year);
bool WordsDateToPattern(std::string_view pattern, std::string_view text, std::string& result);
/// Today, tomorrow or yesterday by the first three letters of the text.
bool RelativeDay(std::string_view text, std::uint16_t& dayNumber);
bool RelativeDateText(std::string_view text, std::string_view pattern, std::string& result);
/// Completes a year read through a pattern with fewer than four "y" (49 is 2049, 50 is 1950 for "yy").
bool ExpandYear(std::string_view pattern, int& year);
/// Brings a date typed by the user into the words form; false when the result is no date.
bool NormalizeDateText(std::string& text);
/// The day number of a words-form date; kNoDayNumber for any other text.
std::uint16_t DateValueDayNumber(std::string_view text);

}  // namespace ventrolo
