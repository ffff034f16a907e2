#include "system/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <charconv>
#include <random>
#include <system_error>

namespace ventrolo::sys {

namespace {

constexpr int kHexBase = 16;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
/// Positions of the hyphens in the form without braces.
constexpr std::array<std::size_t, 4> kHyphens = {8, 13, 18, 23};
constexpr std::size_t kTextLength = 36;
constexpr std::uint8_t kVersion4 = 0x40;
constexpr std::uint8_t kVariantMask = 0x3F;
constexpr std::uint8_t kVariantRfc = 0x80;

void FillRandom(std::array<std::uint8_t, TGUID::kStoredSize>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // No getrandom: the library's own source, which is the system's where there is one.
      std::random_device device;
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
      return;
    }
    done += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::array<std::uint8_t, TGUID::kStoredSize> TGUID::ToBytes() const {
  std::array<std::uint8_t, kStoredSize> bytes{};
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[4 + i] = static_cast<std::uint8_t>(Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[6 + i] = static_cast<std::uint8_t>(Data3 >> (8 * i));
  for (std::size_t i = 0; i < Data4.size(); ++i) bytes[8 + i] = Data4[i];
  return bytes;
}

TGUID TGUID::FromBytes(const std::array<std::uint8_t, kStoredSize>& bytes) {
  TGUID guid;
  for (int i = 0; i < 4; ++i) guid.Data1 |= std::uint32_t{bytes[i]} << (8 * i);
  for (int i = 0; i < 2; ++i) guid.Data2 = static_cast<std::uint16_t>(guid.Data2 | (bytes[4 + i] << (8 * i)));
  for (int i = 0; i < 2; ++i) guid.Data3 = static_cast<std::uint16_t>(guid.Data3 | (bytes[6 + i] << (8 * i)));
  for (std::size_t i = 0; i < guid.Data4.size(); ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

TGUID NewGUID() {
  std::array<std::uint8_t, TGUID::kStoredSize> bytes{};
  FillRandom(bytes);
  TGUID guid = TGUID::FromBytes(bytes);
  guid.Data3 = static_cast<std::uint16_t>((guid.Data3 & 0x0FFF) | (kVersion4 << 8));
  guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & kVariantMask) | kVariantRfc);
  return guid;
}

std::string GUIDToText(const TGUID& guid) {
  std::string text = "{";
  const auto append = [&](std::uint64_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) text += kHexDigits[(value >> (4 * i)) & 0xF];
  };
  append(guid.Data1, 8);
  text += '-';
  append(guid.Data2, 4);
  text += '-';
  append(guid.Data3, 4);
  text += '-';
  append(guid.Data4[0], 2);
  append(guid.Data4[1], 2);
  text += '-';
  for (std::size_t i = 2; i < guid.Data4.size(); ++i) append(guid.Data4[i], 2);
  text += '}';
  return text;
}

std::optional<TGUID> TextToGUID(std::string_view text) {
  if (text.size() == kTextLength + 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, kTextLength);
  if (text.size() != kTextLength) return std::nullopt;
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphenPlace = i == kHyphens[0] || i == kHyphens[1] || i == kHyphens[2] || i == kHyphens[3];
    if (hyphenPlace != (text[i] == '-')) return std::nullopt;
    if (!hyphenPlace) digits += text[i];
  }
  std::array<std::uint8_t, TGUID::kStoredSize> big{};  // the digits' own order, most significant first
  for (std::size_t i = 0; i < big.size(); ++i) {
    const char* first = digits.data() + 2 * i;
    if (std::from_chars(first, first + 2, big[i], kHexBase).ptr != first + 2) return std::nullopt;
  }
  TGUID guid;
  guid.Data1 = std::uint32_t{big[0]} << 24 | std::uint32_t{big[1]} << 16 | std::uint32_t{big[2]} << 8 | big[3];
  guid.Data2 = static_cast<std::uint16_t>(big[4] << 8 | big[5]);
  guid.Data3 = static_cast<std::uint16_t>(big[6] << 8 | big[7]);
  for (std::size_t i = 0; i < guid.Data4.size(); ++i) guid.Data4[i] = big[8 + i];
  return guid;
}

}  // namespace ventrolo::sys
