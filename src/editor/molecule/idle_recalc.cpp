#include "editor/molecule/idle_recalc.h"

#include <vector>

#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/bond_grid.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

TIdleRecalculation::TIdleRecalculation() { ResetBounds(changed_); }

bool TIdleRecalculation::WorkPending(bool idleBondCrossings) const {
  return changedByEdit_ || ringCheckRunning_ ||
         (idleBondCrossings && (EditorState().ModelChanged || crossingPassRunning_));
}

void TIdleRecalculation::RestartWalk() { walkIndex_ = 0; }

void TIdleRecalculation::StartRingCheck() {
  if (!crossingPassRunning_) ResetBounds(changed_);
  changedByEdit_ = false;
  ringCheckRunning_ = true;
  walkIndex_ = 0;
  EditorState().ModelChanged = true;
}

TIdleStepResult TIdleRecalculation::Step(TPicture& page, bool idleBondCrossings) {
  TIdleStepResult result;
  if (changedByEdit_) {
    StartRingCheck();
    result.Started = true;
  }
  if (ringCheckRunning_) {
    if (!RingCheckStep(page)) {
      FinishRingCheck(page);
      if (!idleBondCrossings) {
        result.Finished = true;
        result.Changed = changed_;
        ResetBounds(changed_);
      }
    }
    return result;
  }
  if (!idleBondCrossings) return result;
  if (EditorState().ModelChanged && !crossingPassRunning_) {
    result.Started = true;
    crossingPassRunning_ = true;
    walkIndex_ = 0;
  }
  EditorState().ModelChanged = false;
  if (crossingPassRunning_ && !CrossingStep(page)) {
    crossingPassRunning_ = false;
    result.Finished = true;
    result.Changed = changed_;
    ResetBounds(changed_);
  }
  return result;
}

bool TIdleRecalculation::RingCheckStep(TPicture& page) {
  const std::vector<TEdMol*> molecules = PageMolecules(page);
  while (walkIndex_ < static_cast<std::int32_t>(molecules.size())) {
    TEdMol* mol = molecules[static_cast<std::size_t>(walkIndex_++)];
    if (!mol->HasNewObjects()) continue;
    RecheckRings(*mol, changed_);
    return true;
  }
  return false;
}

void TIdleRecalculation::FinishRingCheck(TPicture& page) {
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) atom->IsNew = false;
    for (TEdBond* bond : mol->Bonds()) bond->IsNew = false;
  }
  ringCheckRunning_ = false;
  walkIndex_ = 0;
}

bool TIdleRecalculation::CrossingStep(TPicture& page) {
  const std::vector<TEdMol*> molecules = PageMolecules(page);
  while (walkIndex_ < static_cast<std::int32_t>(molecules.size())) {
    TEdMol* mol = molecules[static_cast<std::size_t>(walkIndex_++)];
    if (!NeedsCrossings(*mol)) continue;
    SettleCrossings(*mol, changed_);
    return true;
  }
  return false;
}

bool NeedsCrossings(const TEdMol& mol) {
  return mol.Bonds().FirstThat([](const TEdBond* bond) { return bond->OutlineState < kOutlineCrossed; }) != nullptr;
}

void SettleCrossings(TEdMol& mol, TRect& area) {
  if (mol.Owner == nullptr) return;
  TGraphInfoPort port(mol.Owner->Resolution());
  mol.RebuildNeighbours();
  mol.ComputeBondEnds(false);
  std::vector<TEdBond*> unsettled;
  for (TEdBond* bond : mol.Bonds()) {
    if (bond->OutlineState >= kOutlineCrossed) continue;
    if (bond->OutlineState == kOutlineNone) bond->ComputeBondLines(port, false, false);
    if (bond->OutlineState < kOutlineWidened) bond->AddPenToOutline();
    unsettled.push_back(bond);
  }
  if (unsettled.empty()) return;
  // Only the bonds near those to settle are looked at: the rest of the page cannot cross them.
  const std::int32_t gap = GetMolPref().CrossingGap;
  TRect near;
  ResetBounds(near);
  bool anyOutline = false;
  for (const TEdBond* bond : unsettled) {
    if (bond->OutlinePoints().empty()) continue;
    TRect bounds = bond->OutlineBounds();
    InflateRectSigned(bounds, gap, gap);
    UnionRectangles(near, bounds);
    anyOutline = true;
  }
  const TBondGrid grid = anyOutline ? TBondGrid(*mol.Owner, gap, near) : TBondGrid(*mol.Owner, gap);
  for (TEdBond* bond : unsettled) bond->UpdateCrossings(&area, &grid);
}

bool RecheckRings(TEdMol& mol, TRect& area) {
  std::vector<bool> before;
  before.reserve(static_cast<std::size_t>(mol.Bonds().Count()));
  for (const TEdBond* bond : mol.Bonds()) before.push_back(bond->RingBond);
  mol.MarkRingBonds();
  bool anyChanged = false;
  std::vector<TEdAtom*> stack;
  for (std::int32_t i = 0; i < mol.Bonds().Count(); ++i) {
    TEdBond* bond = mol.Bonds().At(i);
    if (bond->RingBond == before[static_cast<std::size_t>(i)]) continue;
    anyChanged = true;
    for (TEdAtom* atom : {bond->Atom1, bond->Atom2}) {
      const std::uint8_t side = atom->HydrogenSide;
      const TRect oldLabel = atom->LabelRect;
      atom->UpdateHydrogenSide(false);
      if (atom->HydrogenSide == side) continue;
      atom->LayoutLabel();
      area = UnionRect(area, oldLabel);
      area = UnionRect(area, atom->LabelRect);
    }
    if (bond->GetDrawKind() == kOrderDouble) {
      const std::uint8_t side = bond->Side;
      bond->ChooseDoubleBondSide(stack);
      if (bond->Side != side) {
        area = UnionRect(area, bond->GetBounds());
        if (mol.CrossingStyle != nullptr) mol.CrossingStyle->RemoveCrossingsOfBond(*bond, &area);
      }
    }
  }
  return anyChanged;
}

}  // namespace ventrolo
