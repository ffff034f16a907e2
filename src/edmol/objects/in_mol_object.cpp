#include "edmol/objects/in_mol_object.h"

#include <unordered_map>

#include "base/exceptions.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "chem/elements/element_table.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kCarbon = 6;
/// Bytes of one stored index.
constexpr std::int64_t kIndexSize = 2;

}  // namespace

TInMolObject::~TInMolObject() { ReleaseBonds(); }

void TInMolObject::ReleaseBonds() {
  while (!IsEmpty()) {
    TEdBond* bond = AtDelete(Count() - 1);
    if (bond == nullptr) continue;
    ReportRepaintBounds(bond->Atom1->LabelRect);
    ReportRepaintBounds(bond->Atom2->LabelRect);
    LetGo(*bond);
  }
}

std::int32_t TInMolObject::ReadIndexCount(TBaseStream& stream) const {
  const std::int32_t count = stream.ReadSmallInt();
  if (stream.Status() != 0 || count < 0 || count * kIndexSize > stream.GetSize() - stream.GetPos()) {
    RaiseFail(*this);
  }
  return count;
}

void TInMolObject::ReadBondIndexes(TBaseStream& stream, TEdMol& mol) {
  const std::int32_t count = ReadIndexCount(stream);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t index = stream.ReadSmallInt();
    // An index that names no bond, or the empty place of a bond that failed to load, fails the object.
    TEdBond* bond = index >= 0 && index < mol.Bonds().Count() ? mol.Bonds().At(index) : nullptr;
    if (bond == nullptr) RaiseFail(*this);
    Insert(bond);
  }
}

bool TInMolObject::ReadDrawingBlock(TBaseStream& stream, const TEdMol& mol,
                                    const std::function<void(TPicture&)>& read) const {
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  stream.ReadByte();
  if (stream.Status() != 0 || mol.Owner == nullptr) RaiseFail(*this);
  bool whole = true;
  try {
    read(*mol.Owner);
  } catch (const EQORException&) {
    whole = false;
  }
  if (stream.Status() != 0) {
    stream.Reset();
    whole = false;
  }
  stream.SeekTo(block.end);
  return whole;
}

void TInMolObject::ShowOwnCharges(TEdBond& bond) {
  for (TEdAtom* atom : {bond.Atom1, bond.Atom2}) {
    if (atom != nullptr && atom->ChargeElsewhere) {
      atom->ChargeElsewhere = false;
      atom->LayoutLabel();
    }
  }
}

TRect TInMolObject::GetBoundsRect() const {
  TRect bounds;
  ResetBounds(bounds);
  return bounds;
}

void TInMolObject::Remove(TInMolObject* object) {
  TEdMol* mol = object->GetOwnerMol();
  object->ReleaseBonds();
  if (object->Atoms) {
    for (std::int32_t i = object->Atoms->Count(); i-- > 0;) {
      ReportRepaintBounds(object->Atoms->At(i)->LabelRect);
      object->Atoms->AtDelete(i);
    }
  }
  if (mol != nullptr && mol->InMolObjects && mol->InMolObjects->IndexOf(object) >= 0) {
    mol->InMolObjects->Free(object);
  } else {
    delete object;
  }
}

TEdMol* TInMolObject::GetOwnerMol() const {
  if (const TEdBond* bond = First()) return bond->Owner;
  if (Atoms && !Atoms->IsEmpty()) return Atoms->First()->Owner;
  return nullptr;
}

std::vector<TEdAtom*> TInMolObject::GetAtomChain() const {
  std::vector<TEdAtom*> chain;
  if (IsEmpty()) return chain;
  const TEdBond* first = At(0);
  if (Count() == 1) return {first->Atom1, first->Atom2};
  const TEdBond* second = At(1);
  const bool secondHoldsFirstAtom = second->Atom1 == first->Atom1 || second->Atom2 == first->Atom1;
  TEdAtom* atom = secondHoldsFirstAtom ? first->Atom2 : first->Atom1;
  chain.reserve(static_cast<std::size_t>(Count()) + 1);
  chain.push_back(atom);
  for (const TEdBond* bond : *this) {
    atom = bond->Atom1 == atom ? bond->Atom2 : bond->Atom1;
    if (atom == chain.front()) break;
    chain.push_back(atom);
  }
  return chain;
}

bool TInMolObject::ContainsAtom(const TEdAtom* atom) const {
  for (const TEdBond* bond : *this) {
    if (bond->Atom1 == atom || bond->Atom2 == atom) return true;
  }
  return Atoms && Atoms->IndexOf(atom) >= 0;
}

bool TInMolObject::SharesAtom(const TInMolObject& other) const {
  const std::vector<TEdAtom*> mine = GetAtomChain();
  const std::vector<TEdAtom*> theirs = other.GetAtomChain();
  for (const TEdAtom* atom : mine) {
    if (std::find(theirs.begin(), theirs.end(), atom) != theirs.end()) return true;
  }
  return false;
}

bool TInMolObject::AnySelected() const {
  for (const TEdBond* bond : *this) {
    if (bond->Atom1->IsSelected() || bond->Atom2->IsSelected()) return true;
  }
  return Atoms && Atoms->FirstThat([](const TEdAtom* atom) { return atom->IsSelected(); }) != nullptr;
}

