#include "base/base64.h"

#include <array>
#include <cstdint>

#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;
constexpr int kBitsPerSymbol = 6;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::optional<std::string> Base64DecodeStr(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  int symbols = 0;
  bool padded = false;
  for (char c : text) {
    if (IsBlankChar(c)) continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const std::int8_t value = kDecode[static_cast<unsigned char>(c)];
    if (value == kNotInAlphabet || padded) return std::nullopt;
    buffer = (buffer << kBitsPerSymbol) | static_cast<std::uint32_t>(value);
    bits += kBitsPerSymbol;
    ++symbols;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  if (symbols % 4 == 1) return std::nullopt;
  return bytes;
}

}  // namespace ventrolo

namespace ventrolo {

std::string Base64EncodeStr(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= left ? kAlphabet[(group >> (18 - kBitsPerSymbol * k)) & 0x3F] : '=';
    }
  }
  return text;
}

}  // namespace ventrolo
