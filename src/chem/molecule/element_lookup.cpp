#include "chem/molecule/element_lookup.h"

#include <array>
#include <cctype>
#include <string>

namespace ventrolo {

namespace {

// The elements that organic structures use most, until the molecule reads the full element table.
struct KnownElement {
  std::string_view symbol;
  int atomicNumber;
  std::array<int, 4> valences;  ///< 0 ends the list
};

constexpr KnownElement kKnownElements[] = {
    {"H ", 1, {1}},           {"D ", 104, {1}},   {"T ", 105, {1}},      {"LI", 3, {1}},
    {"B ", 5, {3}},           {"C ", 6, {4}},     {"N ", 7, {3, 5}},     {"O ", 8, {2}},
    {"F ", 9, {1}},           {"NA", 11, {1}},    {"MG", 12, {2}},       {"AL", 13, {3}},
    {"SI", 14, {4}},          {"P ", 15, {3, 5}}, {"S ", 16, {2, 4, 6}}, {"CL", 17, {1, 3, 5, 7}},
    {"K ", 19, {1}},          {"CA", 20, {2}},    {"FE", 26, {2, 3}},    {"CU", 29, {1, 2}},
    {"ZN", 30, {2}},          {"GE", 32, {4}},    {"AS", 33, {3, 5}},    {"SE", 34, {2, 4, 6}},
    {"BR", 35, {1, 3, 5, 7}}, {"SN", 50, {2, 4}}, {"TE", 52, {2, 4, 6}}, {"I ", 53, {1, 3, 5, 7}},
    {"PT", 78, {2, 4}},       {"PB", 82, {2, 4}},
};

std::string Normal(std::string_view symbol) {
  std::string text(symbol.substr(0, 2));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text.resize(2, ' ');
  return text;
}

}  // namespace

std::optional<ElementFacts> LookUpElement(std::string_view symbol) {
  if (symbol.size() > 2) return std::nullopt;
  const std::string key = Normal(symbol);
  for (const KnownElement& element : kKnownElements) {
    if (element.symbol != key) continue;
    ElementFacts facts{element.atomicNumber, {}};
    for (int v : element.valences) {
      if (v != 0) facts.valences.push_back(v);
    }
    return facts;
  }
  return std::nullopt;
}

}  // namespace ventrolo
