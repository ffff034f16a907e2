#include "chem/formula/valence.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/chem_texts.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/molecule/valence_fit.h"

namespace ventrolo {

namespace {

constexpr int kNoCharge = 0;
constexpr int kDoubletRadical = 1;
constexpr int kBoron = 5;
constexpr int kTin = 50;
constexpr int kLead = 82;
constexpr int kExplicitValenceOffset = 1;  // the record holds the explicit valence plus one
constexpr int kZeroOrderTemporaryCode = MakeBondCode(StereoMark::EditorOrder4, bond_order::kChainTriple);
constexpr int kAnyAtomOrder = 8;
/// The query bond "single or double" counts as a double bond.
constexpr std::int32_t kQueryDoubleCode = -6;

/// A bond's share of the bond valence; an aromatic bond also counts towards the aromatic bonus.
int Contribution(std::int32_t code, int& aromatic) {
  if (code < 0) {
    if (code == kQueryDoubleCode) return 2;
    if (code == bond_code::kQueryAromatic) ++aromatic;
    return 1;
  }
  if (BondOrderOfCode(code) == bond_order::kAromatic && !IsOrder4MarkCode(code)) ++aromatic;
  return EntryValence(code);
}

bool IsOnlyAtom(const TMolDataAtomsList& end, int atomNo) { return end.GetCount() == 1 && end.Get(0) == atomNo; }

bool IsBoronOrFreeValence(const TAtom& atom) {
  const TElement* element = FindElement(atom.Symbol, false);
  return element && (element->AtomicNumber == kBoron || ElementHasFreeValence(element->AtomicNumber));
}

/// Single bonds that may carry a missing hydrogen's share: to a free-valence or boron atom, or any when the
/// atom itself is one.
int SingleBondsToElectronPoorAtoms(const TAtom& atom, const TMolecule* molecule) {
  bool selfPoor = IsBoronOrFreeValence(atom);
  int count = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied() || BondPlainOrder(entry.Code) != 1) continue;
    const TAtom* neighbour = molecule ? molecule->Atom(entry.Atom) : nullptr;
    if (selfPoor || (neighbour && IsBoronOrFreeValence(*neighbour))) ++count;
  }
  return count;
}

int ExplicitValence(const TAtom& atom) { return atom.ExplicitValence - kExplicitValenceOffset; }

int FirstFreeValence(const TElement& element) {
  for (std::string_view word : ValenceWords(element.FreeValences)) {
    int valence = 0;
    if (ReadValenceWord(word, valence) && valence > 0) return valence;
  }
  return 0;
}

/// Writes a derived charge, clamped; False when it had to be clamped.
bool WriteCharge(TAtom& atom, int charge) {
  atom.Charge = std::clamp(charge, -kMaxDerivedCharge, kMaxDerivedCharge);
  return atom.Charge == charge;
}

}  // namespace

