#include "base/settings.h"

#include <string>

#include "platform/system/settings_store.h"

namespace ventrolo {

namespace {

using sys::SettingsStore;
using sys::SettingsValue;
using sys::ValueKind;

constexpr std::string_view kProtectedHeaderSuffix = "_hdr";
constexpr std::size_t kCompactMaxBytes = 4;

std::string FullPath(std::string_view key) { return MakeMakerRegPath(key); }

std::optional<SettingsValue> Read(std::string_view key, std::string_view name) {
  return SettingsStore::User().ReadValue(FullPath(key), name);
}

bool Write(std::string_view key, std::string_view name, SettingsValue value) {
  return SettingsStore::User().WriteValue(FullPath(key), name, std::move(value));
}

/// Whether the name is the value's own or one of its protected companions: name + "_hdr", name + "_<n>".
bool IsCompanionOf(std::string_view candidate, std::string_view name) {
  const auto folded = sys::FoldSettingsName(candidate);
  const auto own = sys::FoldSettingsName(name);
  if (folded == own) return true;
  if (!folded.starts_with(own)) return false;
  const std::string_view rest = std::string_view(folded).substr(own.size());
  if (rest == sys::FoldSettingsName(kProtectedHeaderSuffix)) return true;
  return rest.size() > 1 && rest.front() == '_' && rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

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
  const auto stored = Read(key, name);
  if (!stored || stored->kind != ValueKind::Text) return false;
  value = stored->data;
  return true;
}

std::string UserRegReadStrDef(std::string_view key, std::string_view name, std::string_view defaultValue) {
  std::string value(defaultValue);
  UserRegReadStr(key, name, value);
  return value;
}

bool UserRegWriteStr(std::string_view key, std::string_view name, std::string_view value) {
  return Write(key, name, SettingsValue::Text(value));
}

bool UserRegReadInt(std::string_view key, std::string_view name, std::int32_t& value) {
  const auto stored = Read(key, name);
  const auto number = stored ? stored->AsDWord() : std::nullopt;
  if (!number) return false;
  value = static_cast<std::int32_t>(*number);
  return true;
}

std::int32_t UserRegReadIntDef(std::string_view key, std::string_view name, std::int32_t defaultValue) {
  UserRegReadInt(key, name, defaultValue);
  return defaultValue;
}

std::uint32_t UserRegReadDWordDef(std::string_view key, std::string_view name, std::uint32_t defaultValue) {
  const auto stored = Read(key, name);
  return (stored ? stored->AsDWord() : std::nullopt).value_or(defaultValue);
}

bool UserRegWriteDWord(std::string_view key, std::string_view name, std::uint32_t value) {
  return Write(key, name, SettingsValue::DWord(value));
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
  UserRegReadBool(key, name, defaultValue);
  return defaultValue;
}

bool UserRegWriteBool(std::string_view key, std::string_view name, bool value) {
  return UserRegWriteDWord(key, name, value ? 1 : 0);
}

bool UserRegReadBinary(std::string_view key, std::string_view name, std::string& bytes) {
  const auto stored = Read(key, name);
  if (!stored || stored->kind != ValueKind::Binary) return false;
  bytes = stored->data;
  return true;
}

bool UserRegWriteBinary(std::string_view key, std::string_view name, std::string_view bytes) {
  return Write(key, name, SettingsValue::Binary(bytes));
}

bool UserRegDeleteValue(std::string_view key, std::string_view name) {
  auto& store = SettingsStore::User();
  const auto path = FullPath(key);
  const bool existed = store.ReadValue(path, name).has_value();
  for (const auto& candidate : store.ValueNames(path)) {
    if (IsCompanionOf(candidate, name)) store.DeleteValue(path, candidate);
  }
  return existed;
}

bool UserRegDeleteValues(std::string_view key) { return SettingsStore::User().DeleteAllValues(FullPath(key)); }

bool UserRegDeleteKeyTree(std::string_view key) { return SettingsStore::User().DeleteKey(FullPath(key)); }

bool UserRegCreateKey(std::string_view key) { return SettingsStore::User().CreateKey(FullPath(key)); }

bool UserRegKeyExists(std::string_view key) { return SettingsStore::User().KeyExists(FullPath(key)); }

bool UserRegOpenKeyRead(std::string_view key, std::size_t* subkeyCount, std::size_t* valueCount) {
  const auto counts = SettingsStore::User().CountsOf(FullPath(key));
  if (!counts) return false;
  if (subkeyCount) *subkeyCount = counts->subkeys;
  if (valueCount) *valueCount = counts->values;
  return true;
}

std::vector<std::string> UserRegSubkeyNames(std::string_view key) {
  return SettingsStore::User().SubkeyNames(FullPath(key));
}

std::vector<std::string> UserRegValueNames(std::string_view key) {
  return SettingsStore::User().ValueNames(FullPath(key));
}

std::optional<std::string> UserRegFindValue(std::string_view key,
                                            const std::function<bool(const RegValueView&)>& test) {
  auto& store = SettingsStore::User();
  const auto path = FullPath(key);
  std::vector<std::pair<std::string, SettingsValue>> values;
  for (auto& name : store.ValueNames(path)) {
    if (auto value = store.ReadValue(path, name)) values.emplace_back(std::move(name), std::move(*value));
  }
  for (const auto& [name, value] : values) {
    if (test({name, static_cast<RegValueKind>(value.kind), value.data})) return name;
  }
  return std::nullopt;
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

bool FlushSettings() { return SettingsStore::User().Flush(); }

}  // namespace ventrolo
