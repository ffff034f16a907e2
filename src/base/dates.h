// Dates and times of day: the local clock, day numbers, and texts through date and time patterns.
//
// A day number counts days from 1 January 1900 (day 0) in 16 bits; 65535 means "no date", so the last day
// that has a number is 5 June 2079. Patterns are runs of letters with any other character taken literally:
// in a date pattern "d" and "dd" are the day, "m" and "mm" the month as a number, "mmm" and "mmmm" its English
// name, short or long, written in the case of the run ("Mmm" gives "Jan", "MMM" "JAN"), and "y" to "yyyy" the
// last one to four digits of the year. In a time pattern "h", "m" and "s" runs are hours, minutes and seconds.
// Reading a date, a "/" of the pattern also accepts "." and "-", a blank any run of blanks, a month run a name
// as well as a number. Nothing here depends on the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

/// The local date and time of day. The day of the week counts from Sunday (0).
struct LocalDateTime {
  int Year = 1900;
  int Month = 1;
  int Day = 1;
  int DayOfWeek = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Hundredths = 0;
  /// Seconds since 1 January 1970, UTC.
  std::int64_t UnixSeconds = 0;
};

/// Where the local time comes from; tests install a fixed clock.
using LocalClock = LocalDateTime (*)();

/// The system's clock in the local time zone.
LocalDateTime SystemLocalNow();

/// Installs a clock (nullptr: the system's) and answers the one it replaces.
LocalClock SetLocalClock(LocalClock clock);

/// The current local date and time through the installed clock.
LocalDateTime LocalNow();

void DosGetDate(int& year, int& month, int& day, int& dayOfWeek);
void DosGetTime(int& hour, int& minute, int& second, int& hundredths);
std::int64_t UnixTimeNow();
/// Seconds since local midnight.
std::int32_t CurrentTimeSeconds();

/// Seconds of a day split and joined; joining takes the hour modulo 24 and the result modulo 86400.
void SecondsToHMS(std::int32_t seconds, int& hour, int& minute, int& second);
std::int32_t HMSToSeconds(int hour, int minute, int second);

/// A time of day through a time pattern ("hh:mm:ss").
std::string SecondsToText(std::int32_t seconds, std::string_view pattern);

inline constexpr std::uint16_t kNoDayNumber = 65535;

/// The day number of a date; `kNoDayNumber` for a date that does not exist or has no number.
std::uint16_t DayNumber(int day, int month, int year);

/// The date of a day number; False, the parts untouched, for `kNoDayNumber`.
bool DecodeDayNumber(std::uint16_t number, int& day, int& month, int& year);

/// Adds years and months (a day beyond the end of the month becomes its last day), then days.
/// `kNoDayNumber` stays so, as does a result without a number.
std::uint16_t AddToDayNumber(std::uint16_t number, int days, int months, int years);

std::uint16_t TodayDayNumber();

/// The date through a date pattern.
std::string FormatDatePattern(std::string_view pattern, int day, int month, int year);

struct TimeOfDay {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};
/// The date and time through a pattern of date letters and h, n (or m after h) and s for the time.
std::string FormatDateTimePattern(std::string_view pattern, int day, int month, int year, const TimeOfDay& time);

/// Reads a date through a pattern. A text that ends early leaves the parts not reached at 0; False when
/// nothing could be read, a literal does not match, a month name is unknown, the day lies outside 1..31 or
/// the month outside 1..12.
bool ParseDatePattern(std::string_view pattern, std::string_view text, int& day, int& month, int& year);

/// The day number of a text read through a pattern; -1 when it cannot be read or is no real date.
std::int32_t TextToDayNumber(std::string_view pattern, std::string_view text);

/// The date of a day number through a pattern; empty for `kNoDayNumber`.
std::string DayNumberToText(std::string_view pattern, std::uint16_t number);

/// Today's date through a pattern.
std::string TodayText(std::string_view pattern);

/// Whole days between the day zero of date-time numbers (30 December 1899) and 1 January 1970. A date-time
/// number counts days from that day zero, with the time of day as the fraction.
inline constexpr double kDateTimeUnixEpochDays = 25569.0;

/// Days since 1 January 1970 of a date of the proleptic Gregorian calendar (before it: negative), and back.
/// Months and days outside their ranges are not checked: `IsValidDate` does that.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
bool IsValidDate(int year, int month, int day);

/// Local time minus UTC, in seconds, of a local date and time (its fields against its Unix seconds).
std::int32_t LocalUtcOffsetSeconds(const LocalDateTime& time);

/// A date and time as eight 16-bit fields, stored in this order. All fields zero is the empty time, "not
/// set". Two times are equal to the second: the day of the week and the milliseconds are left out.
struct SystemTime {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;
  std::uint16_t DayOfWeek = 0;
  std::uint16_t Day = 0;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint16_t Milliseconds = 0;

  bool IsEmpty() const;
  friend bool operator==(const SystemTime& a, const SystemTime& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute &&
           a.Second == b.Second;
  }
};

/// The time of a count of seconds since 1 January 1970 (the day of the week filled in, milliseconds 0), and
/// back (milliseconds left out). Years outside 1..9999 give the empty time.
SystemTime SystemTimeFromUnixSeconds(std::int64_t seconds);
std::int64_t SystemTimeToUnixSeconds(const SystemTime& time);
/// The time as a date-time number; 0 for the empty time.
double SystemTimeToDateTime(const SystemTime& time);
/// The local date and time of a count of seconds since 1970 seen at a fixed offset from UTC.
LocalDateTime LocalDateTimeAt(std::int64_t unixSeconds, std::int32_t offsetSeconds);

/// The parts of a 32-bit file time stamp (date in the high word, time in the low word, two-second steps).
struct FileDateTime {
  std::uint16_t Year = 1980;
  std::uint16_t Month = 1;
  std::uint16_t Day = 1;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  friend bool operator==(const FileDateTime&, const FileDateTime&) = default;
};

FileDateTime GetFileDateTimeRec(std::uint32_t stamp);
/// The stamp of a date and time from 1980 to 2107; seconds are kept in two-second steps.
std::uint32_t PackFileDateTime(const FileDateTime& time);

}  // namespace ventrolo
