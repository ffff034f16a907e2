// The program's settings below the maker's branch "Software\Zovuvov (QOR)\" of the current user: keys
// with text, 32-bit and binary values. A key path is relative to that branch; its names are separated by
// "\" and matched without regard to case. Readers answer false (or the default) when the value is absent or
// of another kind and leave the variable as it was; writers create the key and answer false only when the
// path cannot be a key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/registry.h"

namespace ventrolo {

inline constexpr std::string_view kMakerRegPath = "Software\\Zovuvov (QOR)\\";
/// The family's shared settings below the maker's branch.
inline constexpr std::string_view kCommonSettingsKey = "Common Settings";

/// "Software\Zovuvov (QOR)\" + subKey.
std::string MakeMakerRegPath(std::string_view subKey);
/// The two parts joined by exactly one "\".
std::string JoinRegPath(std::string_view first, std::string_view second);

bool UserRegReadStr(std::string_view key, std::string_view name, std::string& value);
std::string UserRegReadStrDef(std::string_view key, std::string_view name, std::string_view defaultValue);
bool UserRegWriteStr(std::string_view key, std::string_view name, std::string_view value);

/// A 32-bit value read as signed.
bool UserRegReadInt(std::string_view key, std::string_view name, std::int32_t& value);
std::int32_t UserRegReadIntDef(std::string_view key, std::string_view name, std::int32_t defaultValue);
std::uint32_t UserRegReadDWordDef(std::string_view key, std::string_view name, std::uint32_t defaultValue);
bool UserRegWriteDWord(std::string_view key, std::string_view name, std::uint32_t value);
bool UserRegWriteInt(std::string_view key, std::string_view name, std::int32_t value);

/// A Boolean is a 32-bit value, non-zero for true.
bool UserRegReadBool(std::string_view key, std::string_view name, bool& value);
bool UserRegReadBoolDef(std::string_view key, std::string_view name, bool defaultValue);
bool UserRegWriteBool(std::string_view key, std::string_view name, bool value);

bool UserRegReadBinary(std::string_view key, std::string_view name, std::string& bytes);
bool UserRegWriteBinary(std::string_view key, std::string_view name, std::string_view bytes);

/// Deletes the value together with the companions kept for a protected value (name + "_hdr" and the
/// numbered parts name + "_1", "_2", ...). True when the value was there and is deleted; false when the key
/// or the value is missing.
bool UserRegDeleteValue(std::string_view key, std::string_view name);
/// Deletes every value of the key, keeping its subkeys; false when the key does not exist.
bool UserRegDeleteValues(std::string_view key);
/// Deletes the key with all its subkeys; false when it does not exist.
bool UserRegDeleteKeyTree(std::string_view key);
/// Opens or creates the key; false when the path cannot be a key.
bool UserRegCreateKey(std::string_view key);
bool UserRegKeyExists(std::string_view key);

/// Whether the key can be read, with the numbers of its subkeys and values (either pointer may be null).
bool UserRegOpenKeyRead(std::string_view key, std::size_t* subkeyCount, std::size_t* valueCount);
std::vector<std::string> UserRegSubkeyNames(std::string_view key);
std::vector<std::string> UserRegValueNames(std::string_view key);

/// The name of the first value of the key that the test accepts; std::nullopt when none does. The values are
/// collected first, so the test may delete values.
std::optional<std::string> UserRegFindValue(std::string_view key, const std::function<bool(const RegValueView&)>& test);

/// An integer in the compact form (a count byte, then the low-order non-zero bytes) kept as a binary value;
/// a damaged value reads as absent.
bool UserRegReadCompact(std::string_view key, std::string_view name, std::uint32_t& value);
bool UserRegWriteCompact(std::string_view key, std::string_view name, std::uint32_t value);

/// Writes pending settings to the disk now; false when that failed (the changes stay pending).
bool FlushSettings();

}  // namespace ventrolo
