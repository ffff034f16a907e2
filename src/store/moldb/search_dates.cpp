#include "store/moldb/search_dates.h"

#include <fmt/format.h>

#include <array>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/text_words.h"

namespace ventrolo {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::string_view kWordsPatternSynonym = "dd Mmmm yyyy";
/// The longest text that the relative words are looked for in.
constexpr std::size_t kMaxRelativeText = 255;

std::string WordsDate(int day, int month, int year) {
  return fmt::format("{} {} {:04}", day, kMonths[static_cast<std::size_t>(month - 1)], year);
}

std::string EffectivePattern(std::string_view pattern) {
  return pattern == kWordsPatternSynonym ? std::string(kSearchDatePattern) : std::string(pattern);
}

/// A date written year first, "2003-01-05", as exports of other programs hold them.
bool ReadIsoDate(std::string_view text, int& day, int& month, int& year) {
  const std::string trimmed = TrimStr(text);
  return trimmed.size() == 10 && trimmed[4] == '-' && trimmed[7] == '-' &&
         ParseDatePattern("yyyy-mm-dd", trimmed, day, month, year) && IsValidDate(year, month, day);
}

}  // namespace

int MonthIndex(std::string_view name) {
  int index = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (kMonths[i] == name) index = static_cast<int>(i) + 1;
  }
  return index;
}

bool ExpandYear(std::string_view pattern, int& year) {
  if (pattern.find("yyyy") != std::string_view::npos) return true;
  const int thisYear = LocalNow().Year;
  if (pattern.find("yyy") != std::string_view::npos)
    year += thisYear / 1000 * 1000;
  else if (pattern.find("yy") != std::string_view::npos)
    year += year < 50 ? 2000 : 1900;
  else if (pattern.find('y') != std::string_view::npos)
    year += thisYear / 10 * 10;
  else
    year = thisYear;
  return true;
}

bool DateToWords(std::string_view pattern, std::string_view text, std::string& result) {
  if (pattern.empty() || text.empty()) return false;
  const std::string used = EffectivePattern(pattern);
  int day = 0, month = 0, year = 0;
  if (!ParseDatePattern(used, text, day, month, year)) return false;
  const LocalDateTime today = LocalNow();
  if (day == 0) day = today.Day;
  if (month == 0) month = today.Month;
  if (year == 0) year = today.Year;
  ExpandYear(used, year);
  if (month < 1 || month > 12) return false;
  result = WordsDate(day, month, year);
  return true;
}

bool ParseWordsDate(std::string_view text, int& day, int& month, int& year) {
  std::int32_t number = 0;
  if (!TextToInt(ExtractWord(1, text, " "), number) || number < 1 || number > 31) return false;
  const int monthIndex = MonthIndex(ExtractWord(2, text, " "));
  std::int32_t yearNumber = 0;
  if (monthIndex == 0 || !TextToInt(ExtractWord(3, text, " "), yearNumber)) return false;
  day = number;
  month = monthIndex;
  year = yearNumber;
  return true;
}

bool WordsDateToPattern(std::string_view pattern, std::string_view text, std::string& result) {
  int day = 0, month = 0, year = 0;
  if (!ParseWordsDate(text, day, month, year)) return false;
  result = FormatDatePattern(EffectivePattern(pattern), day, month, year);
  return true;
}

bool RelativeDay(std::string_view text, std::uint16_t& dayNumber) {
  const std::string word = UpStr(TrimStr(text.substr(0, kMaxRelativeText))).substr(0, 3);
  const std::uint16_t today = TodayDayNumber();
  if (word == "TOD")
    dayNumber = today;
  else if (word == "TOM")
    dayNumber = AddToDayNumber(today, 1, 0, 0);
  else if (word == "YES")
    dayNumber = AddToDayNumber(today, -1, 0, 0);
  else
    return false;
  return true;
}

bool RelativeDateText(std::string_view text, std::string_view pattern, std::string& result) {
  std::uint16_t number = kNoDayNumber;
  if (text.empty() || pattern.empty() || !RelativeDay(text, number)) return false;
  result = DayNumberToText(EffectivePattern(pattern), number);
  return true;
}

bool NormalizeDateText(std::string& text) {
  int day = 0, month = 0, year = 0;
  if (ReadIsoDate(text, day, month, year)) text = FormatDatePattern(kSearchDatePattern, day, month, year);
  std::string converted;
  if (RelativeDateText(text, kSearchDatePattern, converted)) text = converted;
  if (DateToWords(kSearchDatePattern, text, converted)) text = converted;
  return WordsDateToPattern(kSearchDatePattern, text, converted);
}

std::uint16_t DateValueDayNumber(std::string_view text) {
  std::string patterned;
  if (!WordsDateToPattern(kSearchDatePattern, text, patterned)) return kNoDayNumber;
  const std::int32_t number = TextToDayNumber(kSearchDatePattern, patterned);
  return number < 0 ? kNoDayNumber : static_cast<std::uint16_t>(number);
}

}  // namespace ventrolo
