#include "edmol/molecule/ed_mol.h"

#include <unordered_map>

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "document/pages/style_carry.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

constexpr int kListLimit = 10;
constexpr int kListDelta = 10;
/// How far ahead a copy fetches the atoms and bonds it will copy next.
constexpr std::int32_t kCopyPrefetch = 4;
constexpr int kPendingLimit = 2;
constexpr int kPendingDelta = 2;

/// Atom and bond positions in their lists, found without a scan per item.
template <typename T>
std::unordered_map<const T*, std::int32_t> IndexMap(const TColl<T>& list) {
  std::unordered_map<const T*, std::int32_t> map;
  map.reserve(static_cast<std::size_t>(list.Count()));
  for (std::int32_t i = 0; i < list.Count(); ++i) map.emplace(list.At(i), i);
  return map;
}

}  // namespace

TEdMol::TEdMol(TPicture* picture)
    : TGraphObject(kKind, picture),
      atoms_(std::make_unique<TEdAtoms>(kListLimit, kListDelta)),
      bonds_(std::make_unique<TEdBonds>(kListLimit, kListDelta)) {
  if (picture == nullptr) RaiseFail(*this);
  ShareCrossingStyle();
}

TEdMol::TEdMol(TBaseStream& stream, TPicture* picture)
    : TGraphObject(stream, picture),
      atoms_(std::make_unique<TEdAtoms>(kListLimit, kListDelta)),
      bonds_(std::make_unique<TEdBonds>(kListLimit, kListDelta)) {
  Kind = kKind;
  if (picture == nullptr) RaiseFail(*this);
  ShareCrossingStyle();
}

void TEdMol::ShareCrossingStyle() { CrossingStyle = Owner->AddStyleAs(DefaultIntersectStyle()); }

TEdMol::~TEdMol() {
  Clear();
  ReleaseCrossingStyle();
}

void TEdMol::Clear() {
  FreeInMolObjects();
  RemoveMoleculeFromMonomers(*this);
  if (CrossingStyle != nullptr) CrossingStyle->UpdateCrossings(this);
  // Bonds leave the crossing style alone while the whole molecule goes.
  TIntersectStyle* crossings = std::exchange(CrossingStyle, nullptr);
  // The atoms go too: their neighbour lists need no upkeep while the bonds are freed.
  for (TEdAtom* atom : Atoms()) {
    if (atom != nullptr) atom->Neighbours.Clear();
  }
  Bonds().SetNotifyOff();
  Bonds().FreeAll();
  Bonds().SetNotifyOn();
  CrossingStyle = crossings;
  AnchorAtom = nullptr;
  Atoms().FreeAll();
  PendingObjects.reset();
  FreeHTLink();
}

void TEdMol::ReleaseCrossingStyle() {
  if (Owner != nullptr && CrossingStyle != nullptr) Owner->ReleaseStyle(CrossingStyle);
  CrossingStyle = nullptr;
}

