#include "screen/look/reg_mapper.h"

#include <fmt/format.h>

#include "base/settings.h"

namespace ventrolo {

std::string MappedName(std::uint32_t number) { return fmt::format("{:03}", number); }

TRegMapper::TRegMapper(std::string key_path) : key_path_(std::move(key_path)) { Load(); }

void TRegMapper::Load() {
  counter_ = 1;
  names_.clear();
  taken_.clear();
  // The test accepts nothing, so that every value is visited.
  UserRegFindValue(key_path_, [this](const RegValueView& value) {
    if (value.kind == RegValueKind::Text && !value.name.empty() && !value.data.empty()) {
      std::string_view data = value.data;
      if (data.back() == '\0') data.remove_suffix(1);
      names_[std::string(data)] = std::string(value.name);
      taken_.insert(std::string(value.name));
    }
    return false;
  });
}

std::string TRegMapper::NextFreeName() {
  while (taken_.contains(MappedName(counter_))) ++counter_;
  return MappedName(counter_);
}

std::string TRegMapper::ValueNameOf(std::string_view text) {
  if (const auto found = names_.find(std::string(text)); found != names_.end()) return found->second;
  std::string name = NextFreeName();
  names_[std::string(text)] = name;
  taken_.insert(name);
  UserRegWriteStr(key_path_, name, text);
  return name;
}

}  // namespace ventrolo
