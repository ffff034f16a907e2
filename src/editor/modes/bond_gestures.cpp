#include "editor/modes/bond_gestures.h"

#include "chem/elements/element_table.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

const TElement* NewAtomElement() {
  const TElement* element = EditorState().CurrentElement;
  return element != nullptr ? element : CarbonElement();
}

TJoinResult JoinAtoms(TEdAtom& start, TEdAtom& target, const TBondTool& tool) {
  if (&start == &target) return {};
  if (TEdBond* bond = FindBondBetween(&start, &target); bond != nullptr) {
    bond->ApplyBondTool(tool, true);
    bond->IncludeStateWithAtoms(kStateLayoutDue);
    bond->UpdateWidth();
    return {bond, true};
  }
  MergeAtomMolecules(&start, &target);
  TEdBond* bond = FindBondBetween(&start, &target);
  if (bond != nullptr) bond->IncludeStateWithAtoms(kStateLayoutDue);
  return {bond, false};
}

void GiveBondTool(TEdBond& bond, std::uint8_t order, std::uint8_t kind) {
  if (kind != kKindNone)
    bond.SetKind(kind);
  else
    bond.SetOrder(order);
  bond.Width = bond.CalcWidth();
  bond.IncludeStateWithAtoms(kStateLayoutDue);
}

}  // namespace ventrolo
