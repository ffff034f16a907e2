#include "edmol/bridge/picture_traversal.h"

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

TGraphObject* FindInList(const TColl<TGraphObject>& list, std::uint8_t kind) {
  for (TGraphObject* object : list) {
    if (object->GetKind() == kind) return object;
    if (const auto* group = dynamic_cast<const TDrawGroup*>(object)) {
      if (TGraphObject* found = FindInList(group->Members, kind)) return found;
    }
  }
  return nullptr;
}

/// The list that the path's positions before the last lead into; null when the path leads nowhere.
const TColl<TGraphObject>* ListOfLevel(const TPicture& picture, const std::vector<std::int32_t>& path,
                                       std::size_t level) {
  const TColl<TGraphObject>* list = &picture.Objects();
  for (std::size_t i = 0; i < level; ++i) {
    const std::int32_t position = path[i];
    if (position < 0 || position >= list->Count()) return nullptr;
    const auto* group = dynamic_cast<const TDrawGroup*>(list->At(position));
    if (group == nullptr) return nullptr;
    list = &group->Members;
  }
  return list;
}

}  // namespace

void ForEachMoleculeDeep(TPicture& picture, const std::function<void(TEdMol&)>& action) {
  ForEachObjectDeep(picture.Objects(), [&](TGraphObject& object) {
    if (auto* mol = dynamic_cast<TEdMol*>(&object)) action(*mol);
  });
}

void NumberAtomsInPicture(TPicture& picture, int markNo) {
  std::int32_t counter = 0;
  ForEachMoleculeDeep(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) atom->Mark(markNo) = counter++;
  });
}

void ClearAtomMarksInPicture(TPicture& picture, int markNo) {
  ForEachMoleculeDeep(picture, [&](TEdMol& mol) { mol.ClearAtomMark(markNo); });
}

TEdMol* ClearBondMarksInPicture(TPicture& picture, int markNo) {
  TEdMol* first = nullptr;
  ForEachMoleculeDeep(picture, [&](TEdMol& mol) {
    if (first == nullptr) first = &mol;
    mol.ClearBondMark(markNo);
  });
  return first;
}

TGraphObject* FindObjectOfKindDeep(const TPicture& picture, std::uint8_t kind) {
  return FindInList(picture.Objects(), kind);
}

TEdMol* NextMoleculeInNesting(const TPicture& picture, std::vector<std::int32_t>& path) {
  // The search starts behind the position of the last call, or at the start of the picture.
  if (path.empty()) {
    path.push_back(-1);
  }
  while (!path.empty()) {
    const TColl<TGraphObject>* list = ListOfLevel(picture, path, path.size() - 1);
    if (list == nullptr) {
      path.pop_back();
      continue;
    }
    std::int32_t& position = path.back();
    ++position;
    if (position >= list->Count()) {
      path.pop_back();
      continue;
    }
    TGraphObject* object = list->At(position);
    if (auto* mol = dynamic_cast<TEdMol*>(object)) return mol;
    if (dynamic_cast<TDrawGroup*>(object) != nullptr) path.push_back(-1);
  }
  return nullptr;
}

bool AnyMoleculeDeep(const TPicture& picture, const std::function<bool(const TEdMol&)>& test) {
  std::vector<std::int32_t> path;
  while (const TEdMol* mol = NextMoleculeInNesting(picture, path))
    if (test(*mol)) return true;
  return false;
}

bool PictureHasQueryFeatures(const TPicture& picture) {
  return AnyMoleculeDeep(picture, [](const TEdMol& mol) { return mol.HasQueryFeatures(); });
}

void FlushPendingObjects(TPicture& picture) {
  for (std::int32_t i = picture.ObjectCount() - 1; i >= 0; --i)
    if (auto* mol = dynamic_cast<TEdMol*>(picture.GetObject(i))) mol->InsertIntoPicture(picture, -1);
}

void RenewMolecules(TPicture& picture) {
  for (std::int32_t i = picture.ObjectCount() - 1; i >= 0; --i) {
    const auto* mol = dynamic_cast<const TEdMol*>(picture.GetObject(i));
    if (mol == nullptr) continue;
    std::unique_ptr<TEdMol> copy;
    try {
      copy = TEdMol::CreateCopy(*mol, &picture, true);
    } catch (const EFail&) {
      continue;
    }
    if (!copy) continue;
    picture.FreeObjectAt(i);
    picture.InsertAt(i, std::move(copy));
  }
}

void UngroupAll(TPicture& picture, bool all) {
  for (bool dissolved = true; dissolved;) {
    dissolved = false;
    for (TGraphObject* object : picture.Objects()) {
      auto* group = dynamic_cast<TDrawGroup*>(object);
      if (group == nullptr || (!all && group->HasLinkID())) continue;
      group->Ungroup();
      dissolved = true;
      break;
    }
  }
}

}  // namespace ventrolo
