#include "edmol/molecule/selection_coll.h"

#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

void TSelectionColl::Capture(const TEdMol& mol) {
  Picture = mol.Owner;
  MolIndex = Picture != nullptr ? Picture->IndexOfObject(&mol) : -1;
  for (std::int32_t i = 0; i < mol.Atoms().Count(); ++i) {
    if (mol.Atoms().At(i)->IsSelected()) AtomIndexes.push_back(i);
  }
  for (std::int32_t i = 0; i < mol.Bonds().Count(); ++i) {
    if (mol.Bonds().At(i)->IsSelected()) BondIndexes.push_back(i);
  }
}

void TSelectionColl::Restore(TEdMol* mol, bool clearFirst) {
  if (mol == nullptr) {
    if (Picture == nullptr || MolIndex < 0 || MolIndex >= Picture->ObjectCount()) return;
    mol = dynamic_cast<TEdMol*>(Picture->GetObject(MolIndex));
    if (mol == nullptr) return;
  }
  if (clearFirst) mol->ExcludeStateInAll(kStateSelected);
  for (auto it = AtomIndexes.rbegin(); it != AtomIndexes.rend(); ++it) {
    if (*it >= 0 && *it < mol->Atoms().Count()) mol->Atoms().At(*it)->IncludeState(kStateSelected);
  }
  for (auto it = BondIndexes.rbegin(); it != BondIndexes.rend(); ++it) {
    if (*it >= 0 && *it < mol->Bonds().Count()) mol->Bonds().At(*it)->IncludeState(kStateSelected);
  }
}

}  // namespace ventrolo
