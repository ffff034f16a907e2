// Small pieces of the stored forms of the 2D data: the empty marked block that each newer generation of
// a form ends in, numbers that the file keeps in 16 bits, and readers of nested marked blocks.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/geometry.h"
#include "base/stream.h"
#include "base/write_marker.h"

namespace ventrolo {

/// The 32-bit length 4 alone.
void WriteEmptyBlock(TBaseStream& stream);

/// Four Singles: left, top, right, bottom.
void WriteRRect(TBaseStream& stream, const TRRect& rect);
TRRect ReadRRect(TBaseStream& stream);

/// A number that the form keeps in 16 bits; one outside -32768..32767 fails the store with EFail naming
/// what it is, rather than being written wrapped.
void WriteInt16Field(TBaseStream& stream, std::int64_t value, std::string_view what);

/// Opens the next marked block when it holds more than its length and answers true; otherwise steps over
/// the whole block and answers false. A block opened so is closed by EndReadBlockAt.
bool EnterBlockWithData(TBaseStream& stream, TReadBlockBounds& block);

/// A count read from the file that claims more items of at least minBytes each than the stream holds
/// reports kStreamBadData and answers 0.
std::int64_t BoundedCount(TBaseStream& stream, std::int64_t count, std::int64_t minBytes);

}  // namespace ventrolo
