#include "base/settings.h"

#include <string>

#include "system/settings_store.h"

namespace ventrolo {

namespace {

constexpr std::size_t kCompactMaxBytes = 4;
constexpr RegRoot kUser = RegRoot::CurrentUser;

std::string FullPath(std::string_view key) { return MakeMakerRegPath(key); }

}  // namespace

std::string MakeMakerRegPath(std::string_view subKey) {
  return JoinRegPath(kMakerRegPath.substr(0, kMakerRegPath.size() - 1), subKey);
}

std::string JoinRegPath(std::string_view first, std::string_view second) {
  while (!first.empty() && first.back() == sys::kKeySeparator) first.remove_suffix(1);
  while (!second.empty() && second.front() == sys::kKeySeparator) second.remove_prefix(1);
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first) + sys::kKeySeparator;
  return std::string(first) + sys::kKeySeparator + std::string(second);
}

bool UserRegReadStr(std::string_view key, std::string_view name, std::string& value) {
  return RegReadStr(kUser, FullPath(key), name, value);
}

std::string UserRegReadStrDef(std::string_view key, std::string_view name, std::string_view defaultValue) {
  return RegReadStrDef(kUser, FullPath(key), name, defaultValue);
}

bool UserRegWriteStr(std::string_view key, std::string_view name, std::string_view value) {
  return RegWriteStr(kUser, FullPath(key), name, value);
}

bool UserRegReadInt(std::string_view key, std::string_view name, std::int32_t& value) {
  const auto stored = sys::SettingsStore::User().ReadValue(FullPath(key), name);
  const auto number = stored ? stored->AsDWord() : std::nullopt;
  if (!number) return false;
  value = static_cast<std::int32_t>(*number);
  return true;
}

std::int32_t UserRegReadIntDef(std::string_view key, std::string_view name, std::int32_t defaultValue) {
  return RegReadIntDef2(kUser, FullPath(key), name, defaultValue);
}

std::uint32_t UserRegReadDWordDef(std::string_view key, std::string_view name, std::uint32_t defaultValue) {
  return RegReadDWordDef(kUser, FullPath(key), name, defaultValue);
}

bool UserRegWriteDWord(std::string_view key, std::string_view name, std::uint32_t value) {
  return RegWriteDWord(kUser, FullPath(key), name, value);
}

bool UserRegWriteInt(std::string_view key, std::string_view name, std::int32_t value) {
  return UserRegWriteDWord(key, name, static_cast<std::uint32_t>(value));
}

bool UserRegReadBool(std::string_view key, std::string_view name, bool& value) {
  std::int32_t number = 0;
  if (!UserRegReadInt(key, name, number)) return false;
  value = number != 0;
  return true;
}

bool UserRegReadBoolDef(std::string_view key, std::string_view name, bool defaultValue) {
  return RegReadBoolDef(kUser, FullPath(key), name, defaultValue);
}

bool UserRegWriteBool(std::string_view key, std::string_view name, bool value) {
  return RegWriteBool(kUser, FullPath(key), name, value);
}

bool UserRegReadBinary(std::string_view key, std::string_view name, std::string& bytes) {
  return RegReadBinary(kUser, FullPath(key), name, bytes);
}

bool UserRegWriteBinary(std::string_view key, std::string_view name, std::string_view bytes) {
  return RegWriteBinary(kUser, FullPath(key), name, bytes);
}

bool UserRegDeleteValue(std::string_view key, std::string_view name) {
  const auto path = FullPath(key);
  const bool existed = sys::SettingsStore::User().ReadValue(path, name).has_value();
  return RegDeleteValueAll(kUser, path, name) && existed;
}

bool UserRegDeleteValues(std::string_view key) { return RegDeleteValues(kUser, FullPath(key)); }

bool UserRegDeleteKeyTree(std::string_view key) { return RegDeleteKeyTree(kUser, FullPath(key)); }

bool UserRegCreateKey(std::string_view key) { return RegCreateKeyFull(kUser, FullPath(key)); }

bool UserRegKeyExists(std::string_view key) { return RegKeyExists(kUser, FullPath(key)); }

bool UserRegOpenKeyRead(std::string_view key, std::size_t* subkeyCount, std::size_t* valueCount) {
  const auto counts = sys::SettingsStore::User().CountsOf(FullPath(key));
  if (!counts) return false;
  if (subkeyCount) *subkeyCount = counts->subkeys;
  if (valueCount) *valueCount = counts->values;
  return true;
}

std::vector<std::string> UserRegSubkeyNames(std::string_view key) {
  return sys::SettingsStore::User().SubkeyNames(FullPath(key));
}

std::vector<std::string> UserRegValueNames(std::string_view key) {
  return sys::SettingsStore::User().ValueNames(FullPath(key));
}

std::optional<std::string> UserRegFindValue(std::string_view key,
                                            const std::function<bool(const RegValueView&)>& test) {
  return RegFirstValueThat(kUser, FullPath(key), test);
}

bool UserRegReadCompact(std::string_view key, std::string_view name, std::uint32_t& value) {
  std::string bytes;
  if (!UserRegReadBinary(key, name, bytes) || bytes.empty()) return false;
  const auto count = static_cast<unsigned char>(bytes[0]);
  if (count > kCompactMaxBytes || bytes.size() != count + 1u) return false;
  std::uint32_t result = 0;
  for (std::size_t i = 0; i < count; ++i) result |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << (8 * i);
  value = result;
  return true;
}

bool UserRegWriteCompact(std::string_view key, std::string_view name, std::uint32_t value) {
  std::string bytes(1, '\0');
  for (std::uint32_t rest = value; rest != 0; rest >>= 8) bytes += static_cast<char>(rest & 0xFF);
  bytes[0] = static_cast<char>(bytes.size() - 1);
  return UserRegWriteBinary(key, name, bytes);
}

bool FlushSettings() { return sys::SettingsStore::User().Flush(); }

}  // namespace ventrolo
