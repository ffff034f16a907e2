#include "editor/modes/clickers.h"

#include "document/pages/picture.h"
#include "editor/modes/ps_mode_handler.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

/// Selected, parked and highlighted: what a deselection clears.
constexpr std::uint8_t kDeselectBits = kStateSelectedOrParked | kStateHighlight;
/// The selection and the two marks of the handler: what a click on empty space clears.
constexpr std::uint8_t kSelectionAndMarkBits = kStateSelectedOrParked | 0x10 | 0x20;
/// A click on empty space selects the nearest structure within this many pick tolerances.
constexpr std::int32_t kNearbyTolerances = 32;

}  // namespace

TClicker::TClicker(TPSModeHandler& mode, bool wholeOnClick, bool wholeOnDrag)
    : molHandler_(mode.MolHandler()),
      mode_(mode),
      handler_(mode.Owner()),
      wholeOnClick_(wholeOnClick),
      wholeOnDrag_(wholeOnDrag) {}

TClicker::THit TClicker::HitAtPress() const {
  THit hit;
  const TPoint press{mode_.Anchor.Left, mode_.Anchor.Top};
  molHandler_.HitTest(press, hit.Atom, hit.Bond);
  if (hit.Atom == nullptr && hit.Bond == nullptr && GetMolPref().GraphicSelectionOn)
    hit.Object = molHandler_.GraphicObjectAt(press);
  return hit;
}

bool TClicker::IsSelected(const THit& hit) const {
  if (hit.Atom != nullptr) return hit.Atom->HasState(kStateSelectedOrParked);
  if (hit.Bond != nullptr) return hit.Bond->HasState(kStateSelectedOrParked);
  return molHandler_.Selector() != nullptr && molHandler_.Selector()->Holds(hit.Object);
}

void TClicker::Select(const THit& hit) {
  if (hit.Atom != nullptr) {
    hit.Atom->IncludeStateWithBonds(kStateSelected);
  } else if (hit.Bond != nullptr) {
    hit.Bond->IncludeState(kStateSelected);
    hit.Bond->Atom1->IncludeStateWithBonds(kStateSelected);
    hit.Bond->Atom2->IncludeStateWithBonds(kStateSelected);
  } else if (hit.Object != nullptr && molHandler_.Selector() != nullptr) {
    molHandler_.Selector()->Select(hit.Object);
  }
}

void TClicker::Deselect(const THit& hit) {
  if (hit.Atom != nullptr) {
    hit.Atom->ExcludeStateWithBonds(kDeselectBits);
  } else if (hit.Bond != nullptr) {
    hit.Bond->ExcludeState(kDeselectBits);
    if (GetMolPref().SelectBondsWithAtoms) {
      hit.Bond->Atom1->ExcludeStateWithBonds(kDeselectBits);
      hit.Bond->Atom2->ExcludeStateWithBonds(kDeselectBits);
    }
  } else if (hit.Object != nullptr && molHandler_.Selector() != nullptr) {
    molHandler_.Selector()->Deselect(hit.Object);
  }
}

void TClicker::SelectWhole(const THit& hit) {
  TEdMol* mol = hit.Atom != nullptr ? hit.Atom->Owner : hit.Bond != nullptr ? hit.Bond->Owner : nullptr;
  if (mol == nullptr) return;
  molHandler_.SelectLinked(*mol, true);
  mode_.WholeSelected() = true;
}

void TClicker::SelectAlone(const THit& hit, bool whole) {
  molHandler_.ClearStates(kStateSelectedOrParked);
  if (hit.Object != nullptr)
    Select(hit);
  else if (whole)
    SelectWhole(hit);
  else
    Select(hit);
}

bool TClicker::ClickObject(TPointerState /*keys*/) {
  const THit hit = HitAtPress();
  if (!hit.Any()) return false;
  const bool addOrRemove = mode_.ShiftHeld() && !mode_.CtrlHeld();
  if (!IsSelected(hit)) {
    molHandler_.OverSelection = true;
    if (addOrRemove) {
      Select(hit);
      return true;
    }
    SelectAlone(hit, wholeOnClick_);
  } else if (addOrRemove) {
    Deselect(hit);
    molHandler_.OverSelection = false;
    return true;
  }
  Acted = true;
  return true;
}

void TClicker::ClickEmpty(TPointerState /*keys*/) {
  const bool graphicSelection = molHandler_.Selector() != nullptr && !molHandler_.Selector()->IsEmpty();
  if (((mode_.HadSelection() || graphicSelection) && !mode_.ShiftHeld()) || !mode_.EmptyClickPicksNearby()) {
    molHandler_.ClearStates(kSelectionAndMarkBits);
    return;
  }
  std::int32_t distance = 0;
  TEdMol* nearest = mode_.NearestMolecule({mode_.Anchor.Right, mode_.Anchor.Bottom}, distance);
  if (nearest == nullptr) return;
  if (nearest->HasSelection()) {
    molHandler_.SelectLinked(*nearest, false);
  } else if (distance <= kNearbyTolerances * molHandler_.Tolerance()) {
    molHandler_.SelectLinked(*nearest, true);
  } else {
    for (TEdMol* mol : PageMolecules(molHandler_.Page())) molHandler_.SelectLinked(*mol, true);
  }
}

void TClicker::Release(TPointerState keys) {
  if (!mode_.MovedPastTolerance() && mode_.Pressed()) {
    molHandler_.EraseFeedback();
    if (!ClickObject(keys)) ClickEmpty(keys);
    mode_.AfterClick();
    mode_.RefreshHotObject();
    molHandler_.DrawFeedback();
  } else {
    mode_.TrackHotObject();
  }
  mode_.Pressed() = false;
}

bool TClicker::PrepareDrag(TPointerState /*keys*/) {
  const THit hit = HitAtPress();
  if (!hit.Any() || IsSelected(hit)) return false;
  molHandler_.EraseFeedback();
  molHandler_.OverSelection = true;
  if (mode_.ShiftHeld() && !mode_.CtrlHeld()) {
    Select(hit);
  } else {
    molHandler_.ClearStates(kStateSelectedOrParked);
    mode_.WholeSelected() = true;
    if (hit.Object != nullptr || !wholeOnDrag_)
      Select(hit);
    else
      SelectWhole(hit);
  }
  mode_.RefreshHotObject();
  return true;
}

void TDeleteClicker::SelectAlone(const THit& hit, bool /*whole*/) {
  molHandler_.ClearStates(kStateSelectedOrParked);
  if (hit.Atom != nullptr)
    hit.Atom->IncludeState(kStateSelected);
  else if (hit.Bond != nullptr)
    hit.Bond->IncludeState(kStateSelected);
  else
    Select(hit);
}

bool TFlipClicker::ClickObject(TPointerState keys) {
  BondPicked = false;
  if (PickBondNearSelection && !(mode_.ShiftHeld() && !mode_.CtrlHeld())) {
    const THit hit = HitAtPress();
    if (hit.Bond != nullptr && !IsSelected(hit) && (hit.Bond->Atom1->IsSelected() || hit.Bond->Atom2->IsSelected())) {
      Acted = true;
      hit.Bond->IncludeState(kStateSelected);
      BondPicked = true;
      return true;
    }
  }
  return TClicker::ClickObject(keys);
}

}  // namespace ventrolo