std::unique_ptr<TEdMol> TEdMol::CreateCopy(const TEdMol& source, TPicture* picture, bool copyCrossings,
                                           TMonomerCopy monomers) {
  auto copy = std::make_unique<TEdMol>(picture);
  copy->Id = source.Id;
  copy->MarkushShadowShown = source.MarkushShadowShown;
  copy->Atoms().SetLimit(source.Atoms().Count());
  copy->Bonds().SetLimit(source.Bonds().Count());
  TStyleCarry styles(picture);
  for (std::int32_t i = 0; i < source.Atoms().Count(); ++i) {
    // The atoms of a large molecule lie apart in memory: the next ones are fetched while this one is copied.
    if (i + kCopyPrefetch < source.Atoms().Count()) __builtin_prefetch(source.Atoms().At(i + kCopyPrefetch));
    const TEdAtom* atom = source.Atoms().At(i);
    auto atomCopy = TEdAtom::CreateCopy(*atom, picture, copy.get(), &styles);
    if (!atomCopy) RaiseFail(source);
    copy->Atoms().Insert(std::move(atomCopy));
  }
  // The copy's atom i is the source's atom i.
  for (std::int32_t i = 0; i < source.Bonds().Count(); ++i) {
    if (i + kCopyPrefetch < source.Bonds().Count()) __builtin_prefetch(source.Bonds().At(i + kCopyPrefetch));
    const TEdBond* bond = source.Bonds().At(i);
    TEdAtom* first = copy->Atoms().At(source.IndexOfAtom(bond->Atom1));
    TEdAtom* second = copy->Atoms().At(source.IndexOfAtom(bond->Atom2));
    auto bondCopy = TEdBond::CreateCopy(*bond, first, second, &styles);
    if (!bondCopy) RaiseFail(source);
    copy->Bonds().Insert(std::move(bondCopy));
  }
  // Where the crossings come along, so does each bond's settled state: a copy made for undo then needs no
  // new crossing pass. A bond that loses a crossing (its partner stays behind) is unsettled again below.
  if (copyCrossings && (source.CrossingStyle == nullptr || copy->CrossingStyle != nullptr)) {
    for (std::int32_t i = 0; i < source.Bonds().Count(); ++i)
      copy->Bonds().At(i)->OutlineState = source.Bonds().At(i)->OutlineState;
  }
  if (copyCrossings && source.CrossingStyle != nullptr && copy->CrossingStyle != nullptr &&
      source.CrossingStyle->MayHaveCrossingsOf(source)) {
    copy->CrossingStyle->CopyCrossingsFrom(*source.CrossingStyle, [&](const TEdBond* bond) -> TEdBond* {
      const std::int32_t at = source.IndexOfBond(bond);
      return at < 0 ? nullptr : copy->Bonds().At(at);
    });
  }
  if (source.AnchorAtom != nullptr) copy->AnchorAtom = copy->Atoms().At(source.IndexOfAtom(source.AnchorAtom));
  if (source.InMolObjects) {
    for (const TInMolObject* object : *source.InMolObjects) {
      if (auto clone = object->CloneFor(*copy)) copy->AddInMolObject(std::move(clone));
    }
  }
  CopyMonomersOf(source, *copy, monomers);
  // The bond list put every bond into its atoms' neighbour lists as it went in, in bond order.
  if (source.PendingObjects) {
    for (const TGraphObject* pending : *source.PendingObjects) {
      try {
        if (auto clone = pending->Clone(*picture)) copy->AddPendingObject(std::move(clone));
      } catch (const std::exception&) {
        // A pending object that cannot be copied stays behind; the molecule goes on.
      }
    }
  }
  return copy;
}

std::unique_ptr<TEdMol> TEdMol::CreateFragment(TEdMol& source, std::int32_t fragmentNo, TPicture* picture,
                                               bool byBondMarks, bool copyCrossings) {
  auto copy = std::make_unique<TEdMol>(picture);
  TStyleCarry styles(picture);
  // The copies keep the source's marks, so mark 1 leads from an old atom to its new one.
  std::unordered_map<std::int32_t, TEdAtom*> newAtomOf;
  for (std::int32_t i = 0; i < source.Atoms().Count(); ++i) {
    TEdAtom* atom = source.Atoms().At(i);
    atom->Mark(kMarkVisit) = i + 1;
    if (atom->Mark(kMarkFragment) != fragmentNo) continue;
    if (auto atomCopy = TEdAtom::CreateCopy(*atom, picture, copy.get(), &styles)) {
      newAtomOf.emplace(i + 1, atomCopy.get());
      copy->Atoms().Insert(std::move(atomCopy));
    }
  }
  const auto inFragment = [&](const TEdBond* bond) {
    return byBondMarks ? bond->Mark(kMarkVisit) == fragmentNo : bond->Atom1->Mark(kMarkFragment) == fragmentNo;
  };
  std::unordered_map<const TEdBond*, TEdBond*> newBondOf;
  for (const TEdBond* bond : source.Bonds()) {
    if (!inFragment(bond)) continue;
    const auto first = newAtomOf.find(bond->Atom1->Mark(kMarkVisit));
    const auto second = newAtomOf.find(bond->Atom2->Mark(kMarkVisit));
    if (first == newAtomOf.end() || second == newAtomOf.end()) continue;
    if (auto bondCopy = TEdBond::CreateCopy(*bond, first->second, second->second, &styles)) {
      bondCopy->InAromaticRing = false;
      bondCopy->InDelocalization = false;
      newBondOf.emplace(bond, bondCopy.get());
      copy->Bonds().Insert(std::move(bondCopy));
    }
  }
  if (copyCrossings && source.CrossingStyle != nullptr && copy->CrossingStyle != nullptr &&
      source.CrossingStyle->MayHaveCrossingsOf(source)) {
    copy->CrossingStyle->CopyCrossingsFrom(*source.CrossingStyle, [&](const TEdBond* bond) -> TEdBond* {
      const auto at = newBondOf.find(bond);
      return at == newBondOf.end() ? nullptr : at->second;
    });
  }
  if (source.AnchorAtom != nullptr) {
    const auto anchor = newAtomOf.find(source.AnchorAtom->Mark(kMarkVisit));
    copy->AnchorAtom = anchor == newAtomOf.end() ? nullptr : anchor->second;
  }
  if (source.InMolObjects) {
    for (const TInMolObject* object : *source.InMolObjects) {
      if (auto clone = object->CloneByMark(byBondMarks ? fragmentNo : -1, *copy))
        copy->AddInMolObject(std::move(clone));
    }
  }
  for (TEdAtom* atom : copy->Atoms()) {
    atom->Mark(kMarkVisit) = 0;
    atom->Mark(kMarkFragment) = 0;
  }
  copy->ClearBondMark(kMarkVisit);
  source.ClearAtomMark(kMarkVisit);
  copy->RebuildNeighbours();
  return copy;
}

