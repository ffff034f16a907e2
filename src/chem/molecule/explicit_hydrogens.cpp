#include "chem/molecule/explicit_hydrogens.h"

#include <algorithm>

#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

constexpr int kDeuteriumMass = 2;
constexpr int kTritiumMass = 3;
constexpr int kNitroValence = 5;
constexpr std::string_view kBoron = "B ";
constexpr std::string_view kNitrogen = "N ";
constexpr std::string_view kOxygen = "O ";

/// Whether the options let this atom go as a hydrogen. An "H " atom of mass 2 or 3 goes only where
/// deuterium or tritium would.
bool IsRemovableHydrogen(const TAtom& atom, HydrogenRemoval options) {
  if (atom.Symbol == atom_symbol::kHydrogen) {
    if (atom.Isotope == kDeuteriumMass) return options.includeD;
    if (atom.Isotope == kTritiumMass) return options.includeT;
    return true;
  }
  if (atom.Symbol == atom_symbol::kDeuterium) return options.includeD;
  if (atom.Symbol == atom_symbol::kTritium) return options.includeT;
  return false;
}

/// The only bond of a terminal atom; null for an atom with no bond or with several.
const TNeighbourEntry* OnlyBond(const TAtom& atom) {
  const TNeighbourEntry* found = nullptr;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    if (found) return nullptr;
    found = &entry;
  }
  return found;
}

}  // namespace

bool RemoveExplicitHydrogens(TMolecule& molecule, HydrogenRemoval options) {
  bool removed = false;
  for (int h = 1; h <= molecule.Count(); ++h) {
    TAtom& hydrogen = *molecule.Atom(h);
    if (!IsRemovableHydrogen(hydrogen, options)) continue;
    // A bridging hydrogen belongs to no single neighbour, so only terminal ones are folded.
    const TNeighbourEntry* bond = OnlyBond(hydrogen);
    if (!bond || !molecule.IsValidAtom(bond->Atom)) continue;
    if (!options.allowStereoH && BondStereoOfCode(bond->Code) != 0) continue;
    TAtom& heavy = *molecule.Atom(bond->Atom);
    if (options.protectHeavy && (molecule.ElementIsMetal(heavy) || heavy.Symbol == kBoron)) continue;
    RemoveNeighbour(heavy, h);
    heavy.HCount = static_cast<std::uint8_t>(std::min(heavy.HCount + 1, kMaxHCount));
    hydrogen.AtomNo = 0;
    removed = true;
  }
  if (removed) molecule.PackDeletedAtoms(false);
  return removed;
}

bool RemoveHydrogens(TMolecule& molecule, bool includeD) {
  return RemoveExplicitHydrogens(molecule, {.includeD = includeD});
}

bool RemoveAllHydrogens(TMolecule& molecule) { return RemoveExplicitHydrogens(molecule, {}); }

bool NormalizeNitroGroups(TMolecule& molecule) {
  bool rewritten = false;
  for (int n = 1; n <= molecule.Count(); ++n) {
    TAtom& nitrogen = *molecule.Atom(n);
    if (nitrogen.Symbol != kNitrogen || nitrogen.Charge != 0 || AtomValence(nitrogen) != kNitroValence) continue;
    for (const TNeighbourEntry& entry : nitrogen.Neighbours) {
      if (!entry.IsOccupied() || BondOrderOfCode(entry.Code) != bond_order::kChainDouble ||
          !molecule.AtomSymbolIs(entry.Atom, kOxygen)) {
        continue;
      }
      const int o = entry.Atom;
      molecule.SetBondCode(n, o, BondWrite::Replace, WithOrderDigit(entry.Code, bond_order::kChainSingle));
      TAtom& oxygen = *molecule.Atom(o);
      oxygen.HCount = 0;
      oxygen.Charge -= 1;
      nitrogen.Charge = 1;
      rewritten = true;
      break;
    }
  }
  return rewritten;
}

}  // namespace ventrolo
