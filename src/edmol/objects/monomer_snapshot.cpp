#include "edmol/objects/monomer_snapshot.h"

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/table/table_cell.h"
#include "document/table/table_object.h"
#include "document/table/table_row.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

template <typename Object>
using TMolOf = std::conditional_t<std::is_const_v<Object>, const TEdMol, TEdMol>;

/// The molecules that the object is or holds (in groups, table cells, and groups in those), in the order of
/// its members.
template <typename Object>
void CollectMolecules(Object& object, std::vector<TMolOf<Object>*>& molecules) {
  using TGroup = std::conditional_t<std::is_const_v<Object>, const TDrawGroup, TDrawGroup>;
  using TTable = std::conditional_t<std::is_const_v<Object>, const TTableObject, TTableObject>;
  if (auto* mol = dynamic_cast<TMolOf<Object>*>(&object)) {
    molecules.push_back(mol);
  } else if (auto* table = dynamic_cast<TTable*>(&object)) {
    for (TTableRow* row : table->Rows) {
      for (Object* cell : row->Cells) CollectMolecules(*cell, molecules);
    }
  } else if (auto* group = dynamic_cast<TGroup*>(&object)) {
    for (Object* member : group->Members) CollectMolecules(*member, molecules);
  }
}

template <typename Object>
std::vector<TMolOf<Object>*> MoleculesOf(Object* object) {
  std::vector<TMolOf<Object>*> molecules;
  if (object != nullptr) CollectMolecules(*object, molecules);
  return molecules;
}

struct TPlace {
  std::int32_t object;
  std::int32_t molecule;
};

}  // namespace

TMonomerSnapshot TMonomerSnapshot::Take(const TPicture& picture, std::span<const TGraphObject* const> objects) {
  TMonomerSnapshot snapshot;
  if (picture.LinkedObjects().IsEmpty()) return snapshot;
  std::unordered_map<const TEdMol*, TPlace> placeOf;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::vector<const TEdMol*> molecules = MoleculesOf(objects[i]);
    for (std::size_t m = 0; m < molecules.size(); ++m)
      placeOf.emplace(molecules[m], TPlace{static_cast<std::int32_t>(i), static_cast<std::int32_t>(m)});
  }
  for (const TLinkedObject* linked : picture.LinkedObjects()) {
    if (linked->Kind != kGraphMonomer) continue;
    const auto& monomer = static_cast<const TMonomer&>(*linked);
    TKept kept{.number = monomer.Number,
               .originNumber = monomer.OriginNumber,
               .changed = monomer.Changed,
               .angle = monomer.Angle,
               .labelX = monomer.LabelX,
               .labelY = monomer.LabelY,
               .resolution = monomer.Resolution,
               .label = monomer.Label,
               .brackets = nullptr,
               .members = {}};
    if (monomer.Brackets) {
      if (!snapshot.scratch_) snapshot.scratch_ = std::make_shared<TPicture>(nullptr, picture.Resolution());
      // The copy keeps the picture that holds its styles alive until it goes.
      kept.brackets = std::shared_ptr<const TDrawBrackets>(
          new TDrawBrackets(*monomer.Brackets, snapshot.scratch_.get()),
          [scratch = snapshot.scratch_](const TDrawBrackets* brackets) { delete brackets; });
    }
    kept.members.reserve(static_cast<std::size_t>(monomer.Atoms.Count()));
    for (const TEdAtom* atom : monomer.Atoms) {
      const auto place = placeOf.find(atom->Owner);
      if (place == placeOf.end()) continue;
      kept.members.push_back({place->second.object, place->second.molecule, atom->Owner->IndexOfAtom(atom)});
    }
    snapshot.monomers_.push_back(std::move(kept));
  }
  return snapshot;
}

TMonomerSnapshot TMonomerSnapshot::Take(const TPicture& picture) {
  std::vector<const TGraphObject*> objects;
  objects.reserve(static_cast<std::size_t>(picture.ObjectCount()));
  for (const TGraphObject* object : picture.Objects()) objects.push_back(object);
  return Take(picture, objects);
}

void TMonomerSnapshot::Restore(TPicture& picture, std::span<TGraphObject* const> objects) const {
  TLinkedObjects& linked = picture.LinkedObjects();
  for (std::int32_t i = linked.Count(); i-- > 0;) {
    if (linked.At(i)->Kind == kGraphMonomer) linked.AtFree(i);
  }
  if (monomers_.empty()) return;
  std::unordered_map<std::int32_t, std::vector<TEdMol*>> moleculesAt;
  const auto molecule = [&](const TMember& member) -> TEdMol* {
    if (member.object < 0 || static_cast<std::size_t>(member.object) >= objects.size()) return nullptr;
    auto [at, made] = moleculesAt.try_emplace(member.object);
    if (made) at->second = MoleculesOf(objects[static_cast<std::size_t>(member.object)]);
    const std::vector<TEdMol*>& molecules = at->second;
    return member.molecule >= 0 && static_cast<std::size_t>(member.molecule) < molecules.size()
               ? molecules[static_cast<std::size_t>(member.molecule)]
               : nullptr;
  };
  for (const TKept& kept : monomers_) {
    auto monomer = std::make_unique<TMonomer>(kept.number, &picture);
    for (const TMember& member : kept.members) {
      TEdMol* mol = molecule(member);
      if (mol == nullptr || member.atom < 0 || member.atom >= mol->Atoms().Count()) continue;
      TEdAtom* atom = mol->Atoms().At(member.atom);
      if (monomer->Atoms.IndexOf(atom) < 0) monomer->Atoms.Insert(atom);
    }
    if (monomer->Atoms.IsEmpty()) continue;
    monomer->OriginNumber = kept.originNumber;
    monomer->Changed = kept.changed;
    monomer->Label = kept.label;
    if (kept.brackets) monomer->Brackets = std::make_unique<TDrawBrackets>(*kept.brackets, &picture);
    monomer->UpdateLabelFont();
    monomer->Angle = kept.angle;
    monomer->LabelX = kept.labelX;
    monomer->LabelY = kept.labelY;
    monomer->Resolution = kept.resolution;
    linked.Insert(std::move(monomer));
  }
}

}  // namespace ventrolo
