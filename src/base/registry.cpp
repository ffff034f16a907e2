#include "base/registry.h"

#include <vector>

#include "system/settings_store.h"

namespace ventrolo {

namespace {

using sys::SettingsStore;
using sys::SettingsValue;
using sys::ValueKind;

constexpr std::string_view kProtectedHeaderSuffix = "_hdr";

SettingsStore& StoreOf(RegRoot root) {
  return root == RegRoot::LocalMachine ? SettingsStore::Machine() : SettingsStore::User();
}

std::optional<SettingsValue> Read(RegRoot root, std::string_view key, std::string_view name, ValueKind kind) {
  auto value = StoreOf(root).ReadValue(key, name);
  if (!value || value->kind != kind) return std::nullopt;
  return value;
}

/// Whether the name is the value's own or one of its protected companions.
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

bool RegKeyExists(RegRoot root, std::string_view key) { return StoreOf(root).KeyExists(key); }

bool RegCreateKeyFull(RegRoot root, std::string_view key) { return StoreOf(root).CreateKey(key); }

bool RegDeleteKeyTree(RegRoot root, std::string_view key) { return StoreOf(root).DeleteKey(key); }

bool IsRegKeyReadOnly(RegRoot root, std::string_view key) {
  (void)key;  // Keys have no rights of their own: a tree is writable as a whole or not at all.
  return StoreOf(root).IsReadOnly();
}

bool RegReadStr(RegRoot root, std::string_view key, std::string_view name, std::string& value) {
  const auto stored = Read(root, key, name, ValueKind::Text);
  if (!stored) return false;
  value = stored->data;
  return true;
}

std::string RegReadStrDef(RegRoot root, std::string_view key, std::string_view name, std::string_view defaultValue) {
  std::string value(defaultValue);
  RegReadStr(root, key, name, value);
  return value;
}

bool RegWriteStr(RegRoot root, std::string_view key, std::string_view name, std::string_view value) {
  return StoreOf(root).WriteValue(key, name, SettingsValue::Text(value));
}

std::uint32_t RegReadDWordDef(RegRoot root, std::string_view key, std::string_view name, std::uint32_t defaultValue) {
  const auto stored = Read(root, key, name, ValueKind::DWord);
  return (stored ? stored->AsDWord() : std::nullopt).value_or(defaultValue);
}

std::int32_t RegReadIntDef2(RegRoot root, std::string_view key, std::string_view name, std::int32_t defaultValue) {
  return static_cast<std::int32_t>(RegReadDWordDef(root, key, name, static_cast<std::uint32_t>(defaultValue)));
}

bool RegReadBoolDef(RegRoot root, std::string_view key, std::string_view name, bool defaultValue) {
  const auto stored = Read(root, key, name, ValueKind::DWord);
  const auto number = stored ? stored->AsDWord() : std::nullopt;
  return number ? *number != 0 : defaultValue;
}

bool RegWriteDWord(RegRoot root, std::string_view key, std::string_view name, std::uint32_t value) {
  return StoreOf(root).WriteValue(key, name, SettingsValue::DWord(value));
}

bool RegWriteBool(RegRoot root, std::string_view key, std::string_view name, bool value) {
  return RegWriteDWord(root, key, name, value ? 1 : 0);
}

bool RegReadBinary(RegRoot root, std::string_view key, std::string_view name, std::string& bytes) {
  const auto stored = Read(root, key, name, ValueKind::Binary);
  if (!stored) return false;
  bytes = stored->data;
  return true;
}

bool RegWriteBinary(RegRoot root, std::string_view key, std::string_view name, std::string_view bytes) {
  return StoreOf(root).WriteValue(key, name, SettingsValue::Binary(bytes));
}

bool RegDeleteValueAll(RegRoot root, std::string_view key, std::string_view name) {
  auto& store = StoreOf(root);
  if (!store.KeyExists(key)) return true;
  if (store.IsReadOnly()) return false;
  for (const auto& candidate : store.ValueNames(key)) {
    if (IsCompanionOf(candidate, name)) store.DeleteValue(key, candidate);
  }
  return true;
}

bool RegDeleteValues(RegRoot root, std::string_view key) { return StoreOf(root).DeleteAllValues(key); }

std::optional<std::string> RegFirstValueThat(RegRoot root, std::string_view key,
                                             const std::function<bool(const RegValueView&)>& test) {
  auto& store = StoreOf(root);
  std::vector<std::pair<std::string, SettingsValue>> values;
  for (auto& name : store.ValueNames(key)) {
    if (auto value = store.ReadValue(key, name)) values.emplace_back(std::move(name), std::move(*value));
  }
  for (const auto& [name, value] : values) {
    if (test({name, static_cast<RegValueKind>(value.kind), value.data})) return name;
  }
  return std::nullopt;
}

}  // namespace ventrolo
