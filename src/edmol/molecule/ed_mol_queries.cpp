// The drawn molecule's selection copies, wedge bookkeeping, ring charges and the yes/no questions that menus
// and handlers ask.
#include <cmath>
#include <unordered_map>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/pages/style_carry.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

bool IsHydrogen(const TEdAtom* atom) {
  return atom->Element != nullptr && atom->Element->FormulaRank == kHydrogenFormulaRank;
}

bool IsWedge(const TEdBond* bond) { return bond->Order == kOrderWedge || bond->Order == kOrderHash; }

bool Counts(const TEdBond* bond, bool selectedOnly) {
  return !selectedOnly || bond->Atom1->IsSelected() || bond->Atom2->IsSelected();
}

}  // namespace

void TEdMol::CopyAtomsFrom(TEdMol& source, bool selectedOnly, bool withBorder) {
  source.RebuildNeighbours();
  ClearAtomMark(kMarkVisit);
  std::unordered_map<std::int32_t, TEdAtom*> copyOf;
  TStyleCarry styles(Owner);
  for (std::int32_t i = 0; i < source.Atoms().Count(); ++i) {
    TEdAtom* atom = source.Atoms().At(i);
    atom->Mark(kMarkVisit) = i + 1;
    bool border = false;
    if (withBorder && !atom->IsSelected()) {
      for (int n = 0; n < atom->Neighbours.Count() && !border; ++n) {
        const TEdAtom* neighbour = atom->Neighbours.NeighbourAt(n);
        border = neighbour != nullptr && neighbour->IsSelected();
      }
    }
    if (selectedOnly && !border && !atom->IsSelected()) continue;
    auto copy = TEdAtom::CreateCopy(*atom, Owner, this, &styles);
    if (!copy) continue;
    if (border) {
      copy->SetLabel("R", false);
      copy->FreeAttachmentTag();
    }
    copyOf.emplace(i + 1, copy.get());
    Atoms().Insert(std::move(copy));
  }
  for (const TEdBond* bond : source.Bonds()) {
    const bool s1 = bond->Atom1->IsSelected();
    const bool s2 = bond->Atom2->IsSelected();
    if (selectedOnly && !(s1 && s2) && !(withBorder && (s1 || s2))) continue;
    const auto first = copyOf.find(bond->Atom1->Mark(kMarkVisit));
    const auto second = copyOf.find(bond->Atom2->Mark(kMarkVisit));
    if (first == copyOf.end() || second == copyOf.end()) continue;
    if (auto copy = TEdBond::CreateCopy(*bond, first->second, second->second, &styles)) Bonds().Insert(std::move(copy));
  }
  for (auto& [mark, atom] : copyOf) atom->Mark(kMarkVisit) = mark;
  if (source.InMolObjects) {
    for (const TInMolObject* object : *source.InMolObjects) {
      if (auto clone = object->CloneByMark(-1, *this)) AddInMolObject(std::move(clone));
    }
  }
  ClearAtomMark(kMarkVisit);
  source.ClearAtomMark(kMarkVisit);
}

TEdMol* TEdMol::ReplaceByCopy() {
  TPicture* picture = Owner;
  auto copy = CreateCopy(*this, picture, false);
  const std::int32_t index = picture->IndexOfObject(this);
  TEdMol* placed = copy.release()->InsertIntoPicture(*picture, index);
  if (picture->IndexOfObject(this) >= 0) {
    picture->FreeObject(this);
  } else {
    BeforeDelete();
    delete this;
  }
  return placed;
}

void TEdMol::SwapWedges() {
  for (TEdBond* bond : Bonds()) {
    if (bond->Order == kOrderWedge) {
      bond->SetOrder(kOrderHash);
    } else if (bond->Order == kOrderHash) {
      const bool dashed = bond->Position == kHashDashed;
      bond->SetOrder(kOrderWedge);
      if (dashed) bond->Position = kWedgeBand;
    } else if (bond->Kind == kKindHollowWedge) {
      bond->SetOrder(kOrderWedge);
    }
  }
}

void TEdMol::MarkWedgeChains() {
  RebuildNeighbours();
  const auto continues = [](const TEdBond* bond, const TEdAtom* at) {
    for (int i = 0; i < at->Neighbours.Count(); ++i) {
      const TEdBond* other = at->Neighbours.BondAt(i);
      if (other == nullptr || other == bond || other->Order != bond->Order) continue;
      if (other->Position == kWedgeBand || other->Atom2 == at) return true;
    }
    return false;
  };
  for (TEdBond* bond : Bonds()) {
    if (IsWedge(bond) && bond->Position != kWedgeBand && continues(bond, bond->Atom1) && continues(bond, bond->Atom2)) {
      bond->Position = kWedgeBand;
    }
  }
}

