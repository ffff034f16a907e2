#include "editor/molecule/page_molecules.h"

#include <memory>
#include <utility>

#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

TEdMol* AsEdMol(TGraphObject* object) {
  if (object == nullptr || object->Kind != kGraphEdMol) return nullptr;
  return dynamic_cast<TEdMol*>(object);
}

std::vector<TEdMol*> PageMolecules(const TPicture& picture) {
  std::vector<TEdMol*> molecules;
  for (TGraphObject* object : picture.Objects()) {
    if (TEdMol* mol = AsEdMol(object)) molecules.push_back(mol);
  }
  return molecules;
}

std::vector<TEdMol*> SelectedPageMolecules(const TPicture& picture) {
  std::vector<TEdMol*> molecules;
  for (TGraphObject* object : picture.Objects()) {
    TEdMol* mol = AsEdMol(object);
    if (mol != nullptr && mol->HasSelection()) molecules.push_back(mol);
  }
  return molecules;
}

namespace {

/// The fragment an in-molecule object belongs to: that of its first bond, else of its first atom; 0 when it
/// names neither.
std::int32_t FragmentOf(const TInMolObject& object) {
  if (const TEdBond* bond = object.First()) return bond->Atom1->Mark(kMarkFragment);
  if (object.Atoms && !object.Atoms->IsEmpty()) return object.Atoms->At(0)->Mark(kMarkFragment);
  return 0;
}

void MoveFragment(TEdMol& source, TEdMol& target, std::int32_t fragment) {
  // Bonds first, so that no bond is ever left in a molecule without one of its atoms.
  for (std::int32_t i = 0; i < source.Bonds().Count();) {
    if (source.Bonds().At(i)->Atom1->Mark(kMarkFragment) != fragment) {
      ++i;
      continue;
    }
    auto bond = source.Bonds().AtDelete(i);
    bond->Owner = &target;
    target.Bonds().Insert(std::move(bond));
  }
  for (std::int32_t i = 0; i < source.Atoms().Count();) {
    TEdAtom* atom = source.Atoms().At(i);
    if (atom->Mark(kMarkFragment) != fragment) {
      ++i;
      continue;
    }
    if (source.AnchorAtom == atom) {
      source.AnchorAtom = nullptr;
      target.AnchorAtom = atom;
    }
    auto owned = source.Atoms().AtDelete(i);
    owned->Owner = &target;
    target.Atoms().Insert(std::move(owned));
  }
  if (source.InMolObjects) {
    for (std::int32_t i = 0; i < source.InMolObjects->Count();) {
      if (FragmentOf(*source.InMolObjects->At(i)) != fragment) {
        ++i;
        continue;
      }
      target.AddInMolObject(source.InMolObjects->AtDelete(i));
    }
  }
  target.MarkushShadowShown = source.MarkushShadowShown;
  target.HideSelected = source.HideSelected;
  target.RebuildNeighbours();
}

}  // namespace

std::int32_t SplitMoleculeInPlace(TEdMol& mol) {
  TPicture* picture = mol.Owner;
  if (picture == nullptr || mol.HasPendingObjects() || mol.Atoms().IsEmpty()) return mol.Atoms().IsEmpty() ? 0 : 1;
  mol.RebuildNeighbours();
  const std::int32_t fragments = mol.MarkFragments();
  if (fragments >= 2) {
    std::int32_t index = picture->IndexOfObject(&mol);
    for (std::int32_t fragment = 2; fragment <= fragments; ++fragment) {
      auto part = std::make_unique<TEdMol>(picture);
      MoveFragment(mol, *part, fragment);
      if (picture->InsertAt(++index, std::move(part)) == nullptr) break;
    }
    mol.RebuildNeighbours();
  }
  mol.ClearAtomMark(kMarkFragment);
  return fragments;
}

TPageTidyResult TidyPageMolecules(TPicture& picture) {
  TPageTidyResult result;
  for (TEdMol* mol : PageMolecules(picture)) {
    if (!mol->Atoms().IsEmpty() || mol->HasPendingObjects()) continue;
    ReportRepaintBounds(mol->GetBoundsRect());
    picture.FreeObject(mol);
    ++result.FreedMolecules;
  }
  for (TEdMol* mol : PageMolecules(picture)) {
    const std::int32_t fragments = SplitMoleculeInPlace(*mol);
    if (fragments > 1) result.NewMolecules += fragments - 1;
  }
  return result;
}

}  // namespace ventrolo
