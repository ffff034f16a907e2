#include "system/settings_tree.h"

#include <algorithm>
#include <stdexcept>

#include "system/code_page.h"

namespace ventrolo::sys {

SettingsValue SettingsValue::DWord(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return {ValueKind::DWord, std::move(bytes)};
}

std::optional<std::uint32_t> SettingsValue::AsDWord() const {
  if (kind != ValueKind::DWord || data.size() != 4) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < data.size(); ++i) value |= std::uint32_t{static_cast<unsigned char>(data[i])} << (8 * i);
  return value;
}

std::string FoldSettingsName(std::string_view name) { return FoldCp1252(name); }

std::vector<std::string_view> SplitKeyPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const auto end = path.find(kKeySeparator);
    const auto name = path.substr(0, end);
    if (!name.empty()) names.push_back(name);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return names;
}

namespace {

auto FindNamed(auto& values, std::string_view name) {
  const auto folded = FoldSettingsName(name);
  return std::find_if(values.begin(), values.end(),
                      [&](const auto& entry) { return FoldSettingsName(entry.first) == folded; });
}

}  // namespace

const SettingsValue* SettingsKey::FindValue(std::string_view name) const {
  const auto it = FindNamed(values_, name);
  return it == values_.end() ? nullptr : &it->second;
}

void SettingsKey::SetValue(std::string_view name, SettingsValue value) {
  const auto it = FindNamed(values_, name);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace_back(std::string(name), std::move(value));
  }
}

bool SettingsKey::DeleteValue(std::string_view name) {
  const auto it = FindNamed(values_, name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

SettingsKey* SettingsKey::FindSubkey(std::string_view name) const {
  const auto it = subkeys_.find(FoldSettingsName(name));
  return it == subkeys_.end() ? nullptr : it->second.get();
}

SettingsKey& SettingsKey::CreateSubkey(std::string_view name) {
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    throw std::invalid_argument("a settings key name holds a control character");
  }
  auto& slot = subkeys_[FoldSettingsName(name)];
  if (!slot) slot = std::make_unique<SettingsKey>(std::string(name));
  return *slot;
}

bool SettingsKey::DeleteSubkey(std::string_view name) { return subkeys_.erase(FoldSettingsName(name)) > 0; }

std::unique_ptr<SettingsKey> SettingsKey::Clone() const {
  auto copy = std::make_unique<SettingsKey>(name_);
  copy->values_ = values_;
  for (const auto& [folded, subkey] : subkeys_) copy->subkeys_.emplace(folded, subkey->Clone());
  return copy;
}

const SettingsKey* SettingsTree::FindKey(std::string_view path) const {
  const SettingsKey* key = root_.get();
  for (const auto name : SplitKeyPath(path)) {
    key = key->FindSubkey(name);
    if (!key) return nullptr;
  }
  return key;
}

SettingsKey* SettingsTree::FindMutableKey(std::string_view path) { return const_cast<SettingsKey*>(FindKey(path)); }

SettingsKey& SettingsTree::CreateKey(std::string_view path) {
  SettingsKey* key = root_.get();
  for (const auto name : SplitKeyPath(path)) key = &key->CreateSubkey(name);
  return *key;
}

bool SettingsTree::DeleteKey(std::string_view path) {
  auto names = SplitKeyPath(path);
  if (names.empty()) {
    const bool hadContent = !root_->Values().empty() || !root_->Subkeys().empty();
    root_ = std::make_unique<SettingsKey>(std::string());
    return hadContent;
  }
  const auto last = names.back();
  names.pop_back();
  SettingsKey* parent = root_.get();
  for (const auto name : names) {
    parent = parent->FindSubkey(name);
    if (!parent) return false;
  }
  return parent->DeleteSubkey(last);
}

const SettingsValue* SettingsTree::FindValue(std::string_view path, std::string_view name) const {
  const SettingsKey* key = FindKey(path);
  return key ? key->FindValue(name) : nullptr;
}

void SettingsTree::SetValue(std::string_view path, std::string_view name, SettingsValue value) {
  CreateKey(path).SetValue(name, std::move(value));
}

bool SettingsTree::DeleteValue(std::string_view path, std::string_view name) {
  SettingsKey* key = FindMutableKey(path);
  return key && key->DeleteValue(name);
}

}  // namespace ventrolo::sys
