// The check values of container records and the compressed-record header. A 16-bit CRC is written and
// verified; a CRC-32 (in the Check and Owner id fields together) is only verified. Both run from their
// start value and are not inverted at the end (docs/formats.md, "Container files").
#pragma once

#include <cstdint>
#include <string_view>

#include "base/stream.h"

namespace ventrolo {

/// The 16-bit CRC of count bytes of the stream from start; Restore puts the stream back at start.
std::uint16_t HoleStreamChecksum16(TBaseStream& stream, std::int64_t start, std::int64_t count, bool restore);
/// The CRC-32 of count bytes of the stream from start, from 0xFFFFFFFF, not inverted.
std::uint32_t HoleStreamCRC32(TBaseStream& stream, std::int64_t start, std::int64_t count, bool restore);
/// The CRC-32 of the byte-length form of a text: its length byte, then its characters.
std::uint32_t ShortStrCRC32(std::string_view text);

/// The 32 bytes in front of the data of a compressed record: "CRH7.0" and a block of the two sizes and
/// the rate.
struct TCompressedRecHeader {
  static constexpr std::string_view kTag = "CRH7.0";
  static constexpr std::int64_t kHeaderSize = 32;

  std::int64_t OrigSize = -1;
  std::int64_t CompSize = -1;
  float Rate = -1.0f;
  /// Not stored: the header was read correctly or made by the writer.
  bool Valid = false;

  static TCompressedRecHeader Make(std::int64_t origSize, std::int64_t compSize, float rate) {
    return {origSize, compSize, rate, true};
  }
  /// Reads a header; any other tag leaves it invalid with the sizes -1.
  static TCompressedRecHeader Read(TBaseStream& stream);
  void Write(TBaseStream& stream) const;
};

/// Deflates bytes in the zlib format at the highest level; false when zlib fails.
bool DeflateBytes(const std::uint8_t* data, std::size_t size, std::string& packed);
/// Inflates exactly origSize bytes from packed zlib data into target (written at its position); false
/// when the data is damaged, ends early or expands to another size.
bool InflateBytes(std::string_view packed, std::int64_t origSize, TBaseStream& target);

}  // namespace ventrolo
