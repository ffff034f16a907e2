#include "chem/formula/formula_keys.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/molecule.h"
#include "chem/query/search_options.h"

namespace ventrolo {

namespace {

constexpr std::size_t kCountDigits = 3;
constexpr int kDeuterium = 2;
constexpr int kTritium = 3;

bool HydrogensAsAtoms(const TMolecule& molecule) {
  return TMolSearchOptions::Of(molecule.SearchOptions()).HydrogensAsAtoms;
}

/// An entry that the key counts: occupied, and no plain hydrogen when hydrogens count on their neighbour.
bool Counted(const TMolecule& molecule, const TNeighbourEntry& entry, bool hydrogensAsAtoms) {
  if (!entry.IsOccupied()) return false;
  const TAtom* neighbour = molecule.Atom(entry.Atom);
  return hydrogensAsAtoms || !neighbour || !IsHydrogenRecord(*neighbour);
}

void KeepKey(TMolecule& molecule, const std::string& text) {
  molecule.KeyText = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

void TBruttoCollection::Add(std::string_view key, std::int32_t count) {
  auto [at, inserted] = items_.try_emplace(std::string(key), count);
  if (!inserted) at->second += count;
}

void AddElement(TBruttoCollection& collection, std::string_view symbol, std::int32_t count, std::int32_t isotope) {
  std::string key = TrimStr(symbol);
  if (key.empty() || !IsLetter(key.front())) return;
  if (isotope != 0) key = "(" + IntToText(isotope) + key + ")";
  collection.Add(key, count);
}

std::string AtomKey(const TMolecule& molecule, int atomNo, bool stereoMarks, bool swapMarks) {
  const TAtom* atom = molecule.Atom(atomNo);
  if (!atom) return {};
  const bool hydrogensAsAtoms = HydrogensAsAtoms(molecule);
  if (!hydrogensAsAtoms && IsHydrogenRecord(*atom)) return {};
  std::string key;
  if (atom->Symbol == atom_symbol::kHydrogen) {
    if (atom->Isotope == kDeuterium) key = "D";
    if (atom->Isotope == kTritium) key = "T";
    if (atom->Isotope <= 0) key = "H";
  } else {
    key = RemoveBlanks(atom->Symbol);
  }
  int hydrogens = atom->HCount;
  int counted = 0;
  bool aromatic = false, dbl = false, triple = false, up = false, down = false;
  for (const TNeighbourEntry& entry : atom->Neighbours) {
    if (!entry.IsOccupied()) continue;
    if (!Counted(molecule, entry, hydrogensAsAtoms)) {
      ++hydrogens;
      continue;
    }
    ++counted;
    aromatic = aromatic || entry.Aromatic;
    if (entry.Code < 0) continue;
    int order = BondOrderOfCode(entry.Code);
    dbl = dbl || order == bond_order::kRingDouble || order == bond_order::kChainDouble;
    triple = triple || order == bond_order::kRingTriple || order == bond_order::kChainTriple;
    up = up || IsWedgeMarkCode(entry.Code);
    down = down || IsHashMarkCode(entry.Code);
  }
  key += IntToText(atom->Charge != 0 ? atom->Charge : hydrogens);
  if (aromatic) {
    key += 'a';
  } else {
    if (dbl) key += 'd';
    if (triple) key += 't';
  }
  if (stereoMarks) {
    if (swapMarks) std::swap(up, down);
    if (up) key += 'u';
    if (down) key += 'n';
  }
  return key + IntToText(counted);
}

void AddAtomKey(TBruttoCollection& collection, const TMolecule& molecule, int atom) {
  collection.Add(AtomKey(molecule, atom, collection.StereoMarks, collection.SwapMarks), 1);
}

std::string ItemsText(const TBruttoCollection& collection, bool countFirst) {
  std::string text;
  for (const auto& [key, count] : collection.Items())
    text += countFirst ? IntToText(count) + key : key + IntToText(count);
  return text;
}

std::string FormulaKey(TMolecule& molecule, bool includeRX) {
  if (TMolecule* expanded = GetExpandedMolecule(molecule)) {
    std::string text = FormulaKey(*expanded, includeRX);
    KeepKey(molecule, text);
    return text;
  }
  TBruttoCollection collection;
  int hydrogens = 0;
  for (int a = 1; a <= molecule.Count(); ++a) {
    const TAtom& atom = *molecule.Atom(a);
    if (!includeRX && (atom.Symbol == atom_symbol::kAttachment || atom.Symbol == "X ")) continue;
    AddElement(collection, atom.Symbol, 1, atom.Isotope);
    hydrogens += atom.HCount;
  }
  if (hydrogens > 0) AddElement(collection, "H", hydrogens, 0);
  std::string text = ItemsText(collection, false);
  KeepKey(molecule, text);
  return text;
}

std::string MolecularKey(TMolecule& molecule, bool stereoMarks, bool swapMarks) {
  TMolecule* expanded = GetExpandedMolecule(molecule);
  TMolecule& keyed = expanded ? *expanded : molecule;
  TBruttoCollection collection;
  collection.StereoMarks = stereoMarks;
  collection.SwapMarks = swapMarks;
  const bool hydrogensAsAtoms = HydrogensAsAtoms(keyed);
  int atoms = 0;
  for (int a = 1; a <= keyed.Count(); ++a) {
    if (!hydrogensAsAtoms && IsHydrogenRecord(*keyed.Atom(a))) continue;
    AddAtomKey(collection, keyed, a);
    ++atoms;
  }
  std::string text = PadLeftChar(IntToText(atoms), '0', kCountDigits) + ItemsText(collection, true);
  KeepKey(molecule, text);
  molecule.KeyStereoMarks = stereoMarks;
  molecule.KeySwapMarks = swapMarks;
  return text;
}

std::string DefaultMolecularKey(TMolecule& molecule) { return MolecularKey(molecule, false, false); }

}  // namespace ventrolo