ValenceRule ValenceRuleOf(int atomicNumber, int bondSum, int charge) {
  using M = HydrogenMode;
  const int s = bondSum;
  switch (atomicNumber) {
    case 1:
      return {1, M::Carbon, 4};
    case 5:
      return {3, M::Cationic, 6};
    case 6:
      return {4, M::Carbon, 6};
    case 7:
      if (s <= 4) return {3, M::Anionic, 4};
      return {5, M::Cationic, 4, false, true};
    case 8:
      return {2, M::Anionic, 4};
    case 9:
      return {1, M::Anionic, 4};
    case 14:
      return {4, M::Cationic, 6, true};
    case 15:
    case 33:
      return s <= 3 ? ValenceRule{3, M::Anionic, 6} : ValenceRule{5, M::Cationic, 6};
    case 16:
    case 34:
    case 52: {
      // The next standard valence that holds the bonds, counted as for the atom one group to the left or
      // right when charged: a sulfonium ion stays at 2, neutral sulfur with three bonds takes 4 and a hydrogen.
      // At valence 6 an anion's charge takes a bond, as at the lower valences: a pentafluorosulfanide
      // holds its five bonds without hydrogens.
      const int needed = s - charge;
      if (needed <= 2) return {2, M::Anionic, 6};
      if (needed <= 4) return {4, M::Anionic, 6};
      return {6, charge < 0 ? M::Anionic : M::Cationic, 6};
    }
    case 17:
    case 35:
    case 53: {
      // A cation takes the lowest standard valence that holds the bonds its charge leaves, as the atom one
      // group to the left would: a charge-separated perchlorate's Cl3+ holds its four bonds at valence 1 and
      // takes no hydrogen, an iodonium ion stays at 1. Neutral atoms and anions go by their bonds alone, so a
      // neutral halogen with two bonds stays a valence error and a six-bonded iodide takes no hydrogens.
      if (charge > 0) {
        const int left = s - charge;
        if (left <= 1) return {1, M::Anionic, 8};
        if (left <= 3) return {3, M::Anionic, 8};
        if (left <= 5) return {5, M::Anionic, 8};
        return {7, M::Cationic, 8};
      }
      if (s <= 2) return {1, M::Anionic, 8};
      if (s <= 4) return {3, M::Anionic, 8};
      if (s <= 6) return {5, M::Anionic, 8};
      return {7, M::Cationic, 8};
    }
    case 32:
    case 50:
    case 82:
      return {4, M::Cationic, 8, true};
    default:
      return {};
  }
}

int HydrogensOf(HydrogenMode mode, int valence, int bonds, int charge) {
  switch (mode) {
    case HydrogenMode::Carbon:
      return valence - bonds - std::abs(charge);
    case HydrogenMode::Cationic:
      return valence - bonds - charge;
    case HydrogenMode::Anionic:
      return valence - bonds + charge;
  }
  return 0;
}

int DerivedChargeOf(HydrogenMode mode, int valence, int bonds) {
  return mode == HydrogenMode::Anionic ? bonds - valence : valence - bonds;
}

bool ElementHasFreeValence(int atomicNumber) { return IsMetalByNumber(atomicNumber); }

bool AtomHasFreeValence(const TAtom& atom) {
  const TElement* element = FindElement(atom.Symbol, false);
  return element && ElementHasFreeValence(element->AtomicNumber);
}

bool IsDelocalisedWithoutInnerDouble(const TAtom& atom, const TMolecule* molecule) {
  if (!molecule || atom.Charge != kNoCharge) return false;
  const auto atomNo = static_cast<std::uint16_t>(atom.AtomNo);
  std::vector<const TMolDataAtomsList*> sets;
  if (const TMolDataSpecialBonds* bonds = molecule->SpecialBonds()) {
    for (const TMolDataSpecialBond* bond : *bonds) {
      if (bond->End1IsCentre() && bond->End1.ContainsAtom(atomNo)) sets.push_back(&bond->End1);
      if (bond->End2IsCentre() && bond->End2.ContainsAtom(atomNo)) sets.push_back(&bond->End2);
    }
  }
  if (sets.empty()) {
    if (const TMolDataDistrCharges* charges = molecule->DistrCharges()) {
      for (const TMolDataDistrCharge* charge : *charges) {
        if (charge->ContainsAtom(atomNo)) sets.push_back(charge);
      }
    }
  }
  if (sets.empty()) return false;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    bool inner = BondPlainOrder(entry.Code) == 2 || BondOrderOfCode(entry.Code) == bond_order::kAromatic;
    if (!inner) continue;
    for (const TMolDataAtomsList* set : sets) {
      if (set->ContainsAtom(static_cast<std::uint16_t>(entry.Atom))) return false;
    }
  }
  return true;
}

