// The monotonic tick counter, for time-outs and intervals. (The wall clock and dates are in base/dates.h.)
#pragma once

#include <cstdint>

namespace ventrolo::sys {

/// Milliseconds since an arbitrary start; never goes back.
std::uint64_t TickCountMs();

}  // namespace ventrolo::sys
