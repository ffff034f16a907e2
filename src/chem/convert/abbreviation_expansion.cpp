#include "chem/convert/abbreviation_expansion.h"

#include <cmath>
#include <memory>

#include "base/geometry.h"
#include "chem/convert/clean_dll.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/coord_helpers.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/molecule.h"
#include "chem/molecule/valence_fit.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kExpansionBondLength = 10000;
constexpr int kMarkTag = 1;

int FirstNeighbour(const TMolecule& molecule, int atom) {
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    if (entry.IsOccupied()) return entry.Atom;
  }
  return 0;
}

bool CleanCoordinates(T3DCoordMolecule& molecule) {
  TCleanDLL library;
  return library.CleanMolecule(molecule, true);
}

}  // namespace

bool ExpandAbbreviationAtom(TMolecule& molecule, int n) {
  if (!molecule.IsValidAtom(n)) return false;
  const std::shared_ptr<const TMolecule> structure = GetLabelMolecule(molecule, n);
  if (!structure) return false;
  std::unique_ptr<TMolecule> group = TMolecule::CreateCopy(*structure);
  int r = 0;
  for (int atom = 1; atom <= group->Count() && r == 0; ++atom) {
    if (group->GetAtomSymbol(atom) == atom_symbol::kAttachment) r = atom;
  }
  if (r == 0 || FirstNeighbour(*group, r) == 0) return false;
  {
    TCleanDLL library;
    if (!library.GetErrorText().empty() || !library.CleanAll(*group, false)) return false;
  }
  for (int atom = 1; atom <= group->Count(); ++atom) group->Atom(atom)->NoCoords = false;
  const int a = FirstNeighbour(*group, r);
  const int nb = FirstNeighbour(molecule, n);
  if (nb == 0) return false;

  ScaleAtomsToBondLength(molecule, kExpansionBondLength);
  ScaleAtomsToBondLength(*group, kExpansionBondLength);
  const TAtom& label = *molecule.Atom(n);
  const TAtom& neighbour = *molecule.Atom(nb);
  const TAtom& attachment = *group->Atom(r);
  const TAtom& first = *group->Atom(a);
  const float tx = static_cast<float>(label.X - neighbour.X + attachment.X);
  const float ty = static_cast<float>(label.Y - neighbour.Y + attachment.Y);
  const float angle = VertexAngle(tx, ty, static_cast<float>(attachment.X), static_cast<float>(attachment.Y),
                                  static_cast<float>(first.X), static_cast<float>(first.Y));
  const float rx = static_cast<float>(attachment.X);
  const float ry = static_cast<float>(attachment.Y);
  RotateAtoms(*group, rx, ry, std::sin(-angle), std::cos(-angle));
  ShiftAtoms(*group, neighbour.X - group->Atom(r)->X, neighbour.Y - group->Atom(r)->Y);

  // The old bond's mark as seen from the neighbour goes onto the new bond.
  const int mark = BondStereoOfCode(molecule.GetBondCode(nb, n));
  const int keptNb = nb > n ? nb - 1 : nb;
  group->DeleteAtom(r, false);
  molecule.DeleteAtom(n, false);
  molecule.ClearTag(kMarkTag);
  group->ClearTag(kMarkTag);
  group->SetAtomTag(a > r ? a - 1 : a, kMarkTag, 1);
  if (!molecule.AppendMolecule(*group)) return false;
  const int joined = molecule.FindAtomByTag(kMarkTag, 1);
  if (joined == 0) return false;
  molecule.ClearTag(kMarkTag);
  molecule.SetBondCode(keptNb, joined, BondWrite::Replace, mark * kMarkFactor + bond_order::kChainSingle);
  FitAtomHydrogens(*molecule.Atom(keptNb));
  FitAtomHydrogens(*molecule.Atom(joined));
  return true;
}

bool ExpandAllAbbreviations(TMolecule& molecule) {
  bool expanded = false;
  int atom = 1;
  while (atom <= molecule.Count()) {
    if (ExpandAbbreviationAtom(molecule, atom)) {
      expanded = true;
      atom = 1;
    } else {
      ++atom;
    }
  }
  return expanded;
}

void RegisterStructureConversion() {
  SetCoordinateCleaner(CleanCoordinates);
  SetAbbreviationExpander(ExpandAbbreviationAtom);
}

}  // namespace ventrolo
