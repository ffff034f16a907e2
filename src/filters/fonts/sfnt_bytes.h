// Big-endian reading and writing of TrueType (sfnt) table bytes. Reads past the end answer 0, so that a
// short or damaged table gives zeros, never a read outside its bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ventrolo {

using TFontBytes = std::vector<std::uint8_t>;

inline std::uint16_t ReadU16BE(const TFontBytes& bytes, std::size_t offset) {
  if (offset + 2 > bytes.size()) return 0;
  return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

inline std::int16_t ReadS16BE(const TFontBytes& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(ReadU16BE(bytes, offset));
}

inline std::uint32_t ReadU32BE(const TFontBytes& bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return (static_cast<std::uint32_t>(bytes[offset]) << 24) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 8) | bytes[offset + 3];
}

inline void AppendU16BE(TFontBytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

inline void AppendU32BE(TFontBytes& bytes, std::uint32_t value) {
  AppendU16BE(bytes, value >> 16);
  AppendU16BE(bytes, value & 0xFFFF);
}

inline void PutU16BE(TFontBytes& bytes, std::size_t offset, std::uint32_t value) {
  if (offset + 2 > bytes.size()) return;
  bytes[offset] = static_cast<std::uint8_t>(value >> 8);
  bytes[offset + 1] = static_cast<std::uint8_t>(value);
}

inline void PutU32BE(TFontBytes& bytes, std::size_t offset, std::uint32_t value) {
  PutU16BE(bytes, offset, value >> 16);
  PutU16BE(bytes, offset + 2, value & 0xFFFF);
}

/// The four characters of a table tag as one number, the first in the most significant byte.
constexpr std::uint32_t TagValue(std::string_view tag) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | (i < tag.size() ? static_cast<std::uint8_t>(tag[i]) : 0x20);
  return value;
}

// The tables that the program reads and writes.
inline constexpr std::uint32_t kTagCmap = TagValue("cmap");
inline constexpr std::uint32_t kTagCvt = TagValue("cvt ");
inline constexpr std::uint32_t kTagFpgm = TagValue("fpgm");
inline constexpr std::uint32_t kTagGlyf = TagValue("glyf");
inline constexpr std::uint32_t kTagHead = TagValue("head");
inline constexpr std::uint32_t kTagHhea = TagValue("hhea");
inline constexpr std::uint32_t kTagHmtx = TagValue("hmtx");
inline constexpr std::uint32_t kTagLoca = TagValue("loca");
inline constexpr std::uint32_t kTagMaxp = TagValue("maxp");
inline constexpr std::uint32_t kTagName = TagValue("name");
inline constexpr std::uint32_t kTagOs2 = TagValue("OS/2");
inline constexpr std::uint32_t kTagPost = TagValue("post");
inline constexpr std::uint32_t kTagPrep = TagValue("prep");

// Fields of those tables, by byte offset.
inline constexpr std::size_t kHeadChecksumAdjustment = 8;
inline constexpr std::size_t kHeadUnitsPerEm = 18;
inline constexpr std::size_t kHeadBox = 36;
inline constexpr std::size_t kHeadMacStyle = 44;
inline constexpr std::size_t kHeadLocaFormat = 50;
inline constexpr std::size_t kHheaMetricCount = 34;
inline constexpr std::size_t kHheaFixedPart = 36;
inline constexpr std::size_t kMaxpGlyphCount = 4;
inline constexpr std::size_t kPostItalicAngle = 4;
inline constexpr std::size_t kPostUnderlinePosition = 8;
inline constexpr std::size_t kPostUnderlineThickness = 10;
inline constexpr std::size_t kOs2StrikeoutSize = 26;
inline constexpr std::size_t kOs2StrikeoutPosition = 28;

/// The sum of the bytes, zero-padded to a multiple of four, read as big-endian 32-bit words.
inline std::uint32_t TableChecksum(const TFontBytes& bytes, std::size_t begin, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < length; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      word <<= 8;
      if (i + j < length && begin + i + j < bytes.size()) word |= bytes[begin + i + j];
    }
    sum += word;
  }
  return sum;
}

}  // namespace ventrolo