std::unique_ptr<TEdMol> TEdMol::CreateFromPicture(TPicture& sourcePicture, TPicture* picture) {
  auto gathered = std::make_unique<TEdMol>(picture);
  TStyleCarry styles(picture);
  bool anyMolecule = false;
  for (TGraphObject* object : sourcePicture.Objects()) {
    auto* mol = dynamic_cast<TEdMol*>(object);
    if (mol == nullptr) continue;
    anyMolecule = true;
    const std::int32_t firstNew = gathered->Atoms().Count();
    for (TEdAtom* atom : mol->Atoms()) {
      if (auto atomCopy = TEdAtom::CreateCopy(*atom, picture, gathered.get(), &styles)) {
        gathered->Atoms().Insert(std::move(atomCopy));
      } else {
        RaiseFail(*mol);
      }
    }
    const auto atomIndex = IndexMap(mol->Atoms());
    for (const TEdBond* bond : mol->Bonds()) {
      TEdAtom* first = gathered->Atoms().At(firstNew + atomIndex.at(bond->Atom1));
      TEdAtom* second = gathered->Atoms().At(firstNew + atomIndex.at(bond->Atom2));
      if (auto bondCopy = TEdBond::CreateCopy(*bond, first, second, &styles))
        gathered->Bonds().Insert(std::move(bondCopy));
    }
    if (mol->AnchorAtom != nullptr && gathered->AnchorAtom == nullptr) {
      gathered->AnchorAtom = gathered->Atoms().At(firstNew + atomIndex.at(mol->AnchorAtom));
    }
    if (mol->InMolObjects) {
      // The in-molecule objects find their atoms by mark 1: the position among the gathered atoms, from 1.
      for (std::int32_t i = 0; i < mol->Atoms().Count(); ++i) {
        mol->Atoms().At(i)->Mark(kMarkVisit) = firstNew + i + 1;
        gathered->Atoms().At(firstNew + i)->Mark(kMarkVisit) = firstNew + i + 1;
      }
      for (const TInMolObject* object : *mol->InMolObjects) {
        if (auto clone = object->CloneByMark(-1, *gathered)) gathered->AddInMolObject(std::move(clone));
      }
      mol->ClearAtomMark(kMarkVisit);
    }
  }
  if (!anyMolecule) RaiseFail(*gathered);
  gathered->ClearAtomMark(kMarkVisit);
  gathered->RebuildNeighbours();
  return gathered;
}

std::unique_ptr<TGraphObject> TEdMol::Clone(TPicture& owner) const { return CreateCopy(*this, &owner, true); }

