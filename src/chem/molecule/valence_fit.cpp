#include "chem/molecule/valence_fit.h"

#include <algorithm>
#include <array>

#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

// The hydrogen isotopes carry hydrogen's number, so Rf and Db (104, 105) are metals like their neighbours.
constexpr std::array kNonMetals = {1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 32, 33, 34, 35, 50, 52, 53, 82};

/// The most neighbours a metal atom of the element may have.
int MetalNeighbourLimit(int atomicNumber) {
  if (atomicNumber == 2 || atomicNumber == 3) return 4;
  if (atomicNumber >= 10 && atomicNumber <= 12) return 6;
  if ((atomicNumber >= 56 && atomicNumber <= 70) || (atomicNumber >= 88 && atomicNumber <= 102)) return 10;
  return 8;
}

/// The element's allowed valences in the order of its valence list.
std::vector<int> AllowedValences(const TElement& element) {
  std::vector<int> valences;
  for (std::string_view word : ValenceWords(element.Valences)) {
    int valence = 0;
    if (ReadValenceWord(word, valence)) valences.push_back(valence);
  }
  return valences;
}

}  // namespace

bool IsMetalByNumber(int atomicNumber) {
  return std::find(kNonMetals.begin(), kNonMetals.end(), atomicNumber) == kNonMetals.end();
}

bool IsValenceAllowed(std::string_view symbol, int valence) {
  const TElement* element = FindElement(symbol, false);
  if (!element || IsMetalByNumber(element->AtomicNumber)) return true;
  const std::vector<int> allowed = AllowedValences(*element);
  return std::find(allowed.begin(), allowed.end(), valence) != allowed.end();
}

bool FitAtomHydrogens(TAtom& atom) {
  const TElement* element = FindElement(atom.Symbol, false);
  if (!element) return false;
  if (IsMetalByNumber(element->AtomicNumber)) {
    atom.HCount = 0;
    return AtomNeighbourCount(atom) <= MetalNeighbourLimit(element->AtomicNumber);
  }
  const int valence = AtomValence(atom);
  const std::vector<int> allowed = AllowedValences(*element);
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
