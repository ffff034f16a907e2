// Small memory and text helpers of the controls and their callers: zero-filled blocks, a string from a
// counted buffer, number texts without trailing zeros, and paths shortened for a narrow place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/pchar.h"

namespace ventrolo {

/// A block of bytes, every byte 0; an empty request gives a valid empty block.
using TZeroBlock = std::unique_ptr<std::byte[]>;
TZeroBlock AllocZeroMem(std::size_t size);
/// Frees the block and leaves null behind; a null block is left alone.
inline void FreeMemNil(TZeroBlock& block) { block.reset(); }

/// A new string of the first `length` characters of the buffer, fewer when a zero comes first; null for a
/// null buffer, a length of 0 or less, or an empty result.
PChar StrNewFromBuf(const char* buffer, std::int32_t length);

/// Drops the zeros, blanks and points that end the decimals of a number text: 12.5000 gives 12.5, 3.000 gives
/// 3 and 0.0000 gives 0. A text without a point stays as it is.
void StripTrailingZeros(std::string& text);

/// The path and a blank, with "..." between its first folder and as much of its end as fits, when the whole
/// is longer than `maxLength`. Both "/" and "\" separate folders. A path without a separator, or a maximum
/// below 4, gives the path and the blank unshortened.
std::string ShortenPath(std::string_view path, std::int32_t maxLength);

}  // namespace ventrolo
