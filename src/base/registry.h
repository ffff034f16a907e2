// The settings trees by root and full key path, for callers that name the root: the current user's tree,
// which the program writes, and the machine's, which only its administrator edits (the program reads it).
// base/settings.h holds the common calls below the maker's branch of the user's tree.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ventrolo {

enum class RegRoot : std::uint8_t { CurrentUser, LocalMachine };

/// The kinds of value, numbered as the registry numbers them.
enum class RegValueKind : std::uint8_t { Text = 1, Binary = 3, DWord = 4 };
/// One value as an enumeration hands it to a test; the data of a DWord are its four little-endian bytes.
struct RegValueView {
  std::string_view name;
  RegValueKind kind;
  std::string_view data;
};

bool RegKeyExists(RegRoot root, std::string_view key);
/// Opens or creates the key; false for a path that cannot be a key and in the machine's tree.
bool RegCreateKeyFull(RegRoot root, std::string_view key);
/// Deletes the key with its subkeys; false when it does not exist or cannot be changed.
bool RegDeleteKeyTree(RegRoot root, std::string_view key);
/// True when no value can be written under the key.
bool IsRegKeyReadOnly(RegRoot root, std::string_view key);

/// A text value; an empty name is the key's default value. False when absent or of another kind.
bool RegReadStr(RegRoot root, std::string_view key, std::string_view name, std::string& value);
std::string RegReadStrDef(RegRoot root, std::string_view key, std::string_view name, std::string_view defaultValue);
bool RegWriteStr(RegRoot root, std::string_view key, std::string_view name, std::string_view value);
/// A 32-bit value; the default when absent or of another kind.
std::uint32_t RegReadDWordDef(RegRoot root, std::string_view key, std::string_view name, std::uint32_t defaultValue);
std::int32_t RegReadIntDef2(RegRoot root, std::string_view key, std::string_view name, std::int32_t defaultValue);
bool RegReadBoolDef(RegRoot root, std::string_view key, std::string_view name, bool defaultValue);
bool RegWriteDWord(RegRoot root, std::string_view key, std::string_view name, std::uint32_t value);
bool RegWriteBool(RegRoot root, std::string_view key, std::string_view name, bool value);
bool RegReadBinary(RegRoot root, std::string_view key, std::string_view name, std::string& bytes);
bool RegWriteBinary(RegRoot root, std::string_view key, std::string_view name, std::string_view bytes);

/// Deletes the value with its protected companions (name + "_hdr", name + "_1", ...): true when the value is
/// gone or the key does not exist, false when the key cannot be changed.
bool RegDeleteValueAll(RegRoot root, std::string_view key, std::string_view name);
/// Deletes every value of the key, keeping its subkeys; false when the key does not exist or cannot be changed.
bool RegDeleteValues(RegRoot root, std::string_view key);
/// The name of the first value of the key that the test accepts; the values are collected first, so the test
/// may delete values.
std::optional<std::string> RegFirstValueThat(RegRoot root, std::string_view key,
                                             const std::function<bool(const RegValueView&)>& test);

}  // namespace ventrolo
