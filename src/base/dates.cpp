#include "base/dates.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>

#include "base/strings.h"

namespace ventrolo {

namespace {

LocalClock installedClock = nullptr;

constexpr int kSecondsPerDay = 86400;
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::size_t kShortMonthName = 3;

constexpr std::chrono::sys_days kDayZero = std::chrono::year{1900} / 1 / 1;

/// A run of one pattern letter: its position, the letter and how long it is.
struct PatternRun {
  std::size_t start = 0;
  std::size_t length = 0;
  char letter = 0;
};

PatternRun RunAt(std::string_view pattern, std::size_t at) {
  const char letter = LowerChar(pattern[at]);
  std::size_t end = at;
  while (end < pattern.size() && LowerChar(pattern[end]) == letter) ++end;
  return {at, end - at, letter};
}

std::string Digits(int value, std::size_t runLength) {
  return runLength >= 2 ? fmt::format("{:02}", value) : fmt::format("{}", value);
}

/// The last one to four digits of a year, as the run asks.
std::string YearDigits(int year, std::size_t runLength) {
  switch (runLength) {
    case 1:
      return fmt::format("{}", year % 10);
    case 2:
      return fmt::format("{:02}", year % 100);
    case 3:
      return fmt::format("{:03}", year % 1000);
    default:
      return fmt::format("{:04}", year);
  }
}

/// A month name in the case of its run: "Mmm", "MMM" or "mmm".
std::string MonthName(int month, std::string_view run) {
  if (month < 1 || month > 12) return "?";
  std::string name(kMonthNames[month - 1]);
  if (run.size() < 4) name.resize(kShortMonthName);
  const bool allUpper = run.find('m') == std::string_view::npos;
  if (allUpper) return UpStr(name);
  if (run.front() == 'm') return LowStr(name);
  return name;
}

/// 1..12 for a month name, full or its first three letters, without regard to case; 0 otherwise.
int MonthOfName(std::string_view word) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (SameText(word, kMonthNames[i]) || SameText(word, kMonthNames[i].substr(0, kShortMonthName)))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

/// Reads up to `maxDigits` digits at the position; False when there is none.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t maxDigits, int& value) {
  const std::size_t start = at;
  int parsed = 0;
  while (at < text.size() && at - start < maxDigits && IsDecDigit(text[at])) parsed = parsed * 10 + (text[at++] - '0');
  if (at == start) return false;
  value = parsed;
  return true;
}

bool IsDateSeparator(char c) { return c == '/' || c == '.' || c == '-'; }

LocalDateTime FromUnixTime(std::int64_t unixSeconds, int hundredths) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour,
          local.tm_min,         local.tm_sec,     hundredths,    unixSeconds};
}

}  // namespace

LocalDateTime SystemLocalNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto seconds = floor<std::chrono::seconds>(now);
  const auto hundredths = duration_cast<milliseconds>(now - seconds).count() / 10;
  return FromUnixTime(seconds.time_since_epoch().count(), static_cast<int>(hundredths));
}

LocalClock SetLocalClock(LocalClock clock) {
  const LocalClock previous = installedClock;
  installedClock = clock;
  return previous;
}

LocalDateTime LocalNow() { return installedClock ? installedClock() : SystemLocalNow(); }

void DosGetDate(int& year, int& month, int& day, int& dayOfWeek) {
  const LocalDateTime now = LocalNow();
  year = now.Year;
  month = now.Month;
  day = now.Day;
  dayOfWeek = now.DayOfWeek;
}

void DosGetTime(int& hour, int& minute, int& second, int& hundredths) {
  const LocalDateTime now = LocalNow();
  hour = now.Hour;
  minute = now.Minute;
  second = now.Second;
  hundredths = now.Hundredths;
}

std::int64_t UnixTimeNow() { return LocalNow().UnixSeconds; }

std::int32_t CurrentTimeSeconds() {
  const LocalDateTime now = LocalNow();
  return HMSToSeconds(now.Hour, now.Minute, now.Second);
}

void SecondsToHMS(std::int32_t seconds, int& hour, int& minute, int& second) {
  seconds %= kSecondsPerDay;
  if (seconds < 0) seconds += kSecondsPerDay;
  hour = seconds / 3600;
  minute = seconds / 60 % 60;
  second = seconds % 60;
}

std::int32_t HMSToSeconds(int hour, int minute, int second) {
  const std::int64_t total =
      static_cast<std::int64_t>(hour % 24) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  const std::int64_t wrapped = total % kSecondsPerDay;
  return static_cast<std::int32_t>(wrapped < 0 ? wrapped + kSecondsPerDay : wrapped);
}

std::string SecondsToText(std::int32_t seconds, std::string_view pattern) {
  int hour = 0, minute = 0, second = 0;
  SecondsToHMS(seconds, hour, minute, second);
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    const PatternRun run = RunAt(pattern, at);
    switch (run.letter) {
      case 'h':
        text += Digits(hour, run.length);
        break;
      case 'm':
      case 'n':
        text += Digits(minute, run.length);
        break;
      case 's':
        text += Digits(second, run.length);
        break;
      default:
        text.append(pattern.substr(at, run.length));
        break;
    }
    at += run.length;
  }
  return text;
}