void TEdMol::UpdateHydrogenSides() {
  for (TEdAtom* atom : Atoms()) {
    if (atom->HasLabel()) atom->UpdateHydrogenSide(false);
  }
}

void TEdMol::CheckAllValences() {
  for (TEdAtom* atom : Atoms()) atom->CheckValence();
}

void TEdMol::CollectRingCharges() {
  if (!InMolObjects) return;
  // Which atoms one aromatic ring holds, counted once over all rings.
  std::unordered_map<const TEdAtom*, int> rings;
  for (const TInMolObject* object : *InMolObjects) {
    if ((object->ClassMask() & kInMolAromaRings) == 0) continue;
    for (const TEdAtom* atom : object->GetAtomChain()) ++rings[atom];
  }
  for (TEdAtom* atom : Atoms()) {
    if (atom->Charge == 0) {
      atom->ChargeElsewhere = false;
      continue;
    }
    const auto found = rings.find(atom);
    const bool elsewhere = found != rings.end() && found->second == 1;
    if (elsewhere == atom->ChargeElsewhere) continue;
    ReportRepaintBounds(atom->LabelRect);
    atom->ChargeElsewhere = elsewhere;
    atom->LayoutLabel();
    ReportRepaintBounds(atom->LabelRect);
  }
  for (TInMolObject* object : *InMolObjects) {
    auto* ring = dynamic_cast<TAromaRing*>(object);
    if (ring == nullptr || ring->IsEmpty()) continue;
    int charge = 0;
    for (const TEdAtom* atom : ring->GetAtomChain()) {
      if (atom->ChargeElsewhere) charge += atom->Charge;
    }
    ring->Charge = static_cast<std::int8_t>(charge);
  }
}

void TEdMol::GetFragmentBounds(std::int32_t fragmentNo, TRect& bounds, TRect& pointBounds) const {
  ResetBounds(bounds);
  ResetBounds(pointBounds);
  const auto inFragment = [fragmentNo](const TEdAtom* atom) { return atom->Mark(kMarkFragment) == fragmentNo; };
  for (const TEdAtom* atom : Atoms()) {
    if (!inFragment(atom)) continue;
    if (atom->LabelEmpty) {
      ExtendBoundsRPt(bounds, atom->X, atom->Y);
    } else {
      UnionRectangles(bounds, atom->LabelRect);
    }
    ExtendBoundsRPt(pointBounds, atom->X, atom->Y);
  }
  for (const TEdBond* bond : Bonds()) {
    if (inFragment(bond->Atom1) && inFragment(bond->Atom2)) UnionRectangles(bounds, bond->GetBounds());
  }
  if (InMolObjects) {
    for (const TInMolObject* object : *InMolObjects) {
      bool all = !object->IsEmpty();
      for (const TEdBond* bond : *object) all = all && inFragment(bond->Atom1) && inFragment(bond->Atom2);
      const TRect area = object->GetBoundsRect();
      if (all && area.Left <= area.Right) UnionRectangles(bounds, area);
    }
  }
  if (CrossingStyle != nullptr) {
    const TRect crossings = CrossingStyle->CrossingBoundsOfFragment(this, fragmentNo);
    if (crossings.Left <= crossings.Right) UnionRectangles(bounds, crossings);
  }
  std::int32_t at = 0;
  while (const TMonomer* monomer = NextMonomerOf(*this, at)) {
    const bool holds = monomer->Atoms.FirstThat(
                           [&](const TEdAtom* atom) { return atom->Owner == this && inFragment(atom); }) != nullptr;
    const TRect area = monomer->GetBoundsRect();
    if (holds && area.Left <= area.Right) UnionRectangles(bounds, area);
  }
}

bool TEdMol::AllValencesCorrect() const {
  return Atoms().FirstThat([](const TEdAtom* atom) { return !atom->ValenceCorrect; }) == nullptr;
}

bool TEdMol::HasHydrogenAtoms() const { return Atoms().FirstThat(IsHydrogen) != nullptr; }

