#include "chem/perception/element_check.h"

#include <algorithm>
#include <array>

namespace ventrolo {

bool IsKnownElementSymbol(std::string_view symbol) {
  // The symbols of atoms that stand for something other than one element: generic and list queries,
  // attachment points and blank atoms.
  static constexpr std::array<std::string_view, 9> kNotElements = {"A ", "Q ", "L ", "NL", "R ", "X ", "* ", "  ", ""};
  return std::find(kNotElements.begin(), kNotElements.end(), symbol) == kNotElements.end();
}

}  // namespace ventrolo
