#include "chem/perception/aromaticity.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "chem/elements/element_table.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/perception/aroma_detector.h"
#include "chem/perception/aromatic_conversion.h"
#include "chem/perception/bond_graph.h"
#include "chem/perception/ring.h"
#include "chem/perception/ring_search.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

constexpr int kAzuleneSmallRing = 5;
constexpr int kAzuleneLargeRing = 7;
constexpr int kSixRing = 6;
/// A Hückel count is 4n + 2, and may differ from the ring size by this much.
constexpr int kHueckelStep = 4;
constexpr int kHueckelBase = 2;
constexpr int kSizeWindow = 2;

/// The order of a bond as the electron rules read it: the code itself up to 10, else its last digit.
int ElectronRuleOrder(std::int32_t code) { return code <= 10 ? code : code % 10; }

bool SymbolIn(std::string_view symbol, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), symbol) != set.end();
}

bool IsKnownElementSymbol(std::string_view symbol) {
  const TElement* element = FindElement(symbol, false);
  return element && element->AtomicNumber > 0;
}

int PiElectronsOfAtom(const TMolecule& molecule, int atom, std::span<const int> sortedSet, int setSize) {
  const TAtom& record = *molecule.Atom(atom);
  // Most ring atoms are settled by their bonds alone: whether the atom is aromatic and its valence are read
  // only when a rule asks for them.
  std::optional<bool> aromaticAtom;
  const auto aromatic = [&] {
    if (!aromaticAtom) aromaticAtom = molecule.IsAromaticAtom(record);
    return *aromaticAtom;
  };
  int singles = 0, doubles = 0;
  ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry& entry) {
    const int order = ElectronRuleOrder(entry.Code);
    if (order == bond_order::kRingSingle) ++singles;
    if (order == bond_order::kRingDouble &&
        (std::binary_search(sortedSet.begin(), sortedSet.end(), neighbour) || aromatic()))
      ++doubles;
  });
  const std::string_view symbol = record.Symbol;
  if (singles >= 1 && doubles == 1 && (setSize == kSixRing || IsKnownElementSymbol(symbol))) return 1;
  const int valence = AtomValence(record);
  if (singles == 2 && valence == 2 && SymbolIn(symbol, {"O ", "S ", "SE", "TE"})) return 2;
  if (singles == 3 && valence == 3 && symbol == "N " && aromatic()) return 1;
  if (singles >= 2 && valence == 3 && SymbolIn(symbol, {"N ", "P ", "AS"})) return 2;
  if (singles >= 2 && valence == 4 && symbol == atom_symbol::kCarbon && record.Charge == -1) return 2;
  if (singles >= 2 && valence == 2 && symbol == atom_symbol::kCarbon && record.Charge == 1) return 0;
  if (singles >= 2 && record.Charge > 0) return 0;
  return kNoElectronRule;
}

/// Every atom "C ", uncharged, with a double bond that is a path bond of one of the two rings.
bool PassesAzuleneAtomCheck(const TMolecule& molecule, const TRing& ring, const TRing& a, const TRing& b) {
  for (const int atom : ring.Atoms) {
    const TAtom* record = molecule.Atom(atom);
    if (!record || record->Symbol != atom_symbol::kCarbon || record->Charge != 0) return false;
    bool hasDouble = false;
    ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry& entry) {
      const int order = BondOrderOfCode(entry.Code);
      if ((order == bond_order::kRingDouble || order == bond_order::kChainDouble) &&
          (a.HasBond(atom, neighbour) || b.HasBond(atom, neighbour)))
        hasDouble = true;
    });
    if (!hasDouble) return false;
  }
  return true;
}

bool PassesAzuleneTest(const TMolecule& molecule, const TRing& ring) {
  if (!molecule.Rings || (ring.Count != kAzuleneSmallRing && ring.Count != kAzuleneLargeRing)) return false;
  const int partnerSize = ring.Count == kAzuleneSmallRing ? kAzuleneLargeRing : kAzuleneSmallRing;
  bool found = false;
  molecule.Rings->ForEach([&](const TRing& other) {
    if (found || &other == &ring || other.Count != partnerSize) return;
    found = PassesAzuleneAtomCheck(molecule, ring, ring, other) && PassesAzuleneAtomCheck(molecule, other, ring, other);
  });
  return found;
}

/// One pass of the ring rule over the rings not yet aromatic; true when a ring became aromatic.
bool MarkPass(TMolecule& molecule) {
  bool changed = false;
  for (int i = 0; i < molecule.Rings->Count(); ++i) {
    TRing& ring = *molecule.Rings->At(i);
    if (!ring.Aromatic && molecule.IsAromaticRing(ring)) {
      SetRingAromatic(molecule, ring);
      changed = true;
    }
  }
  return changed;
}