bool TEdMol::HasWedgeToHydrogen(bool selectedOnly) const {
  return Bonds().FirstThat([selectedOnly](const TEdBond* bond) {
    return Counts(bond, selectedOnly) && IsWedge(bond) && (IsHydrogen(bond->Atom1) || IsHydrogen(bond->Atom2));
  }) != nullptr;
}

bool TEdMol::HasBridgingHydrogen(bool selectedOnly) {
  RebuildNeighbours();
  return Atoms().FirstThat([selectedOnly](const TEdAtom* atom) {
    return (!selectedOnly || atom->IsSelected()) && IsHydrogen(atom) && atom->Neighbours.Count() > 1;
  }) != nullptr;
}

bool TEdMol::HasOrder7Bond() const {
  return Bonds().FirstThat([](const TEdBond* bond) { return bond->Order == kOrderWavy; }) != nullptr;
}

bool TEdMol::HasBondOfKind(std::uint8_t kind) const {
  return Bonds().FirstThat([kind](const TEdBond* bond) { return bond->Kind == kind; }) != nullptr;
}

TEdAtom* TEdMol::NextLabelledAtom(const TEdAtom* after) const {
  std::int32_t from = after == nullptr ? 0 : IndexOfAtom(after) + 1;
  if (after != nullptr && from == 0) return nullptr;
  for (std::int32_t i = from; i < Atoms().Count(); ++i) {
    if (Atoms().At(i)->HasLabel()) return Atoms().At(i);
  }
  return nullptr;
}

bool TEdMol::AllLabelsWithoutRingBond() const {
  return Bonds().FirstThat([](const TEdBond* bond) {
    return bond->RingBond && (bond->Atom1->HasLabel() || bond->Atom2->HasLabel());
  }) == nullptr;
}

bool TEdMol::HasStaleCrossings() const {
  return Bonds().FirstThat([](const TEdBond* bond) { return bond->OutlineState == kOutlineNone; }) != nullptr;
}

bool TEdMol::RemoveExplicitHydrogens(bool selectedOnly, bool withWedges) {
  if (HasBridgingHydrogen(false)) return false;
  for (std::int32_t i = Atoms().Count(); i-- > 0;) {
    TEdAtom* hydrogen = Atoms().At(i);
    if (!IsHydrogen(hydrogen) || hydrogen->Neighbours.Count() == 0) continue;
    if (selectedOnly && !hydrogen->IsSelected()) continue;
    TEdAtom* neighbour = hydrogen->Neighbours.NeighbourAt(0);
    TEdBond* bond = hydrogen->Neighbours.BondAt(0);
    if (neighbour == nullptr || bond == nullptr) continue;
    ReportRepaintBounds(hydrogen->LabelRect);
    ReportRepaintBounds(neighbour->LabelRect);
    if (IsWedge(bond) && !withWedges) continue;
    ReportRepaintBounds(bond->GetBounds());
    if (CrossingStyle != nullptr) CrossingStyle->RemoveCrossingsOfBond(*bond);
    const std::int8_t valence = neighbour->ExplicitValence;
    const std::int8_t charge = neighbour->Charge;
    if (neighbour->Hydrogens >= 0) ++neighbour->Hydrogens;
    Bonds().Free(bond);
    if (AnchorAtom == hydrogen) AnchorAtom = nullptr;
    RemoveAtomFromMonomers(*hydrogen);
    Atoms().AtFree(i);
    neighbour->CheckValence();
    if (neighbour->ExplicitValence != valence) {
      // The hydrogen stood for a valence the user chose; keep it.
      neighbour->ExplicitValence = valence;
      neighbour->ValenceFixed = true;
      neighbour->CheckValence();
    }
    if (neighbour->Charge != charge) {
      neighbour->Charge = charge;
      neighbour->ChargeKept = true;
    }
    neighbour->Refresh();
    ReportRepaintBounds(neighbour->LabelRect);
  }
  return true;
}

