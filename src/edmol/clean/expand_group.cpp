#include "edmol/clean/expand_group.h"

#include <memory>
#include <vector>

#include "document/pages/picture.h"
#include "document/styles/bond_style.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/clean/fragment_clean.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// Objects with a selection bit lose it and are remembered in work mark 5.
void SetSelectionAside(TEdMol& mol) {
  const auto setAside = [](TEdObject& object) {
    if (!object.HasState(kStateSelectedOrParked)) return;
    object.ExcludeState(kStateSelectedOrParked);
    object.Mark(kMarkSetAside) = kSetAsideValue;
  };
  for (TEdAtom* atom : mol.Atoms()) setAside(*atom);
  for (TEdBond* bond : mol.Bonds()) setAside(*bond);
}

void RestoreSelection(TEdMol& mol, bool keepNew) {
  const auto restore = [keepNew](TEdObject& object) {
    if (!keepNew) object.ExcludeState(kStateSelected);
    if (object.Mark(kMarkSetAside) != kSetAsideValue) return;
    object.IncludeState(kStateSelected);
    object.Mark(kMarkSetAside) = 0;
  };
  for (TEdAtom* atom : mol.Atoms()) restore(*atom);
  for (TEdBond* bond : mol.Bonds()) restore(*bond);
}

std::vector<TEdMol*> PictureMolecules(const TPicture& picture) {
  std::vector<TEdMol*> molecules;
  std::int32_t at = 0;
  while (TEdMol* mol = NextEdMol(picture, at, false)) molecules.push_back(mol);
  return molecules;
}

}  // namespace

bool ExpandLabelGroup(TEdAtom& atom) {
  TEdMol* mol = atom.Owner;
  if (mol == nullptr || mol->Owner == nullptr || !atom.Group || atom.Group->AnchorAtom == nullptr) return false;
  TPicture& picture = *mol->Owner;
  const bool wasSelected = atom.IsSelected();
  // The clean-up below treats the selection of the whole page: only the new group may hold one.
  for (TEdMol* other : PictureMolecules(picture)) SetSelectionAside(*other);

  TEdBond* firstBond = atom.NextBond(nullptr);
  const TBondStyle* current = EditorState().CurrentBondStyle;
  const TBondStyle bondStyle = firstBond != nullptr ? firstBond->Style() : current != nullptr ? *current : TBondStyle();
  std::unique_ptr<TEdMol> group = std::move(atom.Group);
  for (TEdAtom* member : group->Atoms()) member->CopyLinks(atom);
  group->ApplyStyles(atom.Style(), bondStyle, atom.SizeFactor);
  group->IncludeStateInAll(kStateSelected);
  TEdAtom* anchor = group->AnchorAtom;
  group.release()->InsertIntoPicture(picture, -1);

  // The label goes first, so that the anchor's element and data come over to the atom, which keeps its
  // place on the bond that held the label.
  ReportRepaintBounds(atom.LabelRect);
  atom.ClearLabel();
  atom.ReplaceElement(anchor->Element);
  atom.IncludeState(kStateSelected);
  FuseAtoms(&atom, anchor);

  CleanSelection(picture, true);
  ReportRepaintBounds(atom.Owner->GetBoundsRect());
  for (TEdMol* other : PictureMolecules(picture)) RestoreSelection(*other, other == atom.Owner ? wasSelected : true);
  return true;
}

}  // namespace ventrolo
