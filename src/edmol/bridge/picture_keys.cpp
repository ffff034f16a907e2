#include "edmol/bridge/picture_keys.h"

#include <functional>
#include <vector>

#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

using TObjectTest = std::function<bool(const TGraphObject&)>;

bool AnyAtom(const TEdMol& mol, const std::function<bool(const TEdAtom&)>& test) {
  for (const TEdAtom* atom : mol.Atoms())
    if (test(*atom)) return true;
  return false;
}

bool SearchList(const TColl<TGraphObject>& list, std::int32_t from, bool descend, const TObjectTest& test) {
  for (std::int32_t i = std::max(from, 0); i < list.Count(); ++i) {
    const TGraphObject* object = list.At(i);
    if (test(*object)) return true;
    if (descend) {
      if (const auto* group = dynamic_cast<const TDrawGroup*>(object);
          group && SearchList(group->Members, 0, true, test))
        return true;
    }
  }
  return false;
}

bool OwnsKey(const TEdAtom& atom, const sys::TGUID& key) { return atom.AttachmentTagIs(key); }

bool HoldsKey(const TEdMol& mol, const sys::TGUID& key) {
  return AnyAtom(mol, [&](const TEdAtom& atom) { return OwnsKey(atom, key) || atom.HasLink(key); });
}

}  // namespace

bool PictureObjectHoldsKey(const TPicture& picture, const sys::TGUID& key, TKeySearch search) {
  return SearchList(picture.Objects(), search.startIndex, search.descend, [&](const TGraphObject& object) {
    if (const auto* group = dynamic_cast<const TDrawGroup*>(&object)) return group->SameLinkID(key);
    if (const auto* mol = dynamic_cast<const TEdMol*>(&object)) return HoldsKey(*mol, key);
    return false;
  });
}

bool PictureHasKeyOwner(const TPicture& picture, const sys::TGUID& key, TKeySearch search) {
  return SearchList(picture.Objects(), search.startIndex, search.descend, [&](const TGraphObject& object) {
    const auto* mol = dynamic_cast<const TEdMol*>(&object);
    return mol != nullptr && AnyAtom(*mol, [&](const TEdAtom& atom) { return OwnsKey(atom, key); });
  });
}

bool FindKeyHolderFrom(const TPicture& picture, const sys::TGUID& key, TKeySearch search) {
  return SearchList(picture.Objects(), search.startIndex, search.descend, [&](const TGraphObject& object) {
    const auto* mol = dynamic_cast<const TEdMol*>(&object);
    return mol != nullptr && MoleculeHoldsKey(*mol, key);
  });
}

bool FindKeyHolderOrBracketFrom(const TPicture& picture, const sys::TGUID& key, TKeySearch search) {
  std::function<bool(const TGraphObject&)> test = [&](const TGraphObject& object) {
    if (IsKeyedBracket(&object)) return static_cast<const TDrawOneBracket&>(object).SameLinkID(key);
    const auto* mol = dynamic_cast<const TEdMol*>(&object);
    if (mol == nullptr) return false;
    if (MoleculeHoldsKey(*mol, key)) return true;
    return mol->PendingObjects && SearchList(*mol->PendingObjects, 0, search.descend, test);
  };
  return SearchList(picture.Objects(), search.startIndex, search.descend, test);
}

void MergeMoleculesSharingKeys(TPicture& picture) {
  for (const sys::TGUID& key : CollectOwnKeys(picture)) {
    std::vector<TEdMol*> holders;
    for (TGraphObject* object : picture.Objects()) {
      if (auto* mol = dynamic_cast<TEdMol*>(object); mol != nullptr && HoldsKey(*mol, key)) holders.push_back(mol);
    }
    for (std::size_t i = 1; i < holders.size(); ++i) holders.front()->Absorb(*holders[i]);
  }
}

}  // namespace ventrolo
