// The raw clocks: a monotonic tick counter for time-outs and intervals, and the local wall clock. Dates and
// their texts are built on these in base.
#pragma once

#include <cstdint>

namespace ventrolo::sys {

/// Milliseconds since an arbitrary start; never goes back.
std::uint64_t TickCountMs();

struct LocalDateTime {
  int year = 0;
  /// 1 to 12.
  int month = 0;
  /// 1 to 31.
  int day = 0;
  /// 0 for Sunday to 6 for Saturday.
  int dayOfWeek = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

/// The current local date and time in the system's time zone.
LocalDateTime LocalNow();
/// Seconds since 1 January 1970, 00:00 UTC.
std::int64_t UnixTimeNow();

}  // namespace ventrolo::sys
