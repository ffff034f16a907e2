#include "calc/props/calc_properties.h"

#include <charconv>

#include "base/exceptions.h"
#include "base/profile.h"
#include "base/registry.h"
#include "base/settings.h"
#include "base/strings.h"
#include "calc/props/props_dll.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMolEditSection = "MOLEDIT";

std::string ChoiceKey() { return ProfileRegKeyPath(kMolEditSection) + "\\" + std::string(kCalcPropsSection); }

}  // namespace

TCalcProperties TCalcProperties::Create() {
  std::vector<std::string> names{std::string(kFormulaProperty), std::string(kWeightProperty),
                                 std::string(kExactMassProperty)};
  try {
    const TVentroloPropsDLL library;
    for (int index = 0; index < library.PropertyCount(); ++index) names.push_back(library.GetPropertyName(index));
  } catch (const EQORException&) {
    // Without the library its properties are not listed.
  }
  for (const std::string_view other :
       {kSolubilityProperty, kBoilingPointProperty, kHammettProperty, kTautomersProperty})
    names.emplace_back(other);
  return CreateFrom(names);
}

TCalcProperties TCalcProperties::CreateFrom(const std::vector<std::string>& names) {
  TCalcProperties properties;
  for (const std::string& name : names) properties.Items.push_back({name, true});
  properties.ApplyStoredChoice();
  return properties;
}

void TCalcProperties::ApplyStoredChoice() {
  const std::string key = ChoiceKey();
  for (const std::string& name : UserRegValueNames(key)) {
    const int index = FindByName(name);
    if (index < 0) continue;
    const std::string text = UserRegReadStrDef(key, name, "");
    const std::string_view trimmed = TrimView(text);
    int value = 1;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty() && value == 0) {
      Items[static_cast<std::size_t>(index)].Selected = false;
    }
  }
}

void TCalcProperties::Store() const {
  const std::string key = ChoiceKey();
  RegDeleteValues(RegRoot::CurrentUser, MakeMakerRegPath(key));
  for (const TCalcProperty& property : Items) UserRegWriteStr(key, property.Name, property.Selected ? "1" : "0");
}

int TCalcProperties::FindByName(std::string_view name) const {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (SameText(Items[i].Name, name)) return static_cast<int>(i);
  }
  return -1;
}

bool TCalcProperties::IsShown(std::string_view name) const {
  const int index = FindByName(name);
  return index < 0 || Items[static_cast<std::size_t>(index)].Selected;
}

}  // namespace ventrolo
