#include "store/lmdoc/macro_command.h"

#include <array>
#include <optional>
#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/text_words.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDefaultKeyword = "DEFAULT";
constexpr std::string_view kFieldSeparator = ";";

/// In the order they are tested: OFFRANGE before FILLSTRING.
constexpr std::array<std::pair<std::string_view, MacroParamType>, 14> kKeywords = {{
    {"INT", MacroParamType::Int},
    {"LONG", MacroParamType::Long},
    {"REAL", MacroParamType::Real},
    {"STRING", MacroParamType::String},
    {"BOOLEAN", MacroParamType::Boolean},
    {"FILENAME", MacroParamType::FileName},
    {"LIST", MacroParamType::List},
    {"DIRECTORY", MacroParamType::Directory},
    {"REALRANGE", MacroParamType::RealRange},
    {"FULLRANGE", MacroParamType::FullRange},
    {"OFFRANGE", MacroParamType::OffRange},
    {"FILLSTRING", MacroParamType::FillString},
    {"VARIABLE", MacroParamType::Variable},
    {"LONGRANGE", MacroParamType::LongRange},
}};

/// The fields of a description in order; reading past the end gives empty fields.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view text) : fields_(SplitFields(text, kFieldSeparator)) {}
  std::string Next() { return next_ < fields_.size() ? fields_[next_++] : std::string(); }

 private:
  std::vector<std::string> fields_;
  std::size_t next_ = 0;
};

bool HasLimits(MacroParamType type) {
  switch (type) {
    case MacroParamType::Int:
    case MacroParamType::Long:
    case MacroParamType::Real:
    case MacroParamType::RealRange:
    case MacroParamType::FullRange:
    case MacroParamType::OffRange:
    case MacroParamType::LongRange:
      return true;
    default:
      return false;
  }
}

std::optional<std::int32_t> NumberField(const std::string& field) {
  std::int32_t value = 0;
  if (field.empty() || !TextToIntHex(TrimStr(field), value)) return std::nullopt;
  return value;
}

}  // namespace

MacroParamType MacroParamTypeOf(std::string_view keyword) {
  for (const auto& [text, type] : kKeywords) {
    if (keyword == text) return type;
  }
  return MacroParamType::None;
}

// TMacroParamInfo

TMacroParamInfo::TMacroParamInfo(std::string_view name, std::string_view caption) : name_(name), caption_(caption) {}

TMacroParamInfo::TMacroParamInfo(const TMacroParamInfo& source)
    : name_(source.name_),
      index_(source.index_),
      caption_(source.caption_),
      type_(source.type_),
      minText_(source.minText_),
      maxText_(source.maxText_),
      describedDefault_(source.describedDefault_),
      defaultText_(source.defaultText_),
      values_(source.values_),
      hasValues_(source.hasValues_),
      conditionMask_(source.conditionMask_),
      conditionGroup_(source.conditionGroup_),
      defaultSet_(source.defaultSet_),
      markedDefault_(source.markedDefault_) {}

bool TMacroParamInfo::SetDefaultText(std::string_view text) {
  defaultText_ = text;
  defaultSet_ = true;
  return true;
}

void TMacroParamInfo::SetValues(const std::vector<std::string>& values) {
  values_ = values;
  hasValues_ = true;
}

void TMacroParamInfo::AddValue(std::string_view value) {
  if (hasValues_) values_.emplace_back(value);
}

int TMacroParamInfo::ValueIndex() const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (SameText(values_[i], defaultText_)) return static_cast<int>(i);
  }
  return -1;
}

void TMacroParamInfo::SetConditionMask(std::int32_t mask) {
  conditionMask_ = (mask == kSelectorMask && type_ != MacroParamType::List) ? 0 : mask;
}

void TMacroParamInfo::SetConditionGroup(std::int32_t group) {
  conditionGroup_ = conditionMask_ == 0 ? kNoConditionGroup : group;
}

