// Short, stable names for long texts such as installation folders, so that a text can name a settings key.
// The mapping lives in one key: each text is a value whose name is a number of at least three digits ("001",
// "002", ...) and whose data is the text.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace ventrolo {

class TRegMapper {
 public:
  /// Key below the maker's branch of the settings.
  explicit TRegMapper(std::string key_path);
  virtual ~TRegMapper() = default;

  /// The name of the text; a new text gets the next free name, written to the settings at once.
  std::string ValueNameOf(std::string_view text);
  /// Reads the mapping again; values that are not texts, and empty ones, are left out.
  void Load();
  const std::string& KeyPath() const { return key_path_; }

 protected:
  /// The lowest free number from the counter on, as a name.
  virtual std::string NextFreeName();

 private:
  std::string key_path_;
  std::map<std::string, std::string> names_;
  std::set<std::string> taken_;
  std::uint32_t counter_ = 1;
};

/// A number as a name of at least three digits.
std::string MappedName(std::uint32_t number);

}  // namespace ventrolo
