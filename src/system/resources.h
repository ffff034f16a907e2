// The program's own resources, embedded by the build from resources/: data by type and id, and the string
// table. Types and ids are numbers or names; names are compared without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ventrolo::sys {

/// A resource type or id: a number, or a name.
class ResourceKey {
 public:
  constexpr ResourceKey(std::uint16_t number) : number_(number) {}  // NOLINT: numbers are the common case.
  constexpr ResourceKey(std::string_view name) : name_(name) {}     // NOLINT
  constexpr ResourceKey(const char* name) : name_(name) {}          // NOLINT
  ResourceKey(const std::string& name) : name_(name) {}             // NOLINT: the key only lives for a lookup.

  constexpr bool IsName() const { return !name_.empty(); }
  constexpr std::uint16_t Number() const { return number_; }
  constexpr std::string_view Name() const { return name_; }

 private:
  std::uint16_t number_ = 0;
  std::string_view name_;
};

/// Resource types with numbers of their own.
inline constexpr std::uint16_t kResourceBitmap = 2;
inline constexpr std::uint16_t kResourceMenu = 4;
inline constexpr std::uint16_t kResourceDialog = 5;
inline constexpr std::uint16_t kResourceData = 10;
inline constexpr std::uint16_t kResourceCommandHelp = 502;
inline constexpr std::uint16_t kResourceElementTables = 12004;
inline constexpr std::uint16_t kResourceStyles = 12006;
inline constexpr std::string_view kResourceIcon = "ICON";

/// The bytes of a resource; std::nullopt when the program has none of that type and id.
std::optional<std::string_view> FindResource(ResourceKey type, ResourceKey id);
/// A text of the string table (code page 1252); std::nullopt when there is none with that id.
std::optional<std::string_view> FindString(std::uint16_t id);

}  // namespace ventrolo::sys