bool ParseMacroParamDefault(TMacroParamInfo& param, std::string_view description) {
  if (description.empty()) return false;
  FieldCursor fields(description);
  param.SetName(fields.Next());
  param.SetCaption(fields.Next());
  param.SetType(MacroParamTypeOf(fields.Next()));
  const MacroParamType type = param.Type();
  if (type == MacroParamType::List) {
    param.SetValues({});
    for (std::string value = fields.Next(); !value.empty(); value = fields.Next()) param.AddValue(value);
    if (param.Values().empty()) throw EFail("the list parameter \"{}\" names no value", param.Name());
    param.SetDescribedDefault(param.Values().front());
    param.SetDefaultText(param.Values().front());
  } else if (HasLimits(type)) {
    param.SetMinText(fields.Next());
    param.SetMaxText(fields.Next());
    param.SetDescribedDefault(fields.Next());
    param.SetDefaultText(param.DescribedDefault());
  } else if (type != MacroParamType::None) {
    param.SetDescribedDefault(fields.Next());
    param.SetDefaultText(param.DescribedDefault());
  }
  std::int32_t mask = 0;
  std::int32_t group = 0;
  if (const std::optional<std::int32_t> number = NumberField(fields.Next())) {
    mask = *number;
    group = NumberField(fields.Next()).value_or(0);
  }
  if (SameText(fields.Next(), kDefaultKeyword)) param.SetMarkedDefault(true);
  param.SetConditionMask(mask);
  param.SetConditionGroup(group);
  return true;
}

// TMacroParams

TMacroParams::TMacroParams(const TMacroParams& source, const TMacroCommandInfo* owner) : owner_(owner) {
  for (const auto& param : source.items_) Add(param->Clone());
}

TMacroParamInfo& TMacroParams::Add(std::unique_ptr<TMacroParamInfo> param) {
  param->owner_ = this;
  items_.push_back(std::move(param));
  return *items_.back();
}

std::unique_ptr<TMacroParamInfo> TMacroParams::Detach(const TMacroParamInfo& param) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->get() != &param) continue;
    std::unique_ptr<TMacroParamInfo> taken = std::move(*it);
    items_.erase(it);
    taken->owner_ = nullptr;
    return taken;
  }
  return nullptr;
}

TMacroParamInfo* TMacroParams::FindParam(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& param : items_) {
    if (SameText(param->Name(), name)) return param.get();
  }
  return nullptr;
}

// TMacroCommandInfo

TMacroCommandInfo::TMacroCommandInfo(std::string_view name) : params_(this), name_(name) {}

TMacroCommandInfo::TMacroCommandInfo(const TMacroCommandInfo& source)
    : text_(source.text_),
      params_(source.params_, this),
      firstFlag_(source.firstFlag_),
      secondFlag_(source.secondFlag_),
      name_(source.name_),
      index_(source.index_),
      kind_(source.kind_),
      data_(source.data_) {}

TMacroParamInfo& TMacroCommandInfo::AddParam(std::string_view description) {
  auto param = std::make_unique<TMacroParamInfo>();
  ParseMacroParamDefault(*param, description);
  return params_.Add(std::move(param));
}

std::string TMacroCommandInfo::ParamText(std::string_view name) const {
  const TMacroParamInfo* param = FindParam(name);
  return param ? param->DefaultText() : std::string();
}

std::uint32_t TMacroCommandInfo::GetSelectorMask(std::int32_t group) const {
  for (const auto& param : params_) {
    if (param->ConditionMask() != kSelectorMask || param->ConditionGroup() != group) continue;
    // A value outside the list (-1) gives the top bit, as the shift count is taken modulo 32.
    const auto shift = static_cast<std::uint32_t>(param->ValueIndex()) % 32u;
    return 1u << shift;
  }
  return 0;
}

void TMacroCommandInfo::RemoveInapplicableParams() {
  std::vector<const TMacroParamInfo*> inapplicable;
  for (const auto& param : params_) {
    if (param->ConditionMask() == 0) continue;
    const std::uint32_t selected = GetSelectorMask(param->ConditionGroup());
    if (selected != 0 && (selected & static_cast<std::uint32_t>(param->ConditionMask())) == 0)
      inapplicable.push_back(param.get());
  }
  for (const TMacroParamInfo* param : inapplicable) params_.Detach(*param);
}

}  // namespace ventrolo