bool TEdMol::AddExplicitHydrogens(bool selectedOnly) {
  if (Owner == nullptr) return false;
  const TElement* hydrogenElement = ElementTable().At(kHydrogenPosition);
  bool added = false;
  // Each new hydrogen is an atom with implicit hydrogens of its own: only the atoms there now get any.
  RebuildNeighbours();
  const std::int32_t count = Atoms().Count();
  for (std::int32_t i = 0; i < count; ++i) {
    TEdAtom* atom = Atoms().At(i);
    if (atom->Hydrogens <= 0 || (selectedOnly && !atom->IsFlagged())) continue;
    const float scale = atom->EffectiveScale();
    for (const TRPoint& at : atom->ExplicitHydrogenPositions()) {
      TEdAtom* hydrogen = AddEdAtom(*Owner, hydrogenElement, this, at.X, at.Y, atom->Z, scale);
      if (hydrogen == nullptr) continue;
      hydrogen->CopyLinks(*atom);
      AddEdSingleBond(hydrogen, atom, scale);
      // Made alone it counted a hydrogen of its own; bound it has none and shows as H, not H2.
      hydrogen->Refresh();
      if (selectedOnly) {
        hydrogen->IncludeState(kStateSelected);
        atom->IncludeState(kStateSelected);
      }
      added = true;
    }
    atom->IsNew = true;
    atom->LayoutDue = true;
    atom->Refresh();
  }
  return added;
}

void TEdMol::ApplyStyles(const TAtomStyle& atomStyle, const TBondStyle& bondStyle, float size) {
  for (TEdAtom* atom : Atoms()) {
    atom->SetAtomStyle(atomStyle);
    if (size != 0.0f) atom->SizeFactor = size;
  }
  for (TEdBond* bond : Bonds()) {
    bond->SetBondStyle(&bondStyle);
    if (size != 0.0f) bond->SizeFactor = size;
  }
}

void TEdMol::SetSizeFactorAll(float size) {
  for (TEdAtom* atom : Atoms()) atom->SizeFactor = size;
  for (TEdBond* bond : Bonds()) bond->SizeFactor = size;
}

void TEdMol::AdoptFontNamesAll(const TAtomStyle& style) {
  for (TEdAtom* atom : Atoms()) atom->AdoptFontNames(style);
}

void TEdMol::SetNumberMode(int mode) {
  constexpr int kNumbersHidden = 0;
  constexpr int kNumbersShown = 1;
  for (TEdAtom* atom : Atoms()) {
    atom->Display.ShowNumber = mode == kNumbersShown || (mode != kNumbersHidden && atom->NumberText.has_value());
  }
}

void TEdMol::SetNumberShownAll(bool shown) {
  for (TEdAtom* atom : Atoms()) atom->SetNumberShown(shown);
}

void TEdMol::InterpretAtomLabels() {
  for (TEdAtom* atom : Atoms()) atom->InterpretLabel(false);
}

void TEdMol::RemoveLinkFromAtoms(const sys::TGUID& id) {
  for (TEdAtom* atom : Atoms()) atom->RemoveLink(id);
}

namespace {

template <typename Test>
bool AnyAtom(const TEdMol& mol, bool selectedOnly, Test&& test) {
  return mol.Atoms().FirstThat(
             [&](const TEdAtom* atom) { return (!selectedOnly || atom->IsSelected()) && test(*atom); }) != nullptr;
}

}  // namespace

bool TEdMol::HasAttachmentAtom(bool selectedOnly, bool untagged) const {
  return AnyAtom(*this, selectedOnly, [untagged](const TEdAtom& atom) {
    return atom.IsAttachmentElement() && (!untagged || (!atom.HasAttachmentTag() && !atom.ChargeHolder));
  });
}

bool TEdMol::HasNonAttachmentAtom(bool selectedOnly) const {
  return AnyAtom(*this, selectedOnly, [](const TEdAtom& atom) { return !atom.IsAttachmentElement(); });
}

bool TEdMol::HasTaggedAtom(bool selectedOnly) const {
  return AnyAtom(*this, selectedOnly, [](const TEdAtom& atom) { return atom.HasAttachmentTag(); });
}

bool TEdMol::HasChargeHolderAtom(bool selectedOnly) const {
  return AnyAtom(*this, selectedOnly, [](const TEdAtom& atom) { return atom.ChargeHolder; });
}

bool TEdMol::HasAtomLinkedTo(const sys::TGUID& id) const {
  return AnyAtom(*this, false, [&id](const TEdAtom& atom) { return atom.HasLink(id); });
}

std::int32_t TEdMol::FindAtomWithTag(const sys::TGUID& id) const {
  for (std::int32_t i = 0; i < Atoms().Count(); ++i) {
    if (Atoms().At(i)->AttachmentTagIs(id)) return i;
  }
  return -1;
}

bool TEdMol::HasQueryFeatures() const {
  return AnyAtom(*this, false, [](const TEdAtom& atom) { return atom.IsQueryLabel(false); }) ||
         Bonds().FirstThat([](const TEdBond* bond) { return !bond->CustomShape.empty(); }) != nullptr;
}

}  // namespace ventrolo
