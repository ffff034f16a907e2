#include "edmol/molecule/ring_systems.h"

#include <unordered_map>

#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

namespace {

bool IsAromaRing(const TInMolObject& object) { return (object.ClassMask() & kInMolAromaRings) != 0; }

}  // namespace

TEdRingSystems::TEdRingSystems(const TEdMol& mol) {
  if (!mol.InMolObjects) return;
  const TInMolObjects& objects = *mol.InMolObjects;
  // Rings that share a bond are fused; the bond index finds them without comparing every pair.
  std::unordered_map<const TEdBond*, std::vector<TInMolObject*>> ringsOfBond;
  for (TInMolObject* object : objects) {
    if (!IsAromaRing(*object)) continue;
    for (const TEdBond* bond : *object) ringsOfBond[bond].push_back(object);
  }
  std::unordered_map<const TInMolObject*, bool> visited;
  std::vector<TInMolObject*> stack;
  for (TInMolObject* object : objects) {
    if (!IsAromaRing(*object)) {
      systems_.push_back({object});
      continue;
    }
    if (visited[object]) continue;
    visited[object] = true;
    TEdRingSystem system{object};
    stack.push_back(object);
    while (!stack.empty()) {
      const TInMolObject* ring = stack.back();
      stack.pop_back();
      for (const TEdBond* bond : *ring) {
        for (TInMolObject* other : ringsOfBond[bond]) {
          if (visited[other]) continue;
          visited[other] = true;
          system.push_back(other);
          stack.push_back(other);
        }
      }
    }
    systems_.push_back(std::move(system));
  }
}

void TEdRingSystems::RemoveSystemAt(std::size_t index) {
  TEdRingSystem& system = systems_[index];
  for (std::size_t i = system.size(); i-- > 0;) {
    TInMolObject* object = system[i];
    ReportRepaintBounds(object->RepaintBounds());
    TInMolObject::Remove(object);
  }
  systems_.erase(systems_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TEdRingSystems::RemoveSystemsWithBond(const TEdBond& bond) {
  for (std::size_t i = systems_.size(); i-- > 0;) {
    const TEdRingSystem& system = systems_[i];
    const bool holds = std::any_of(system.begin(), system.end(),
                                   [&](const TInMolObject* object) { return object->ContainsBond(&bond); });
    if (holds) RemoveSystemAt(i);
  }
}

void TEdRingSystems::RemoveSystemsWithAtom(const TEdAtom& atom, bool aromaticOnly) {
  const bool tagged = atom.HasAttachmentTag();
  for (std::size_t i = systems_.size(); i-- > 0;) {
    const TEdRingSystem& system = systems_[i];
    const bool goes = std::any_of(system.begin(), system.end(), [&](const TInMolObject* object) {
      const std::uint8_t kind = object->ClassMask();
      if (kind == kInMolAromaRings || (!aromaticOnly && kind == kInMolDelocalizations)) {
        return object->ContainsAtom(&atom);
      }
      return !aromaticOnly && kind == kInMolMarkushShadows && tagged;
    });
    if (goes) RemoveSystemAt(i);
  }
}

void TEdRingSystems::Prune(const TEdMol& mol) {
  for (TEdRingSystem& system : systems_) {
    std::erase_if(
        system, [&](const TInMolObject* object) { return !mol.InMolObjects || mol.InMolObjects->IndexOf(object) < 0; });
  }
}

std::unique_ptr<TEdRingSystems> NewEdRingSystems(const TEdMol& mol) {
  if (!mol.InMolObjects || mol.InMolObjects->IsEmpty()) return nullptr;
  return std::make_unique<TEdRingSystems>(mol);
}

void RemoveRingSystemsWithBond(TEdMol& mol, const TEdBond& bond, TEdRingSystems* systems) {
  if (!mol.InMolObjects || mol.InMolObjects->IsEmpty()) return;
  if (systems != nullptr) return systems->RemoveSystemsWithBond(bond);
  TEdRingSystems(mol).RemoveSystemsWithBond(bond);
}

void RemoveRingSystemsWithAtom(TEdMol& mol, const TEdAtom& atom, bool aromaticOnly, TEdRingSystems* systems) {
  if (!mol.InMolObjects || mol.InMolObjects->IsEmpty()) return;
  if (systems != nullptr) return systems->RemoveSystemsWithAtom(atom, aromaticOnly);
  TEdRingSystems(mol).RemoveSystemsWithAtom(atom, aromaticOnly);
}

}  // namespace ventrolo
