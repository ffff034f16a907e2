#include "platform/system/clock.h"

#include <time.h>

namespace ventrolo::sys {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr int kTmYearBase = 1900;

}  // namespace

std::uint64_t TickCountMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec * kMsPerSecond + now.tv_nsec / kNsPerMs);
}

LocalDateTime LocalNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return {local.tm_year + kTmYearBase,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_wday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / kNsPerMs)};
}

std::int64_t UnixTimeNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

}  // namespace ventrolo::sys
