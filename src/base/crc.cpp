#include "base/crc.h"

namespace ventrolo {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1u) != 0 ? (value >> 1) ^ kCrc32Polynomial : value >> 1;
    table[i] = value;
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> MakeCrc16Table() {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i << 8;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x8000u) != 0 ? (value << 1) ^ kCrc16Polynomial : value << 1;
    table[i] = static_cast<std::uint16_t>(value);
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrc32Table = MakeCrc32Table();
constexpr std::array<std::uint16_t, 256> kCrc16Table = MakeCrc16Table();

}  // namespace

const std::array<std::uint32_t, 256>& Crc32Table() { return kCrc32Table; }

const std::array<std::uint16_t, 256>& Crc16Table() { return kCrc16Table; }

std::uint32_t Crc32Str(std::string_view text) {
  std::uint32_t crc = kCrc32Start;
  for (const char c : text) crc = Crc32Step(static_cast<std::uint8_t>(c), crc);
  return crc;
}

std::uint16_t Crc16Str(std::string_view text) {
  std::uint16_t crc = kCrc16Start;
  for (const char c : text) crc = Crc16Step(static_cast<std::uint8_t>(c), crc);
  return crc;
}

std::uint32_t Crc32Buf(const void* buffer, std::size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::uint32_t crc = kCrc32Start;
  for (std::size_t i = 0; i < length; ++i) crc = Crc32Step(bytes[i], crc);
  return ~crc;
}

}  // namespace ventrolo
