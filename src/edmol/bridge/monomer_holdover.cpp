#include "edmol/bridge/monomer_holdover.h"

#include <algorithm>
#include <unordered_map>

#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

/// Every atom of every molecule of the picture, by the number it carries in the mark.
std::unordered_map<std::int32_t, TEdAtom*> AtomsByNumber(const TPicture& picture) {
  std::unordered_map<std::int32_t, TEdAtom*> atoms;
  for (TGraphObject* object : picture.Objects()) {
    const auto* mol = dynamic_cast<const TEdMol*>(object);
    if (mol == nullptr) continue;
    for (TEdAtom* atom : mol->Atoms())
      if (atom->Mark(kMarkMonomerAtom) != 0) atoms.emplace(atom->Mark(kMarkMonomerAtom), atom);
  }
  return atoms;
}

void ClearNumbers(TPicture& picture) {
  for (TGraphObject* object : picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object)) mol->ClearAtomMark(kMarkMonomerAtom);
}

}  // namespace

TMonomerHoldover::TMonomerHoldover(TPicture& picture) : picture_(picture) {
  std::unordered_map<const TEdAtom*, std::int32_t> numberOf;
  std::int32_t next = 0;
  for (TGraphObject* object : picture.Objects()) {
    auto* mol = dynamic_cast<TEdMol*>(object);
    if (mol == nullptr) continue;
    for (TEdAtom* atom : mol->Atoms()) {
      atom->Mark(kMarkMonomerAtom) = ++next;
      numberOf.emplace(atom, next);
    }
  }
  TLinkedObjects& linked = picture.LinkedObjects();
  for (std::int32_t i = 0; i < linked.Count();) {
    if (linked.At(i)->Kind != kGraphMonomer) {
      ++i;
      continue;
    }
    THeld held;
    held.monomer.reset(static_cast<TMonomer*>(linked.AtDelete(i).release()));
    held.monomer->Changed = false;
    for (const TEdAtom* atom : held.monomer->Atoms) {
      const auto found = numberOf.find(atom);
      if (found != numberOf.end()) held.atomNumbers.push_back(found->second);
    }
    static_cast<void>(held.monomer->Atoms.DeleteAll());
    held_.push_back(std::move(held));
  }
}

TMonomerHoldover::~TMonomerHoldover() {
  if (!held_.empty()) Reattach();
}

bool TMonomerHoldover::Reattach() {
  const std::unordered_map<std::int32_t, TEdAtom*> atoms = AtomsByNumber(picture_);
  bool whole = true;
  for (THeld& held : held_) {
    for (const std::int32_t number : held.atomNumbers) {
      const auto found = atoms.find(number);
      if (found == atoms.end()) {
        held.monomer->Changed = true;
        whole = false;
      } else if (held.monomer->Atoms.IndexOf(found->second) < 0) {
        held.monomer->Atoms.Insert(found->second);
      }
    }
    if (!held.monomer->Atoms.IsEmpty()) picture_.LinkedObjects().Insert(std::move(held.monomer));
  }
  held_.clear();
  ClearNumbers(picture_);
  return whole;
}

}  // namespace ventrolo
