// The big-endian fields of CHM files over the program's little-endian stream: words, points (y, x) and
// rectangles (top, left, bottom, right). After a stream error every read answers zero, as the stream does.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "base/stream.h"

namespace ventrolo::chm {

inline std::uint16_t ReadWordBE(TBaseStream& stream) {
  const std::uint16_t high = stream.ReadByte();
  const std::uint16_t low = stream.ReadByte();
  return static_cast<std::uint16_t>((high << 8) | low);
}

inline std::int16_t ReadSmallIntBE(TBaseStream& stream) { return static_cast<std::int16_t>(ReadWordBE(stream)); }

/// The high word first.
inline std::int32_t ReadLongBE(TBaseStream& stream) {
  const std::uint32_t high = ReadWordBE(stream);
  const std::uint32_t low = ReadWordBE(stream);
  return static_cast<std::int32_t>((high << 16) | low);
}

/// In file units, as stored.
inline TPoint ReadPointBE(TBaseStream& stream) {
  const std::int32_t y = ReadSmallIntBE(stream);
  const std::int32_t x = ReadSmallIntBE(stream);
  return {x, y};
}

inline TRect ReadRectBE(TBaseStream& stream) {
  TRect r;
  r.Top = ReadSmallIntBE(stream);
  r.Left = ReadSmallIntBE(stream);
  r.Bottom = ReadSmallIntBE(stream);
  r.Right = ReadSmallIntBE(stream);
  return r;
}

/// Passes over count bytes; a count that runs past the end of the stream is a read error.
inline void SkipBytes(TBaseStream& stream, std::int64_t count) {
  const std::int64_t left = stream.Remaining();
  if (count < 0 || (left >= 0 && count > left)) {
    stream.Error(kStreamReadError, stream.GetPos());
    return;
  }
  stream.Skip(count);
}

inline void WriteWordBE(TBaseStream& stream, std::uint16_t value) {
  stream.WriteByte(static_cast<std::uint8_t>(value >> 8));
  stream.WriteByte(static_cast<std::uint8_t>(value & 0xFF));
}

inline void WriteSmallIntBE(TBaseStream& stream, std::int16_t value) {
  WriteWordBE(stream, static_cast<std::uint16_t>(value));
}

inline void WritePointBE(TBaseStream& stream, std::int16_t x, std::int16_t y) {
  WriteSmallIntBE(stream, y);
  WriteSmallIntBE(stream, x);
}

}  // namespace ventrolo::chm
