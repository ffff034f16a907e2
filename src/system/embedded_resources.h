// The records of the resources that the build embeds (scripts/embed_resources.py writes their source).
// Read them through system/resources.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ventrolo::sys::embedded {

struct ResourceRecord {
  /// A named type or id has number 0 and its name in upper case; a numbered one an empty name.
  std::string_view typeName;
  std::uint16_t typeNumber;
  std::string_view idName;
  std::uint16_t idNumber;
  std::string_view bytes;
};

struct StringRecord {
  std::uint16_t id;
  /// Code page 1252.
  std::string_view text;
};

/// Sorted by type name, type number, id name and id number.
std::span<const ResourceRecord> Resources();
/// Sorted by id.
std::span<const StringRecord> Strings();

}  // namespace ventrolo::sys::embedded