namespace {

/// The bond valence of an atom and its occupied entries, counted in one pass over its table.
struct TBondSum {
  int Valence = 0;
  int Neighbours = 0;
};

TBondSum SumBonds(const TAtom& atom, const TMolecule* molecule, bool withRadical) {
  int aromatic = 0;
  int sum = 0;
  int neighbours = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    sum += Contribution(entry.Code, aromatic);
    ++neighbours;
  }
  if (molecule) {
    if (const TMolDataSpecialBonds* bonds = molecule->SpecialBonds()) {
      for (const TMolDataSpecialBond* bond : *bonds) {
        if (IsOnlyAtom(bond->End1, atom.AtomNo) || IsOnlyAtom(bond->End2, atom.AtomNo)) {
          sum += Contribution(bond->BondCode, aromatic);
        }
      }
    }
  }
  if (IsDelocalisedWithoutInnerDouble(atom, molecule)) ++sum;
  sum += aromatic / 2;
  if (withRadical) {
    if (atom.Radical == kDoubletRadical && atom.Charge == kNoCharge) sum += 1;
    if (atom.Radical == 2 || atom.Radical == 3) sum += 2;
  }
  return {sum, neighbours};
}

}  // namespace

int AtomBondValence(const TAtom& atom, const TMolecule* molecule, bool withRadical) {
  return SumBonds(atom, molecule, withRadical).Valence;
}

bool CheckAtomValence(TAtom& atom, int& valence, ValenceCheck check, const TMolecule* molecule) {
  valence = 0;
  const auto [bonds, neighbours] = SumBonds(atom, molecule, true);
  int s = bonds;
  int n = neighbours;
  if (check.CountStoredHydrogens) {
    s += atom.HCount;
    n += atom.HCount;
  }
  atom.HCount = 0;
  if (TrimView(atom.Symbol).empty()) {
    valence = s;
    return s <= 2;
  }
  const TElement* element = FindElement(atom.Symbol, false);
  if (!element) {
    valence = s;
    return true;
  }
  const int z = element->AtomicNumber;
  bool ok = true;
  int charge = atom.Charge;
  if (ElementHasFreeValence(z)) {
    valence = atom.ExplicitValence > 0 ? ExplicitValence(atom) : FirstFreeValence(*element);
    if (!check.KeepCharge) charge = valence - s;
    const int maxNeighbours = z == 2 || z == 3 ? 6 : kMaxNeighbours;
    ok = neighbours <= maxNeighbours;
  } else {
    charge = check.KeepCharge && atom.Radical != kDoubletRadical ? atom.Charge : kNoCharge;
    const ValenceRule rule = ValenceRuleOf(z, s, charge);
    bool error = false;
    int h = 0;
    if (rule.MaxNeighbours > 0) {
      valence = atom.ExplicitValence > 0 ? ExplicitValence(atom) : rule.Valence;
      h = HydrogensOf(rule.Mode, valence, bonds, charge);
      if (h < 0 && !check.KeepCharge) {
        charge = DerivedChargeOf(rule.Mode, valence, bonds);
        h = HydrogensOf(rule.Mode, valence, bonds, charge);
      }
      if (h < 0) {
        if (SingleBondsToElectronPoorAtoms(atom, molecule) < -h) error = true;
        h = 0;
      }
      if (rule.Uncharged && charge != kNoCharge && !check.KeepCharge) error = true;
    }
    ok = n <= rule.MaxNeighbours;
    if (std::abs(charge) >= 2 && !check.KeepCharge && !rule.LargeCharges) ok = false;
    if (error) ok = false;
    if (h > kMaxImplicitHydrogens) {
      h = kMaxImplicitHydrogens;
      ok = false;
    }
    atom.HCount = static_cast<std::uint8_t>(h);
  }
  if (!check.KeepCharge && atom.Radical == 0 && !WriteCharge(atom, charge)) ok = false;
  return ok;
}

bool AtomImplicitHydrogens(TAtom& atom, const TMolecule* molecule, int* valence) {
  int v = 0;
  bool ok = CheckAtomValence(atom, v, {.KeepCharge = true, .CountStoredHydrogens = false}, molecule);
  if (valence) *valence = v;
  return ok;
}

