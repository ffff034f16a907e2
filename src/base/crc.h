// The two CRC tables and their step rules (written down in docs/formats.md).
//
// CRC-32: the reflected polynomial 0xEDB88320; a step is Table32[(byte ^ crc) & 255] ^ (crc >> 8).
// CRC-16: the polynomial 0x1021, most significant bit first; a step is
// Table16[crc >> 8] ^ ((crc << 8) & 0xFFFF) ^ byte, the byte shifted in after the table look-up.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ventrolo {

inline constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320u;
inline constexpr std::uint16_t kCrc16Polynomial = 0x1021u;
inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;
inline constexpr std::uint16_t kCrc16Start = 0xFFFFu;

const std::array<std::uint32_t, 256>& Crc32Table();
const std::array<std::uint16_t, 256>& Crc16Table();

inline std::uint32_t Crc32Step(std::uint8_t byte, std::uint32_t crc) {
  return Crc32Table()[(byte ^ crc) & 0xFFu] ^ (crc >> 8);
}
inline std::uint16_t Crc16Step(std::uint8_t byte, std::uint16_t crc) {
  return static_cast<std::uint16_t>(Crc16Table()[crc >> 8] ^ ((crc << 8) & 0xFFFFu) ^ byte);
}

/// The steps over the text's bytes from kCrc32Start, not inverted at the end.
std::uint32_t Crc32Str(std::string_view text);
/// The steps over the text's bytes from kCrc16Start, not inverted at the end.
std::uint16_t Crc16Str(std::string_view text);
/// The common CRC-32 of a buffer: from kCrc32Start and inverted at the end ("123456789" gives 0xCBF43926).
std::uint32_t Crc32Buf(const void* buffer, std::size_t length);

}  // namespace ventrolo
