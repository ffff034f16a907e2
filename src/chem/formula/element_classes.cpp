#include "chem/formula/element_classes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

/// H, B, C, N, O, F, Si, P, S, Cl, As, Se, Br, Te, I and the hydrogen isotopes.
constexpr std::array<int, 17> kOrganicPositions = {
    0, 4, 5, 6, 7, 8, 13, 14, 15, 16, 32, 33, 34, 51, 52, kDeuteriumPosition, kTritiumPosition};
/// Germanium, tin and lead fill up with hydrogens too.
constexpr std::array<int, 3> kHydrogenFillingExtra = {31, 49, 81};
constexpr std::array<std::string_view, 5> kSemimetals = {"GE", "SN", "PB", "SB", "BI"};
constexpr int kHighestValence = 7;
constexpr int kTripletRadical = 3;

// The cache of default valences, keyed by (first letter - 64) * 32 + (second letter - 64) with a blank
// counting 0, covers upper-case symbols only.
constexpr int kKeyLetterBase = 64;
constexpr int kKeyRowLength = 32;
constexpr int kCacheSize = ('Z' - kKeyLetterBase) * kKeyRowLength + ('Z' - kKeyLetterBase) + 1;
constexpr std::uint8_t kUnknownValence = 255;

struct DefaultValences {
  DefaultValences() {
    for (auto& entry : Entries) entry.store(kUnknownValence, std::memory_order_relaxed);
  }
  std::array<std::atomic<std::uint8_t>, kCacheSize> Entries;
};

std::array<std::atomic<std::uint8_t>, kCacheSize>& DefaultValenceCache() {
  static DefaultValences cache;
  return cache.Entries;
}

/// The symbol upper-cased and padded to two characters, as atom records hold it.
std::string PaddedUpper(std::string_view symbol) { return NormalAtomSymbol(symbol.substr(0, 2)); }

template <std::size_t N>
bool Contains(const std::array<int, N>& set, int value) {
  for (int x : set) {
    if (x == value) return true;
  }
  return false;
}

bool InOrganicSet(int position) { return Contains(kOrganicPositions, position); }

bool InHydrogenFillingSet(int position) { return InOrganicSet(position) || Contains(kHydrogenFillingExtra, position); }

int FirstValence(const TElement& element) {
  std::vector<std::string_view> words = ValenceWords(element.Valences);
  int valence = 0;
  return !words.empty() && ReadValenceWord(words.front(), valence) ? valence : -1;
}

}  // namespace

bool IsOrganicElement(std::string_view symbol) { return InOrganicSet(ElementIndexOf(symbol, false)); }

bool IsMetalElement(std::string_view symbol) {
  std::int32_t position = ElementIndexOf(symbol, false);
  if (position < 0 || InOrganicSet(position)) return false;
  std::string key = PaddedUpper(symbol);
  for (std::string_view semimetal : kSemimetals) {
    if (key == semimetal) return false;
  }
  return true;
}

bool IsHydrogenFillingElement(std::string_view symbol) {
  const TElement* element = FindElement(symbol, false);
  return element && InHydrogenFillingSet(element->AtomicNumber - 1);
}

int RadicalValence(int radical) { return radical == kTripletRadical ? 2 : radical; }

int AtomBondOrderSum(const TAtom& atom) {
  int sum = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    // Unlike the bond valence of a code, an entry without order digit still counts one here.
    sum += BondOrderOfCode(entry.Code) == bond_order::kNone ? 1 : BondValenceByOrderDigit(entry.Code);
  }
  return sum;
}

int AtomTotalValence(const TAtom& atom) { return AtomBondOrderSum(atom) + atom.HCount + RadicalValence(atom.Radical); }

int NeutralValence(const TAtom& atom, int charge, bool organicOnly) {
  int v = AtomTotalValence(atom);
  if (organicOnly && !IsOrganicElement(atom.Symbol)) return v + charge;
  return DefaultValence(atom.Symbol) == v - charge ? v - charge : v + charge;
}