bool AtomValenceAndCharge(TAtom& atom, const TMolecule* molecule, int* valence) {
  int v = 0;
  bool ok = CheckAtomValence(atom, v, {.KeepCharge = false, .CountStoredHydrogens = false}, molecule);
  if (valence) *valence = v;
  return ok;
}

bool AtomHydrogensConsistent(TAtom& atom, const TMolecule* molecule, int* valence) {
  const TAtom saved = atom;
  int v = 0;
  bool ok = CheckAtomValence(atom, v, {.KeepCharge = true, .CountStoredHydrogens = true}, molecule) &&
            atom.HCount == saved.HCount;
  atom = saved;
  if (valence) *valence = v;
  return ok;
}

void TinLeadValence(TAtom& atom, const TMolecule* molecule) {
  const TElement* element = FindElement(atom.Symbol, false);
  if (!element || (element->AtomicNumber != kTin && element->AtomicNumber != kLead)) return;
  if (AtomBondValence(atom, molecule, true) + atom.Charge <= 2) atom.ExplicitValence = 2 + kExplicitValenceOffset;
}

int AvailableBondOrder(TMolecule& molecule, int atomNo) {
  TAtom* atom = molecule.Atom(atomNo);
  if (!atom || IsH0Text(atom->ExtraLabel)) return 0;
  if (IsGenericAtomText(TrimView(atom->Symbol)) || IsAtomListText(atom->Label)) return kAnyAtomOrder;
  if (FindFreeEntry(*atom) == kNoEntry) return 0;
  const TAtom saved = *atom;
  const ValenceCheck check{.KeepCharge = false, .CountStoredHydrogens = true};
  int valence = 0;
  if (!CheckAtomValence(*atom, valence, check, &molecule)) {
    *atom = saved;
    return 0;
  }
  molecule.AddAtom(atom_symbol::kCarbon);
  const int probe = molecule.Count();
  int order = 0;
  for (std::int32_t code :
       {bond_code::kChainSingle, bond_code::kChainDouble, bond_code::kChainTriple, kZeroOrderTemporaryCode}) {
    *molecule.Atom(atomNo) = saved;
    molecule.SetBondCode(atomNo, probe, BondWrite::Add, code);
    int v = 0;
    bool fits = CheckAtomValence(*molecule.Atom(atomNo), v, check, &molecule) && v == valence;
    molecule.DeleteBond(atomNo, probe);
    if (!fits) break;
    order = code == kZeroOrderTemporaryCode ? 4 : BondPlainOrder(code);
  }
  molecule.AtFree(probe - 1);
  *molecule.Atom(atomNo) = saved;
  return order;
}

bool MarkushEndsOverloaded(TMolecule& molecule) {
  if (!molecule.HasMultiAtomSpecialBonds()) return false;
  std::vector<TMarkushItem> items;
  for (const TMolDataSpecialBond* bond : *molecule.SpecialBonds()) {
    const std::int32_t need = EntryValence(bond->BondCode);
    if (!bond->End1IsCentre() && bond->End1.GetCount() > 1) items.push_back({bond->End1, need});
    if (!bond->End2IsCentre() && bond->End2.GetCount() > 1) items.push_back({bond->End2, need});
  }
  while (!items.empty()) {
    TMarkushItem first = items.front();
    items.erase(items.begin());
    std::int32_t need = first.Value;
    std::erase_if(items, [&](const TMarkushItem& other) {
      bool same = other.Atoms.GetCount() == first.Atoms.GetCount() && first.Atoms.ContainsAll(&other.Atoms);
      if (same) need += other.Value;
      return same;
    });
    int available = 0;
    for (std::uint16_t atom : first.Atoms.Atoms()) available += AvailableBondOrder(molecule, atom);
    if (available < need) return true;
  }
  return false;
}

}  // namespace ventrolo
