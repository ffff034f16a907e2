// Fields that many stored kinds share. Counts are signed 16-bit fields: a count that does not fit fails the
// stream instead of being cut, and a count read back is checked against what the stream still holds. Link
// identifiers are their 16 bytes as held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "system/guid.h"

namespace ventrolo {

class TBaseStream;

inline constexpr std::int32_t kMaxSmallCount = std::numeric_limits<std::int16_t>::max();

/// Writes the count, or reports kStreamBadData and writes nothing when it exceeds kMaxSmallCount.
bool WriteSmallCount(TBaseStream& stream, std::size_t count);
/// The count when it is not negative and that many items of at least minItemBytes fit in the rest of the
/// stream; otherwise kStreamBadData and 0. A stream already in error gives 0.
std::int32_t ReadCount(TBaseStream& stream, std::int64_t count, std::int64_t minItemBytes);

/// A value of a signed 16-bit field; one outside it reports kStreamBadData and writes nothing.
void WriteSmallValue(TBaseStream& stream, std::int32_t value);

void WriteGUID(TBaseStream& stream, const sys::TGUID& guid);
/// The null identifier when the stream fails.
sys::TGUID ReadGUID(TBaseStream& stream);

}  // namespace ventrolo