int AtomNeutralValence(const TAtom& atom, bool organicOnly) { return NeutralValence(atom, atom.Charge, organicOnly); }

int MissingHydrogens(const TAtom& atom) {
  const TElement* element = FindElement(atom.Symbol, false);
  if (!element || !InHydrogenFillingSet(element->AtomicNumber - 1)) return 0;
  int n = AtomValence(atom) + RadicalValence(atom.Radical) - atom.HCount;
  for (std::string_view word : ValenceWords(element->Valences)) {
    int v = 0;
    if (ReadValenceWord(word, v) && v >= n) return v - n;
  }
  return 0;
}

int ElementDefaultValence(std::string_view symbol) {
  bool cacheable = !symbol.empty() && symbol.size() <= 2 && IsUpperLetter(symbol[0]) &&
                   (symbol.size() == 1 || symbol[1] == ' ' || IsUpperLetter(symbol[1]));
  if (!cacheable) {
    const TElement* element = FindElement(symbol, false);
    int valence = element ? FirstValence(*element) : -1;
    return valence < 0 ? 0 : valence;
  }
  int second = symbol.size() == 2 && symbol[1] != ' ' ? symbol[1] - kKeyLetterBase : 0;
  std::atomic<std::uint8_t>& entry = DefaultValenceCache()[(symbol[0] - kKeyLetterBase) * kKeyRowLength + second];
  std::uint8_t cached = entry.load(std::memory_order_relaxed);
  if (cached != kUnknownValence) return cached;
  const TElement* element = FindElement(symbol, false);
  int valence = element ? FirstValence(*element) : -1;
  if (valence < 0 || valence >= kUnknownValence) return 0;
  entry.store(static_cast<std::uint8_t>(valence), std::memory_order_relaxed);
  return valence;
}

int DefaultValence(std::string_view symbol) {
  std::string key = PaddedUpper(symbol);
  if (key == "GE" || key == "SN" || key == "PB") return 4;
  if (key == "HG") return 2;
  if (key == "Y " && ChemSwitches().YUnivalent) return 1;
  return ElementDefaultValence(symbol);
}

bool IsAllowedValence(std::string_view symbol, int valence) {
  if (valence < 0 || valence > kHighestValence || symbol.empty()) return false;
  const TElement* element = FindElement(symbol, false);
  if (!element) return false;
  std::string key = PaddedUpper(symbol);
  if ((key == "B " && valence == 5) || (key == "SI" && valence == 6) || (key == "P " && valence == 7)) return true;
  if (valence == 0 && IsMetalElement(symbol)) return true;
  for (std::string_view word : ValenceWords(element->Valences)) {
    int v = 0;
    if (ReadValenceWord(word, v) && v == valence) return true;
  }
  return false;
}

int BondValenceByOrderDigit(int code) {
  // The order digit alone carries no mark, so the order-4 mark plays no part here.
  const int digit = BondOrderOfCode(code);
  return digit == bond_order::kNone ? 0 : EntryValence(digit);
}

int BondValenceSum(const TMolecule& molecule, int atom) {
  const TAtom* record = molecule.Atom(atom);
  if (!record) return 0;
  int sum = 0;
  bool aromatic = false;
  for (const TNeighbourEntry& entry : record->Neighbours) {
    if (!entry.IsOccupied()) continue;
    sum += BondValenceByOrderDigit(entry.Code);
    aromatic = aromatic || entry.Code == bond_code::kAromatic;
  }
  return sum + (aromatic ? 1 : 0);
}

bool IsValenceAcceptable(const TMolecule& molecule, int atom) {
  const TAtom* record = molecule.Atom(atom);
  if (!record) return false;
  if (record->Symbol == atom_symbol::kAttachment || record->Symbol == "  ") return true;
  if (record->Symbol == atom_symbol::kCarbon && record->Charge != 0 && AtomBondOrderSum(*record) > 4) return false;
  return IsAllowedValence(record->Symbol, AtomNeutralValence(*record, true));
}

}  // namespace ventrolo