void TEdMol::AddInMolObject(std::unique_ptr<TInMolObject> object) {
  if (!object) return;
  if (!InMolObjects) InMolObjects = std::make_unique<TInMolObjects>(2, 2);
  InMolObjects->Insert(std::move(object));
}

void TEdMol::FreeInMolObjects() {
  if (!InMolObjects) return;
  while (!InMolObjects->IsEmpty()) InMolObjects->AtFree(InMolObjects->Count() - 1);
  InMolObjects.reset();
}

void TEdMol::AddPendingObject(std::unique_ptr<TGraphObject> object) {
  if (!object) return;
  if (!PendingObjects) PendingObjects = std::make_unique<TPendingObjects>(kPendingLimit, kPendingDelta);
  PendingObjects->Insert(std::move(object));
}

bool TEdMol::HasPendingObjects() const { return PendingObjects && !PendingObjects->IsEmpty(); }

TEdMol* TEdMol::InsertIntoPicture(TPicture& picture, std::int32_t index) {
  std::int32_t at = picture.IndexOfObject(this);
  if (at < 0) {
    at = index >= 0 && index <= picture.ObjectCount() ? index : picture.ObjectCount();
    // The picture owns what it holds from here on.
    if (picture.InsertAt(at, std::unique_ptr<TGraphObject>(this)) == nullptr) return nullptr;
  }
  if (PendingObjects) {
    for (std::int32_t i = PendingObjects->Count(); i-- > 0;) picture.InsertAt(at, PendingObjects->AtDelete(i));
    PendingObjects.reset();
  }
  return this;
}

TEdMol* CopyEdMolToPicture(const TEdMol& mol, TPicture& picture) {
  std::unique_ptr<TEdMol> copy;
  try {
    copy = TEdMol::CreateCopy(mol, &picture, false);
  } catch (const std::exception&) {
    return nullptr;
  }
  return copy.release()->InsertIntoPicture(picture, -1);
}

void TEdMol::Absorb(TEdMol& other) {
  while (!other.Atoms().IsEmpty()) {
    auto atom = other.Atoms().AtDelete(0);
    atom->Owner = this;
    Atoms().Insert(std::move(atom));
  }
  while (!other.Bonds().IsEmpty()) {
    auto bond = other.Bonds().AtDelete(0);
    bond->Owner = this;
    Bonds().Insert(std::move(bond));
  }
  if (other.InMolObjects) {
    while (!other.InMolObjects->IsEmpty()) AddInMolObject(other.InMolObjects->AtDelete(0));
  }
  if (other.PendingObjects) {
    while (!other.PendingObjects->IsEmpty()) AddPendingObject(other.PendingObjects->AtDelete(0));
  }
  other.AnchorAtom = nullptr;
  // A molecule that no picture holds belongs to the caller, who frees it.
  if (other.Owner != nullptr && other.Owner->IndexOfObject(&other) >= 0) other.Owner->FreeObject(&other);
}

void TEdMol::SetAtomPositionsFrom(const TEdMol& other) {
  const std::int32_t count = std::min(Atoms().Count(), other.Atoms().Count());
  for (std::int32_t i = 0; i < count; ++i) {
    TEdAtom* atom = Atoms().At(i);
    const TEdAtom* from = other.Atoms().At(i);
    atom->X = from->X;
    atom->Y = from->Y;
    atom->Z = from->Z;
  }
}

std::int32_t TEdMol::IndexOfAtom(const TEdAtom* atom) const { return Atoms().IndexOf(atom); }
std::int32_t TEdMol::IndexOfBond(const TEdBond* bond) const { return Bonds().IndexOf(bond); }

void TEdBonds::Notify(CollNotify action, int index) {
  TIndexedEdList<TEdBond>::Notify(action, index);
  TEdBond* bond = At(index);
  if (bond == nullptr) return;
  for (TEdAtom* atom : {bond->Atom1, bond->Atom2}) {
    if (atom == nullptr) continue;
    if (action == CollNotify::Inserted) {
      atom->Neighbours.Add(bond);
    } else {
      atom->Neighbours.Remove(bond);
    }
  }
}

}  // namespace ventrolo
