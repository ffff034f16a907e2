#include "support/fixed_clock.h"

namespace ventrolo::test {

namespace {

LocalDateTime fixedNow;

LocalDateTime FixedNow() { return fixedNow; }

}  // namespace

LocalDateTime LocalTimeAt(int year, int month, int day, int hour, int minute, int second, int offsetSeconds) {
  const std::int64_t local = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return LocalDateTimeAt(local - offsetSeconds, offsetSeconds);
}

FixedLocalClock::FixedLocalClock(const LocalDateTime& now) : previous_(SetLocalClock(FixedNow)) { fixedNow = now; }

FixedLocalClock::~FixedLocalClock() { SetLocalClock(previous_); }

}  // namespace ventrolo::test