std::uint16_t DayNumber(int day, int month, int year) {
  using namespace std::chrono;
  if (day < 1 || day > 31 || month < 1 || month > 12) return kNoDayNumber;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return kNoDayNumber;
  const auto number = (sys_days{date} - kDayZero).count();
  return number < 0 || number >= kNoDayNumber ? kNoDayNumber : static_cast<std::uint16_t>(number);
}

bool DecodeDayNumber(std::uint16_t number, int& day, int& month, int& year) {
  if (number == kNoDayNumber) return false;
  const std::chrono::year_month_day date{kDayZero + std::chrono::days{number}};
  day = static_cast<int>(static_cast<unsigned>(date.day()));
  month = static_cast<int>(static_cast<unsigned>(date.month()));
  year = static_cast<int>(date.year());
  return true;
}

std::uint16_t AddToDayNumber(std::uint16_t number, int days, int months, int years) {
  using namespace std::chrono;
  int day = 0, month = 0, year = 0;
  if (!DecodeDayNumber(number, day, month, year)) return kNoDayNumber;
  const int monthIndex = year * 12 + (month - 1) + years * 12 + months;
  if (monthIndex < 0) return kNoDayNumber;
  const int newYear = monthIndex / 12;
  const int newMonth = monthIndex % 12 + 1;
  const year_month_day_last last{std::chrono::year{newYear},
                                 month_day_last{std::chrono::month{static_cast<unsigned>(newMonth)}}};
  const int lastDay = static_cast<int>(static_cast<unsigned>(last.day()));
  const std::uint16_t moved = DayNumber(std::min(day, lastDay), newMonth, newYear);
  if (moved == kNoDayNumber) return kNoDayNumber;
  const std::int64_t result = static_cast<std::int64_t>(moved) + days;
  return result < 0 || result >= kNoDayNumber ? kNoDayNumber : static_cast<std::uint16_t>(result);
}

std::uint16_t TodayDayNumber() {
  const LocalDateTime now = LocalNow();
  return DayNumber(now.Day, now.Month, now.Year);
}

namespace {

/// Day, month and year letters (and, given a time, hour, minute and second letters) replaced by their values;
/// other characters stay as they are. After an hour run an "m" run is the minutes, as "n" always is.
std::string FormatPattern(std::string_view pattern, int day, int month, int year, const TimeOfDay* time) {
  std::string text;
  char lastLetter = 0;
  for (std::size_t at = 0; at < pattern.size();) {
    const PatternRun run = RunAt(pattern, at);
    const std::string_view letters = pattern.substr(at, run.length);
    const bool minuteM = run.letter == 'm' && time && lastLetter == 'h';
    if (time && (run.letter == 'h' || run.letter == 'n' || run.letter == 's' || minuteM)) {
      const int value = run.letter == 'h' ? time->Hour : run.letter == 's' ? time->Second : time->Minute;
      text += Digits(value, run.length);
    } else if (run.letter == 'd') {
      text += Digits(day, run.length);
    } else if (run.letter == 'm') {
      text += run.length >= kShortMonthName ? MonthName(month, letters) : Digits(month, run.length);
    } else if (run.letter == 'y') {
      text += YearDigits(year, run.length);
    } else {
      text.append(letters);
    }
    if (std::isalpha(static_cast<unsigned char>(run.letter))) lastLetter = run.letter;
    at += run.length;
  }
  return text;
}

}  // namespace

std::string FormatDatePattern(std::string_view pattern, int day, int month, int year) {
  return FormatPattern(pattern, day, month, year, nullptr);
}

std::string FormatDateTimePattern(std::string_view pattern, int day, int month, int year, const TimeOfDay& time) {
  return FormatPattern(pattern, day, month, year, &time);
}

bool ParseDatePattern(std::string_view pattern, std::string_view text, int& day, int& month, int& year) {
  int readDay = 0, readMonth = 0, readYear = 0;
  bool readSomething = false;
  std::size_t position = 0;
  for (std::size_t at = 0; at < pattern.size() && position < text.size();) {
    const PatternRun run = RunAt(pattern, at);
    at += run.length;
    if (run.letter == 'd' || run.letter == 'm' || run.letter == 'y') {
      while (position < text.size() && text[position] == ' ') ++position;
      bool ok = false;
      if (run.letter == 'm' && position < text.size() && IsLetter(text[position])) {
        const std::size_t start = position;
        while (position < text.size() && IsLetter(text[position])) ++position;
        readMonth = MonthOfName(text.substr(start, position - start));
        ok = readMonth != 0;
      } else if (run.letter == 'y') {
        ok = ReadNumber(text, position, std::max<std::size_t>(run.length, 4), readYear);
      } else {
        ok = ReadNumber(text, position, 2, run.letter == 'd' ? readDay : readMonth);
      }
      if (!ok) return false;
      readSomething = true;
      continue;
    }
    for (std::size_t i = run.start; i < run.start + run.length && position < text.size(); ++i) {
      const char literal = pattern[i];
      if (literal == ' ') {
        if (text[position] != ' ') return false;
        while (position < text.size() && text[position] == ' ') ++position;
      } else if (literal == '/' ? IsDateSeparator(text[position]) : text[position] == literal) {
        ++position;
      } else {
        return false;
      }
    }
  }
  if (!readSomething || readDay > 31 || readMonth > 12) return false;
  if (position < text.size() && !IsBlankStr(text.substr(position))) return false;
  day = readDay;
  month = readMonth;
  year = readYear;
  return true;
}

