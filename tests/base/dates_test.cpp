#include "base/dates.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

LocalDateTime FixedNow() {
  LocalDateTime now;
  now.Year = 2024;
  now.Month = 2;
  now.Day = 29;
  now.DayOfWeek = 4;
  now.Hour = 13;
  now.Minute = 5;
  now.Second = 9;
  now.Hundredths = 42;
  now.UnixSeconds = 1709211909;
  return now;
}

/// Puts the fixed clock in place for one test.
class FixedClock {
 public:
  FixedClock() : previous_(SetLocalClock(FixedNow)) {}
  ~FixedClock() { SetLocalClock(previous_); }

 private:
  LocalClock previous_;
};

TEST(Dates, TheClockCanBeFixed) {
  const FixedClock clock;
  int year = 0, month = 0, day = 0, dayOfWeek = 0;
  DosGetDate(year, month, day, dayOfWeek);
  EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
  EXPECT_EQ(dayOfWeek, 4);
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  DosGetTime(hour, minute, second, hundredths);
  EXPECT_EQ(hundredths, 42);
  EXPECT_EQ(CurrentTimeSeconds(), 13 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(UnixTimeNow(), 1709211909);
  EXPECT_EQ(TodayText("dd/mm/yyyy"), "29/02/2024");
  EXPECT_EQ(DayNumberToText("yyyy-mm-dd", TodayDayNumber()), "2024-02-29");
}

TEST(Dates, TheSystemClockGivesAPlausibleDate) {
  const LocalDateTime now = SystemLocalNow();
  EXPECT_GE(now.Year, 2024);
  EXPECT_GE(now.Month, 1);
  EXPECT_LE(now.Month, 12);
  EXPECT_GT(now.UnixSeconds, 1700000000);
}

TEST(Dates, SecondsOfTheDay) {
  EXPECT_EQ(HMSToSeconds(25, 0, 1), 3601);
  EXPECT_EQ(HMSToSeconds(23, 59, 60), 0);
  int hour = 0, minute = 0, second = 0;
  SecondsToHMS(3 * 3600 + 4 * 60 + 5, hour, minute, second);
  EXPECT_EQ(hour * 10000 + minute * 100 + second, 30405);
  EXPECT_EQ(SecondsToText(3 * 3600 + 4 * 60 + 5, "hh:mm:ss"), "03:04:05");
  EXPECT_EQ(SecondsToText(3 * 3600 + 4 * 60 + 5, "h.m"), "3.4");
}

TEST(Dates, DayNumbersCountFrom1900) {
  EXPECT_EQ(DayNumber(1, 1, 1900), 0);
  EXPECT_EQ(DayNumber(2, 1, 1900), 1);
  EXPECT_EQ(DayNumber(1, 3, 1900), 59);  // 1900 is no leap year
  EXPECT_EQ(DayNumber(5, 6, 2079), 65534);
  EXPECT_EQ(DayNumber(6, 6, 2079), kNoDayNumber);
  EXPECT_EQ(DayNumber(31, 12, 1899), kNoDayNumber);
  EXPECT_EQ(DayNumber(30, 2, 2024), kNoDayNumber);
  int day = 0, month = 0, year = 0;
  ASSERT_TRUE(DecodeDayNumber(DayNumber(29, 2, 2024), day, month, year));
  EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
  EXPECT_FALSE(DecodeDayNumber(kNoDayNumber, day, month, year));
  EXPECT_EQ(AddToDayNumber(DayNumber(31, 1, 2023), 0, 1, 0), DayNumber(28, 2, 2023));
  EXPECT_EQ(AddToDayNumber(DayNumber(29, 2, 2024), 1, 0, 1), DayNumber(1, 3, 2025));
  EXPECT_EQ(AddToDayNumber(DayNumber(15, 3, 2000), 0, -3, 0), DayNumber(15, 12, 1999));
  EXPECT_EQ(AddToDayNumber(0, -1, 0, 0), kNoDayNumber);
}

TEST(Dates, PatternsWriteAndReadDates) {
  EXPECT_EQ(FormatDatePattern("dd/Mmm/yyyy", 5, 1, 2003), "05/Jan/2003");
  EXPECT_EQ(FormatDatePattern("d Mmmm yy", 5, 11, 2003), "5 November 03");
  EXPECT_EQ(FormatDatePattern("MMM-y", 5, 9, 2003), "SEP-3");
  EXPECT_EQ(DayNumberToText("dd/mm/yyyy", kNoDayNumber), "");

  struct Case {
    const char* pattern;
    const char* text;
    bool ok;
    int day, month, year;
  };
  const Case cases[] = {
      {"dd/mm/yyyy", "05/01/2003", true, 5, 1, 2003},
      {"dd/mm/yyyy", "5.1.2003", true, 5, 1, 2003},
      {"dd/mm/yyyy", "05/01", true, 5, 1, 0},
      {"dd Mmm yyyy", "5  jan 2003", true, 5, 1, 2003},
      {"dd/mm/yyyy", "5/January/2003", true, 5, 1, 2003},
      {"dd/mm/yy", "01/02/49", true, 1, 2, 49},
      {"dd/mm/yyyy", "32/01/2003", false, 0, 0, 0},
      {"dd/mm/yyyy", "01/13/2003", false, 0, 0, 0},
      {"dd/mm/yyyy", "5 january 2003", false, 0, 0, 0},
      {"dd/mm/yyyy", "", false, 0, 0, 0},
      {"dd/mm/yyyy", "01/Foo/2003", false, 0, 0, 0},
      {"dd/mm/yyyy", "01/02/2003x", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int day = -1, month = -1, year = -1;
    EXPECT_EQ(ParseDatePattern(c.pattern, c.text, day, month, year), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(day * 1000000 + month * 10000 + year, c.day * 1000000 + c.month * 10000 + c.year) << c.text;
    }
  }
  EXPECT_EQ(TextToDayNumber("dd/mm/yyyy", "02/01/1900"), 1);
  EXPECT_EQ(TextToDayNumber("dd/mm/yyyy", "31/02/2003"), -1);
  EXPECT_EQ(TextToDayNumber("dd/mm/yyyy", "junk"), -1);
}

TEST(Dates, FileStampsPackAndUnpack) {
  const FileDateTime time{2023, 11, 30, 23, 59, 58};
  const std::uint32_t stamp = PackFileDateTime(time);
  EXPECT_EQ(GetFileDateTimeRec(stamp), time);
  EXPECT_EQ(stamp >> 16, (43u << 9) | (11u << 5) | 30u);
}

TEST(Dates, SystemTimesCountSecondsFrom1970) {
  struct Case {
    std::int64_t seconds;
    SystemTime time;
  };
  // Thursday 1 January 1970, the leap day of 2000 (a Tuesday), the last second of 1969 and of 9999.
  const Case cases[] = {{0, {1970, 1, 4, 1, 0, 0, 0, 0}},
                        {951782400 + 3661, {2000, 2, 2, 29, 1, 1, 1, 0}},
                        {-1, {1969, 12, 3, 31, 23, 59, 59, 0}},
                        {253402300799, {9999, 12, 5, 31, 23, 59, 59, 0}}};
  for (const Case& c : cases) {
    const SystemTime time = SystemTimeFromUnixSeconds(c.seconds);
    EXPECT_EQ(time, c.time) << c.seconds;
    EXPECT_EQ(time.DayOfWeek, c.time.DayOfWeek) << c.seconds;
    EXPECT_EQ(SystemTimeToUnixSeconds(time), c.seconds);
  }
  EXPECT_TRUE(SystemTimeFromUnixSeconds(253402300800).IsEmpty());
  EXPECT_EQ(SystemTimeToDateTime({}), 0);
  EXPECT_DOUBLE_EQ(SystemTimeToDateTime({1970, 1, 4, 2, 12, 0, 0, 0}), kDateTimeUnixEpochDays + 1.5);
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
}

TEST(Dates, TheLocalOffsetComesFromTheClock) {
  EXPECT_EQ(LocalUtcOffsetSeconds(FixedNow()), 0);
  LocalDateTime east = FixedNow();
  east.Hour += 2;
  EXPECT_EQ(LocalUtcOffsetSeconds(east), 7200);
  const LocalDateTime seen = LocalDateTimeAt(east.UnixSeconds, 7200);
  EXPECT_EQ(seen.Hour, 15);
  EXPECT_EQ(seen.DayOfWeek, 4);
}

}  // namespace
}  // namespace ventrolo
