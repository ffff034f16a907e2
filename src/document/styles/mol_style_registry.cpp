#include "document/styles/mol_style_registry.h"

#include "base/settings.h"
#include "system/guid.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDefaultDrawingValue = "DefaultMolDrawing";
constexpr std::string_view kStyleNameValue = "StyleName";
constexpr std::string_view kUseColorsValue = "UseColorsForDrawing";
constexpr std::string_view kSchemeNameValue = "ColorSchemeName";
constexpr std::string_view kIdentifierValue = "Identifier";

std::optional<std::string> ReadText(std::string_view key, std::string_view name) {
  std::string value;
  if (!UserRegReadStr(key, name, value)) return std::nullopt;
  return value;
}

}  // namespace

bool IsDefaultStyleName(std::string_view name) { return name == kDefaultStyleName; }

bool TMolStyleRegistry::GetDefaultMolDrawing() { return UserRegReadBoolDef(kMolStyleKey, kDefaultDrawingValue, true); }

std::string TMolStyleRegistry::GetStyleName() {
  return UserRegReadStrDef(kMolStyleKey, kStyleNameValue, kDefaultStyleName);
}

bool TMolStyleRegistry::GetUseColorsForDrawing() { return UserRegReadBoolDef(kMolStyleKey, kUseColorsValue, false); }

std::string TMolStyleRegistry::GetColorSchemeName() {
  return UserRegReadStrDef(kMolStyleKey, kSchemeNameValue, kDefaultColorSchemeName);
}

std::optional<std::string> TMolStyleRegistry::GetColorScheme(std::string_view name) {
  return ReadText(kColorSchemesKey, name);
}

std::optional<std::string> TMolStyleRegistry::GetIdentifier() { return ReadText(kMolStyleKey, kIdentifierValue); }

void TMolStyleRegistry::SetIdentifier(std::string_view id) { UserRegWriteStr(kMolStyleKey, kIdentifierValue, id); }

void TMolStyleRegistry::NewIdentifier() { SetIdentifier(sys::GUIDToText(sys::NewGUID())); }

}  // namespace ventrolo