std::int32_t TextToDayNumber(std::string_view pattern, std::string_view text) {
  int day = 0, month = 0, year = 0;
  if (!ParseDatePattern(pattern, text, day, month, year)) return -1;
  const std::uint16_t number = DayNumber(day, month, year);
  return number == kNoDayNumber ? -1 : number;
}

std::string DayNumberToText(std::string_view pattern, std::uint16_t number) {
  int day = 0, month = 0, year = 0;
  if (!DecodeDayNumber(number, day, month, year)) return {};
  return FormatDatePattern(pattern, day, month, year);
}

std::string TodayText(std::string_view pattern) {
  const LocalDateTime now = LocalNow();
  return FormatDatePattern(pattern, now.Day, now.Month, now.Year);
}

namespace {

constexpr int kStampYearBase = 1980;

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

std::int32_t LocalUtcOffsetSeconds(const LocalDateTime& time) {
  const std::int64_t local = DaysFromCivil(time.Year, time.Month, time.Day) * kSecondsPerDay + time.Hour * 3600 +
                             time.Minute * 60 + time.Second;
  return static_cast<std::int32_t>(local - time.UnixSeconds);
}

bool SystemTime::IsEmpty() const {
  return Year == 0 && Month == 0 && DayOfWeek == 0 && Day == 0 && Hour == 0 && Minute == 0 && Second == 0 &&
         Milliseconds == 0;
}

SystemTime SystemTimeFromUnixSeconds(std::int64_t seconds) {
  const std::int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  if (year < 1 || year > 9999) return {};
  SystemTime time;
  time.Year = static_cast<std::uint16_t>(year);
  time.Month = static_cast<std::uint16_t>(month);
  time.Day = static_cast<std::uint16_t>(day);
  // 1 January 1970 was a Thursday.
  time.DayOfWeek = static_cast<std::uint16_t>(((days + 4) % 7 + 7) % 7);
  time.Hour = static_cast<std::uint16_t>(secondOfDay / 3600);
  time.Minute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
  time.Second = static_cast<std::uint16_t>(secondOfDay % 60);
  return time;
}

std::int64_t SystemTimeToUnixSeconds(const SystemTime& time) {
  return DaysFromCivil(time.Year, time.Month, time.Day) * kSecondsPerDay + time.Hour * 3600 + time.Minute * 60 +
         time.Second;
}

double SystemTimeToDateTime(const SystemTime& time) {
  if (time.IsEmpty()) return 0;
  return static_cast<double>(SystemTimeToUnixSeconds(time)) / kSecondsPerDay + kDateTimeUnixEpochDays +
         time.Milliseconds / (1000.0 * kSecondsPerDay);
}

LocalDateTime LocalDateTimeAt(std::int64_t unixSeconds, std::int32_t offsetSeconds) {
  const SystemTime local = SystemTimeFromUnixSeconds(unixSeconds + offsetSeconds);
  return {local.Year, local.Month, local.Day, local.DayOfWeek, local.Hour, local.Minute, local.Second, 0, unixSeconds};
}

FileDateTime GetFileDateTimeRec(std::uint32_t stamp) {
  const std::uint32_t date = stamp >> 16, time = stamp & 0xFFFF;
  return {static_cast<std::uint16_t>((date >> 9) + kStampYearBase),
          static_cast<std::uint16_t>((date >> 5) & 0x0F),
          static_cast<std::uint16_t>(date & 0x1F),
          static_cast<std::uint16_t>(time >> 11),
          static_cast<std::uint16_t>((time >> 5) & 0x3F),
          static_cast<std::uint16_t>((time & 0x1F) * 2)};
}

std::uint32_t PackFileDateTime(const FileDateTime& time) {
  const std::uint32_t years = static_cast<std::uint32_t>(std::clamp<int>(time.Year - kStampYearBase, 0, 127));
  const std::uint32_t date = years << 9 | (time.Month & 0x0Fu) << 5 | (time.Day & 0x1Fu);
  const std::uint32_t clock = (time.Hour & 0x1Fu) << 11 | (time.Minute & 0x3Fu) << 5 | ((time.Second / 2) & 0x1Fu);
  return date << 16 | clock;
}

}  // namespace ventrolo
