#include "system/clock.h"

#include <time.h>

namespace ventrolo::sys {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kNsPerMs = 1'000'000;

}  // namespace

std::uint64_t TickCountMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec * kMsPerSecond + now.tv_nsec / kNsPerMs);
}

}  // namespace ventrolo::sys
