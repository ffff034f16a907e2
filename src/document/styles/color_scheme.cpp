#include "document/styles/color_scheme.h"

#include <array>

#include "base/numbers.h"
#include "base/text_words.h"
#include "document/styles/mol_style_registry.h"

namespace ventrolo {
namespace {

constexpr std::string_view kEntrySeparators = ";";
constexpr std::string_view kFieldSeparators = ",";

struct TSchemeRow {
  std::string_view Element;
  std::string_view Color;
};

constexpr std::string_view kHalogenColor = "$00C200";
constexpr std::string_view kMetalColor = "$96C100";

constexpr std::array<TSchemeRow, 4> kMainRows{
    {{"S ", "$00A1A1"}, {"O ", "$0000E1"}, {"N ", "$FF0000"}, {"P ", "$E000E0"}}};
constexpr std::array<std::string_view, 4> kHalogens{"F ", "Cl", "Br", "I "};
constexpr std::array<std::string_view, 47> kMetals{
    "Li", "Na", "K ", "Rb", "Cs", "Be", "Mg", "Ca", "Sr", "Ba", "Sc", "Ti", "V ", "Cr", "Mn", "Fe",
    "Co", "Ni", "Cu", "Zn", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "Hf", "Ta", "W ",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Al", "Ga", "In", "Tl", "Ge", "Sn", "Pb", "Sb", "Bi"};

}  // namespace

TCSItem::TCSItem(std::string_view entry) : Element(ExtractWord(1, entry, kFieldSeparators)) {
  std::int32_t value = 0;
  if (TextToIntHex(ExtractWord(2, entry, kFieldSeparators), value)) Color = static_cast<TColor>(value);
}

TCSScheme::TCSScheme(std::string name, std::string_view text) : TCSScheme() {
  LoadFromText(text);
  Name = std::move(name);
}

std::unique_ptr<TCSScheme> TCSScheme::CreateDefault() {
  auto scheme = std::make_unique<TCSScheme>();
  scheme->Name = kDefaultColorSchemeName;
  scheme->LoadFromText(DefaultColorSchemeText());
  return scheme;
}

bool TCSScheme::LoadFromText(std::string_view text) {
  if (text.empty()) return false;
  FreeAll();
  std::size_t position = 0;
  std::string token;
  while (NextToken(text, position, kEntrySeparators, token)) Insert(std::make_unique<TCSItem>(token));
  Changed = false;
  return Count() > 0;
}

TColor TCSScheme::FindElementColor(const std::string& symbol) const {
  int index = 0;
  return Search(symbol, index) ? At(index)->Color : 0;
}

std::string DefaultColorSchemeText() {
  std::string text;
  auto add = [&](std::string_view element, std::string_view color) {
    if (!text.empty()) text += ';';
    text.append(element).append(",").append(color);
  };
  for (const TSchemeRow& row : kMainRows) add(row.Element, row.Color);
  for (std::string_view element : kHalogens) add(element, kHalogenColor);
  for (std::string_view element : kMetals) add(element, kMetalColor);
  return text;
}

bool IsDefaultColorSchemeName(std::string_view name) { return name == kDefaultColorSchemeName; }

}  // namespace ventrolo
