// Parts of the document format that carry a 32-bit length of what follows: the part is written into memory
// first, so that its length is known before it, and read inside its length, so that the reader ends at the
// part's end whatever the part's own reader consumed.
#pragma once

#include <cstdint>

#include "base/mem_stream.h"
#include "base/stream.h"

namespace ventrolo {

/// The 32-bit length and the bytes that writePart(buffer) wrote; buffer is emptied first and may be reused.
template <typename WritePart>
void WriteLengthPart(TBaseStream& stream, TMemStream& buffer, WritePart&& writePart) {
  buffer.Clear();
  writePart(buffer);
  if (!buffer.IsOK()) return stream.Error(buffer.Status(), buffer.ErrorInfo());
  const auto length = static_cast<std::uint32_t>(buffer.GetPos());
  stream.WriteDWord(length);
  stream.Write(buffer.GetMemory().data(), length);
}

/// Reads the 32-bit length, then readPart(); a length beyond the data or a reader that went beyond the part
/// reports kStreamBadData. Answers what readPart answered (null when the length was refused).
template <typename ReadPart>
auto ReadLengthPart(TBaseStream& stream, ReadPart&& readPart) -> decltype(readPart()) {
  const std::uint32_t length = stream.ReadDWord();
  const std::int64_t start = stream.GetPos();
  const std::int64_t remaining = stream.Remaining();
  if (!stream.IsOK() || (remaining >= 0 && length > remaining)) {
    stream.Error(kStreamBadData, length);
    return nullptr;
  }
  auto part = readPart();
  if (stream.GetPos() > start + length) stream.Error(kStreamBadData, length);
  if (stream.IsOK()) stream.SeekTo(start + length);
  return part;
}

}  // namespace ventrolo