bool TInMolObject::AllSelected() const {
  for (const TEdBond* bond : *this) {
    if (!bond->Atom1->IsSelected() || !bond->Atom2->IsSelected()) return false;
  }
  return !Atoms || Atoms->FirstThat([](const TEdAtom* atom) { return !atom->IsSelected(); }) == nullptr;
}

void TInMolObject::MoveSelected(float dx, float dy) {
  if (!AnySelected()) return;
  if (AllSelected()) {
    Move(dx, dy);
  } else {
    Recalculate();
  }
}

void TInMolObject::RotateSelected(TRPoint centre, float angle) {
  if (!AnySelected()) return;
  if (AllSelected() && CanTransform()) {
    Rotate(centre, std::sin(angle), std::cos(angle));
  } else {
    Recalculate();
  }
}

void TInMolObject::ScaleSelected(TRPoint factors, TRPoint offset) {
  if (!AnySelected()) return;
  if (AllSelected() && CanTransform()) {
    Scale(factors, offset);
  } else {
    Recalculate();
  }
}

void TInMolObject::RecalcIfSelected() {
  if (AnySelected()) Recalculate();
}

TRect TInMolObject::RepaintBounds() const {
  TRect bounds;
  ResetBounds(bounds);
  const TRect own = GetBoundsRect();
  if (own.Left <= own.Right) UnionRectangles(bounds, own);
  for (const TEdBond* bond : *this) {
    UnionRectangles(bounds, bond->GetBounds());
    UnionRectangles(bounds, bond->Atom1->LabelRect);
    UnionRectangles(bounds, bond->Atom2->LabelRect);
  }
  if (Atoms) {
    for (const TEdAtom* atom : *Atoms) UnionRectangles(bounds, atom->LabelRect);
  }
  return bounds;
}

template <typename Counterpart>
void TInMolObject::CopyAtomsBy(const TInMolObject& source, const Counterpart& counterpart) {
  if (!source.Atoms) return;
  Atoms = std::make_unique<TColl<TEdAtom, Borrowing>>(source.Atoms->Count(), 1);
  for (const TEdAtom* atom : *source.Atoms) {
    if (TEdAtom* copy = counterpart(atom)) Atoms->Insert(copy);
  }
}

void TInMolObject::CopyItemsFor(const TInMolObject& source, TEdMol& target) {
  const TEdMol* from = source.GetOwnerMol();
  if (from == nullptr) return;
  // The source's own index of its atoms, built once for all its rings and chains, not once for each.
  const auto counterpart = [&](const TEdAtom* atom) -> TEdAtom* {
    const std::int32_t at = from->IndexOfAtom(atom);
    return at < 0 || at >= target.Atoms().Count() ? nullptr : target.Atoms().At(at);
  };
  for (const TEdBond* bond : source) {
    TEdBond* copy = FindBondBetween(counterpart(bond->Atom1), counterpart(bond->Atom2));
    if (copy == nullptr) RaiseFail(source);
    Insert(copy);
  }
  CopyAtomsBy(source, counterpart);
}

void TInMolObject::CopyItemsByMark(const TInMolObject& source, std::int32_t fragmentNo, TEdMol& target) {
  std::unordered_map<std::int32_t, TEdAtom*> byMark;
  for (TEdAtom* atom : target.Atoms()) byMark.emplace(atom->Mark(kMarkVisit), atom);
  const auto counterpart = [&](const TEdAtom* atom) -> TEdAtom* {
    const auto at = byMark.find(atom->Mark(kMarkVisit));
    return at == byMark.end() ? nullptr : at->second;
  };
  for (const TEdBond* bond : source) {
    if (fragmentNo >= 0 && bond->Mark(kMarkVisit) != fragmentNo) RaiseFail(source);
    TEdBond* copy = FindBondBetween(counterpart(bond->Atom1), counterpart(bond->Atom2));
    if (copy == nullptr) RaiseFail(source);
    Insert(copy);
  }
  CopyAtomsBy(source, counterpart);
}

TEdBond* FindBondBetween(const TEdAtom* atom1, const TEdAtom* atom2) {
  if (atom1 == nullptr || atom2 == nullptr || atom1->Owner == nullptr) return nullptr;
  // The bond list keeps the neighbour lists in step, so the bonds of one atom answer.
  for (int i = 0; i < atom1->Neighbours.Count(); ++i) {
    TEdBond* bond = atom1->Neighbours.BondAt(i);
    if (bond != nullptr &&
        ((bond->Atom1 == atom1 && bond->Atom2 == atom2) || (bond->Atom1 == atom2 && bond->Atom2 == atom1))) {
      return bond;
    }
  }
  return nullptr;
}

bool IsFuseCompatible(const TEdAtom& atom1, const TEdAtom& atom2) {
  const auto number = [](const TEdAtom& atom) { return atom.Element != nullptr ? atom.Element->AtomicNumber : 0; };
  return number(atom1) != kCarbon || number(atom2) == kCarbon || atom2.Element == ReferenceElement();
}

}  // namespace ventrolo
