// Globally unique identifiers: 16 bytes, made at random (version 4), written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". The stored form is Data1, Data2 and Data3 little-endian, then
// the eight bytes of Data4, which is also the order in which identifiers sort.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ventrolo::sys {

struct TGUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  static constexpr std::size_t kStoredSize = 16;

  std::array<std::uint8_t, kStoredSize> ToBytes() const;
  static TGUID FromBytes(const std::array<std::uint8_t, kStoredSize>& bytes);
  bool IsNull() const { return *this == TGUID{}; }

  bool operator==(const TGUID&) const = default;
  /// The order of the stored bytes.
  std::strong_ordering operator<=>(const TGUID& other) const { return ToBytes() <=> other.ToBytes(); }
};

/// A new random identifier from the system's random source.
TGUID NewGUID();
/// "{6D1CA0E1-0FCD-11D5-B902-00508B01D637}", upper case.
std::string GUIDToText(const TGUID& guid);
/// Reads that form, braces optional, either case; std::nullopt for anything else.
std::optional<TGUID> TextToGUID(std::string_view text);

}  // namespace ventrolo::sys
