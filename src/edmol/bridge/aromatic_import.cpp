#include "edmol/bridge/aromatic_import.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/prompt.h"
#include "chem/convert/ed_molecule.h"
#include "chem/perception/aromatic_conversion.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr std::string_view kAromaticKey = "Ventrolo_AromaConv";
/// The work mark that carries the atoms' numbers in the molecule object.
constexpr int kNumberMark = 1;

bool HasBondsToConvert(const TEdMol& mol) {
  return mol.Bonds().FirstThat([](const TEdBond* bond) { return bond->Order == kOrderAromaticRead; }) != nullptr;
}

bool ResolveAromaticBonds(TMolecule& molecule) {
  // The drawn atoms counted their hydrogens with the unresolved bonds as single ones, which leaves no room
  // for a double bond: the atoms of aromatic bonds start without hydrogens, and the assignment gives those
  // that must stay saturated theirs.
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const TAtom& record = *molecule.Atom(atom);
    const bool aromatic = std::any_of(record.Neighbours.begin(), record.Neighbours.end(), [](const TNeighbourEntry& e) {
      return e.IsOccupied() && BondOrderOfCode(e.Code) == bond_order::kAromatic;
    });
    if (aromatic) molecule.SetAtomHCount(atom, 0);
  }
  // One saturated atom per system is the nitrogen of pyrrole or indole, which then gets its hydrogen back.
  return ConvertAromaticToKekuleSimple(
      molecule, {.addHydrogens = true, .connectedSystems = true, .limitSaturated = true, .maxSaturated = 1});
}

}  // namespace

void KeepAromaticBonds(TEdMol& mol) {
  for (TEdBond* bond : mol.Bonds()) {
    if (bond->Order != kOrderAromaticRead) continue;
    bond->SetKind(kKindAromatic);
    bond->UpdateWidth();
  }
}

void ApplyKekuleStructure(TEdMol& mol, const TMolecule& molecule) {
  mol.NumberAtoms(kNumberMark);
  for (TEdBond* bond : mol.Bonds()) {
    if (bond->Order != kOrderAromaticRead && bond->Order != kOrderCoordinating) continue;
    const int a = bond->Atom1->Mark(kNumberMark) + 1;
    const int b = bond->Atom2->Mark(kNumberMark) + 1;
    const int digit = BondOrderOfCode(molecule.GetBondCode(a, b));
    const bool single = digit == bond_order::kRingSingle || digit == bond_order::kChainSingle;
    const bool isDouble = digit == bond_order::kRingDouble || digit == bond_order::kChainDouble;
    if (bond->Order == kOrderAromaticRead) {
      if (single) {
        bond->SetOrder(kOrderSingle);
      } else if (isDouble) {
        bond->SetOrder(kOrderDouble);
      } else {
        bond->SetKind(kKindAromatic);
      }
      bond->UpdateWidth();
    } else if (single) {
      bond->SetOrder(kOrderSingle);
      bond->UpdateWidth();
    }
  }
  mol.ClearAtomMark(kNumberMark);
}

void ConvertAromaticBonds(TEdMol& mol, bool interactive) {
  mol.RebuildNeighbours();
  mol.MarkRingBonds();
  if (!HasBondsToConvert(mol)) return;
  std::unique_ptr<TEdMolecule> molecule;
  try {
    molecule = CreateEdMoleculeFromEdMolLoose(mol, false);
  } catch (const EFail&) {
    molecule.reset();
  }
  if (!molecule) {
    KeepAromaticBonds(mol);
    return;
  }
  if (interactive) {
    const int answer = AskRemembered(kAromaticKey, LoadResStr(bridge_text::kAromaticQuestion),
                                     bridge_text::kAromaticCaption, mb::kYesNo | mb::kIconQuestion);
    if (answer != mb::kIdYes) {
      KeepAromaticBonds(mol);
      return;
    }
  }
  if (ResolveAromaticBonds(*molecule)) {
    ApplyKekuleStructure(mol, *molecule);
  } else {
    KeepAromaticBonds(mol);
  }
}

}  // namespace ventrolo
