#include "chem/molecule/valence_rules.h"

#include <algorithm>
#include <array>

#include "chem/molecule/element_lookup.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

constexpr std::array kNonMetals = {1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 32, 33, 34, 35, 50, 52, 53, 82, 104, 105};

/// The most neighbours a metal atom of the element may have.
int MetalNeighbourLimit(int atomicNumber) {
  if (atomicNumber == 2 || atomicNumber == 3) return 4;
  if (atomicNumber >= 10 && atomicNumber <= 12) return 6;
  if ((atomicNumber >= 56 && atomicNumber <= 70) || (atomicNumber >= 88 && atomicNumber <= 102)) return 10;
  return 8;
}

}  // namespace

bool IsMetalByNumber(int atomicNumber) {
  return std::find(kNonMetals.begin(), kNonMetals.end(), atomicNumber) == kNonMetals.end();
}

bool IsValenceAllowed(std::string_view symbol, int valence) {
  const std::optional<ElementFacts> element = LookUpElement(symbol);
  if (!element || IsMetalByNumber(element->atomicNumber)) return true;
  return std::find(element->valences.begin(), element->valences.end(), valence) != element->valences.end();
}

bool FitAtomHydrogens(TAtom& atom) {
  const std::optional<ElementFacts> element = LookUpElement(atom.Symbol);
  if (!element) return false;
  if (IsMetalByNumber(element->atomicNumber)) {
    atom.HCount = 0;
    return AtomNeighbourCount(atom) <= MetalNeighbourLimit(element->atomicNumber);
  }
  const int valence = AtomValence(atom);
  const auto& allowed = element->valences;
  if (std::find(allowed.begin(), allowed.end(), valence) != allowed.end()) return true;
  const int withoutHydrogens = valence - atom.HCount;
  for (int v : allowed) {
    if (withoutHydrogens <= v) {
      atom.HCount = static_cast<std::uint8_t>(v - withoutHydrogens);
      return true;
    }
  }
  atom.HCount = 0;
  return false;
}

}  // namespace ventrolo
