// A local clock that stands still for one test: the time is given as the local date and time and the
// zone's offset from UTC, and the Unix seconds and the day of the week follow from them.
#pragma once

#include "base/dates.h"

namespace ventrolo::test {

/// The local time of the parts at offsetSeconds east of UTC.
LocalDateTime LocalTimeAt(int year, int month, int day, int hour, int minute, int second, int offsetSeconds);

/// Installs the time as the clock, and puts the old clock back when it goes.
class FixedLocalClock {
 public:
  explicit FixedLocalClock(const LocalDateTime& now);
  ~FixedLocalClock();
  FixedLocalClock(const FixedLocalClock&) = delete;
  FixedLocalClock& operator=(const FixedLocalClock&) = delete;

 private:
  LocalClock previous_;
};

}  // namespace ventrolo::test
