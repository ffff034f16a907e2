#include "calc/clean/drawn_structure.h"

#include <algorithm>

#include "chem/elements/element_table.h"
#include "chem/molecule/bond_code.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

namespace {

constexpr const char* kCarbonSymbol = "C";

}  // namespace

TDrawnStructure ReadDrawnStructure(TEdMol& mol) {
  mol.RebuildNeighbours();
  TDrawnStructure structure;
  for (const TEdAtom* atom : mol.Atoms()) {
    const bool element = atom->Element != nullptr && !atom->IsLabelElement() && !atom->HasLabel();
    structure.Atoms.push_back({.Symbol = element ? atom->Element->Symbol : kCarbonSymbol,
                               .Charge = atom->Charge,
                               .Hydrogens = std::max<std::int32_t>(0, atom->Hydrogens),
                               .X = atom->X,
                               .Y = atom->Y,
                               .Z = atom->Z});
  }
  for (const TEdBond* bond : mol.Bonds()) {
    structure.Bonds.push_back({mol.IndexOfAtom(bond->Atom1), mol.IndexOfAtom(bond->Atom2), EdBondToBondCode(bond)});
  }
  return structure;
}

void ApplyDrawnPositions(TEdMol& mol, const std::vector<std::pair<float, float>>& points) {
  const std::size_t n = std::min(points.size(), static_cast<std::size_t>(mol.Atoms().Count()));
  for (std::size_t i = 0; i < n; ++i) {
    TEdAtom* atom = mol.Atoms().At(static_cast<std::int32_t>(i));
    atom->X = points[i].first;
    atom->Y = points[i].second;
    atom->Z = 0.0f;
  }
}

void TurnDrawnWedges(TEdMol& mol, const std::vector<std::pair<int, int>>& pairs) {
  const std::int32_t count = mol.Atoms().Count();
  for (const auto& [a, b] : pairs) {
    if (a < 1 || b < 1 || a > count || b > count) continue;
    TEdBond* bond = FindBondBetween(mol.Atoms().At(a - 1), mol.Atoms().At(b - 1));
    if (bond == nullptr) continue;
    if (bond->Order == kOrderWedge) {
      bond->SetOrder(kOrderHash);
    } else if (bond->Order == kOrderHash) {
      bond->SetOrder(kOrderWedge);
    }
    bond->UpdateWidth();
  }
}

}  // namespace ventrolo