/// Bonds that a file gives as aromatic (code 4) carry no electrons of their own: their Kekulé structure is
/// perceived in a copy, and the bonds marked there are marked here.
void MarkKekuleFormMarks(TMolecule& molecule) {
  TMolecule kekule;
  if (!KekuleFormOf(molecule, kekule)) return;
  kekule.Perceive();
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    TAtom& record = *molecule.Atom(atom);
    const TAtom& form = *kekule.Atom(atom);
    for (std::size_t k = 0; k < record.Neighbours.size(); ++k) {
      TNeighbourEntry& entry = record.Neighbours[k];
      if (entry.IsOccupied() && form.Neighbours[k].Atom == entry.Atom && form.Neighbours[k].Aromatic)
        entry.Aromatic = true;
    }
  }
}

}  // namespace

std::vector<int> AtomPiElectrons(const TMolecule& molecule, std::span<const int> atoms) {
  // A ring's atoms come ascending; any other set is sorted aside for the searches.
  std::span<const int> sorted = atoms;
  std::vector<int> copy;
  if (!std::is_sorted(atoms.begin(), atoms.end())) {
    copy.assign(atoms.begin(), atoms.end());
    std::sort(copy.begin(), copy.end());
    sorted = copy;
  }
  std::vector<int> values;
  values.reserve(atoms.size());
  for (const int atom : atoms)
    values.push_back(molecule.IsValidAtom(atom)
                         ? PiElectronsOfAtom(molecule, atom, sorted, static_cast<int>(atoms.size()))
                         : kNoElectronRule);
  return values;
}

bool HasHueckelElectrons(const TMolecule& molecule, std::span<const int> atoms) {
  const std::vector<int> values = AtomPiElectrons(molecule, atoms);
  const auto& generic = ChemSwitches().GenericAromaticSymbols;
  const auto isGeneric = [&](int atom) {
    const TAtom* record = molecule.Atom(atom);
    return record && generic.contains(record->Symbol);
  };
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == kNoElectronRule && !isGeneric(atoms[i])) return false;
  if (!generic.empty() && std::any_of(atoms.begin(), atoms.end(), isGeneric)) return true;
  int sum = 0;
  for (const int value : values) sum += std::max(value, 0);
  const int n = static_cast<int>(atoms.size());
  const bool hueckel = sum - kHueckelBase >= 0 && (sum - kHueckelBase) % kHueckelStep == 0;
  return hueckel && n - kSizeWindow <= sum && sum <= n + kSizeWindow;
}

void ClearAromaticMarks(TMolecule& molecule) {
  // Empty slots may hold a flag from a bond deleted earlier: every slot is cleared.
  for (int atom = 1; atom <= molecule.Count(); ++atom)
#pragma GCC unroll kMaxNeighbours
    for (TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) entry.Aromatic = false;
  if (molecule.Rings) molecule.Rings->ForEach([](TRing& ring) { ring.Aromatic = false; });
}

void SetRingAromatic(TMolecule& molecule, TRing& ring) {
  // Both ends of a bond between ring atoms are ring atoms: flagging each one's own entries flags both sides.
  const TAtomListSearch members(ring.Atoms);
  for (const int atom : ring.Atoms)
    ForEachEntry(molecule, atom, [&](int neighbour, TNeighbourEntry& entry) {
      if (members.Contains(neighbour)) entry.Aromatic = true;
    });
  ring.Aromatic = true;
}

bool AllRingAtomsAromatic(const TMolecule& molecule, const TRing& ring) {
  return std::all_of(ring.Atoms.begin(), ring.Atoms.end(), [&](int atom) {
    const TAtom* record = molecule.Atom(atom);
    return record && molecule.IsAromaticAtom(*record);
  });
}

void MarkAromaticRings(TMolecule& molecule) {
  ClearAromaticMarks(molecule);
  if (!molecule.Rings) return;
  while (MarkPass(molecule)) {
  }
  if (ChemSwitches().DetectConjugatedCarbons) RunAromaDetector(molecule);
  MarkKekuleFormMarks(molecule);
  for (int i = 0; i < molecule.Rings->Count(); ++i) {
    TRing& ring = *molecule.Rings->At(i);
    if (!ring.Aromatic && AllRingAtomsAromatic(molecule, ring)) SetRingAromatic(molecule, ring);
  }
}

bool TMolecule::IsAromaticRing(const TRing& ring) const {
  if (ChemSwitches().AzuleneAromatic && PassesAzuleneTest(*this, ring)) return true;
  return HasHueckelElectrons(*this, ring.Atoms);
}

bool TMolecule::Perceive() {
  const TNeighbourLists neighbours(*this);
  CountBonds(*this, neighbours);
  NumberFragments(*this, true, neighbours);
  SearchRings(*this, neighbours);
  MarkAromaticRings(*this);
  BuildRingSystems();
  return true;
}

void TMolecule::EnsurePerceived() {
  if (!HasRingData()) Perceive();
}

}  // namespace ventrolo
