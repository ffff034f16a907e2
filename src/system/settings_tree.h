// The settings as a tree of keys, each with named, typed values and subkeys, and its text form. Names are
// matched without regard to case and kept as first written; values keep the order in which they were
// first written, subkeys are ordered by name. Texts and names are code page 1252.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo::sys {

/// The kinds of value, numbered as the registry numbers them.
enum class ValueKind : std::uint8_t { Text = 1, Binary = 3, DWord = 4 };

struct SettingsValue {
  ValueKind kind = ValueKind::Text;
  /// The text, the raw bytes, or the four little-endian bytes of a DWord.
  std::string data;

  static SettingsValue Text(std::string_view text) { return {ValueKind::Text, std::string(text)}; }
  static SettingsValue Binary(std::string_view bytes) { return {ValueKind::Binary, std::string(bytes)}; }
  static SettingsValue DWord(std::uint32_t value);
  /// The number of a DWord value; std::nullopt for the other kinds.
  std::optional<std::uint32_t> AsDWord() const;

  bool operator==(const SettingsValue&) const = default;
};

/// The key separator of settings paths: "Software\Zovuvov (QOR)\Common Settings".
inline constexpr char kKeySeparator = '\\';

/// The name with its letters folded to one case, as names are compared.
std::string FoldSettingsName(std::string_view name);
/// The names of a key path; empty parts (doubled, leading or trailing separators) are dropped.
std::vector<std::string_view> SplitKeyPath(std::string_view path);

class SettingsKey {
 public:
  explicit SettingsKey(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<std::pair<std::string, SettingsValue>>& Values() const { return values_; }
  /// Subkeys by folded name.
  const std::map<std::string, std::unique_ptr<SettingsKey>>& Subkeys() const { return subkeys_; }

  const SettingsValue* FindValue(std::string_view name) const;
  void SetValue(std::string_view name, SettingsValue value);
  bool DeleteValue(std::string_view name);
  void DeleteAllValues() { values_.clear(); }

  SettingsKey* FindSubkey(std::string_view name) const;
  SettingsKey& CreateSubkey(std::string_view name);
  bool DeleteSubkey(std::string_view name);

  std::unique_ptr<SettingsKey> Clone() const;

 private:
  std::string name_;
  std::vector<std::pair<std::string, SettingsValue>> values_;
  std::map<std::string, std::unique_ptr<SettingsKey>> subkeys_;
};

class SettingsTree {
 public:
  SettingsTree() : root_(std::make_unique<SettingsKey>(std::string())) {}
  SettingsTree(const SettingsTree& other) : root_(other.root_->Clone()) {}
  SettingsTree& operator=(const SettingsTree& other) {
    root_ = other.root_->Clone();
    return *this;
  }
  SettingsTree(SettingsTree&&) noexcept = default;
  SettingsTree& operator=(SettingsTree&&) noexcept = default;

  /// The key at a path (the root for an empty path); nullptr when it does not exist.
  const SettingsKey* FindKey(std::string_view path) const;
  /// Creates the key and the keys above it as needed. A name with a control character raises
  /// std::invalid_argument.
  SettingsKey& CreateKey(std::string_view path);
  /// Removes the key with its subkeys; the root loses its values and subkeys. False when it did not exist.
  bool DeleteKey(std::string_view path);

  const SettingsValue* FindValue(std::string_view path, std::string_view name) const;
  void SetValue(std::string_view path, std::string_view name, SettingsValue value);
  bool DeleteValue(std::string_view path, std::string_view name);

  /// The text form (UTF-8), as docs/formats.md describes it.
  std::string ToText() const;
  /// Reads the text form. A line that cannot be read is left out and described in problems, so that the
  /// caller can keep the damaged file before it is replaced.
  static SettingsTree FromText(std::string_view text, std::vector<std::string>& problems);

 private:
  SettingsKey* FindMutableKey(std::string_view path);

  std::unique_ptr<SettingsKey> root_;
};

}  // namespace ventrolo::sys
