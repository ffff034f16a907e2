#include "editor/molecule/idle_recalc.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/bond_grid.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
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
  // A check that starts again over a running one keeps its scope: the molecules it did are walked again.
  wholeRingCheck_ = (ringCheckRunning_ && wholeRingCheck_) || wholeRingCheckDue_;
  wholeRingCheckDue_ = false;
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
      result.Repaint = true;
      result.Changed = changed_;
      if (!idleBondCrossings) {
        result.Finished = true;
        ResetBounds(changed_);
      }
    }
    return result;
  }
  if (!idleBondCrossings) return result;
  if (EditorState().ModelChanged && !crossingPassRunning_) {
    result.Started = true;
    ResetBounds(changed_);
    crossingPassRunning_ = true;
    walkIndex_ = 0;
  }
  EditorState().ModelChanged = false;
  if (crossingPassRunning_ && !CrossingStep(page)) {
    crossingPassRunning_ = false;
    result.Finished = true;
    result.Repaint = true;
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
    if (wholeRingCheck_) {
      RecheckRings(*mol, changed_);
    } else {
      RecheckNewBonds(*mol, changed_);
    }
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
  const TRepaintCollector repaint(area);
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
  for (TEdBond* bond : unsettled) bond->UpdateCrossings(&grid);
}

namespace {

constexpr std::size_t kMostBondsTestedOneByOne = 32;

/// The hydrogen sides and double-bond sides that follow from the bonds whose ring flag changed.
void RenewSidesOfChangedFlags(TEdMol& mol, const std::vector<TEdBond*>& changed, TRect& area) {
  const TRepaintCollector repaint(area);
  std::vector<TEdAtom*> stack;
  for (TEdBond* bond : changed) {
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
        if (mol.CrossingStyle != nullptr) mol.CrossingStyle->RemoveCrossingsOfBond(*bond);
      }
    }
  }
}

/// A search from both ends of a bond for another path between them. Each atom reached remembers the bond it
/// was reached through and from which end, so that the path is read back once the two searches meet.
class TRingPathSearch {
 public:
  /// Bonds in skipped count as absent (new bonds not yet added in the check's order).
  TRingPathSearch(TEdBond& bond, const std::unordered_set<const TEdBond*>& skipped) : bond_(bond), skipped_(skipped) {}

  /// The bonds of a path joining the bond's ends without it; empty when there is none.
  std::vector<TEdBond*> FindPath() {
    Reach(*bond_.Atom1, nullptr, kFromFirst);
    Reach(*bond_.Atom2, nullptr, kFromSecond);
    std::size_t next[2] = {0, 0};
    while (next[kFromFirst] < fronts_[kFromFirst].size() && next[kFromSecond] < fronts_[kFromSecond].size()) {
      for (const int side : {kFromFirst, kFromSecond}) {
        if (next[side] >= fronts_[side].size()) return {};
        if (Expand(*fronts_[side][next[side]++], side)) return ReadPath();
      }
    }
    return {};
  }

 private:
  static constexpr int kFromFirst = 0;
  static constexpr int kFromSecond = 1;

  struct TVisit {
    TEdBond* via;
    int side;
  };

  void Reach(TEdAtom& atom, TEdBond* via, int side) {
    visits_.emplace(&atom, TVisit{via, side});
    fronts_[side].push_back(&atom);
  }

  /// True when a neighbour of the atom was reached from the other end: the searches met through meeting_.
  bool Expand(TEdAtom& atom, int side) {
    for (int i = 0; i < atom.Neighbours.Count(); ++i) {
      TEdBond* through = atom.Neighbours.BondAt(i);
      if (through == nullptr || through == &bond_ || skipped_.contains(through)) continue;
      TEdAtom* other = through->OtherAtom(&atom);
      if (other == nullptr) continue;
      const auto seen = visits_.find(other);
      if (seen == visits_.end()) {
        Reach(*other, through, side);
      } else if (seen->second.side != side) {
        meeting_ = through;
        return true;
      }
    }
    return false;
  }

  std::vector<TEdBond*> ReadPath() const {
    std::vector<TEdBond*> path{meeting_};
    for (TEdAtom* end : {meeting_->Atom1, meeting_->Atom2}) {
      for (TEdAtom* atom = end;;) {
        const TEdBond* via = visits_.at(atom).via;
        if (via == nullptr) break;
        path.push_back(const_cast<TEdBond*>(via));
        atom = via->OtherAtom(atom);
      }
    }
    return path;
  }

  TEdBond& bond_;
  const std::unordered_set<const TEdBond*>& skipped_;
  std::unordered_map<const TEdAtom*, TVisit> visits_;
  std::vector<TEdAtom*> fronts_[2];
  TEdBond* meeting_ = nullptr;
};

}  // namespace

bool RecheckRings(TEdMol& mol, TRect& area) {
  std::vector<bool> before;
  before.reserve(static_cast<std::size_t>(mol.Bonds().Count()));
  for (const TEdBond* bond : mol.Bonds()) before.push_back(bond->RingBond);
  mol.MarkRingBonds();
  std::vector<TEdBond*> changed;
  for (std::int32_t i = 0; i < mol.Bonds().Count(); ++i) {
    TEdBond* bond = mol.Bonds().At(i);
    if (bond->RingBond != before[static_cast<std::size_t>(i)]) changed.push_back(bond);
  }
  RenewSidesOfChangedFlags(mol, changed, area);
  return !changed.empty();
}

bool RecheckNewBonds(TEdMol& mol, TRect& area) {
  // The new bonds join one at a time, in list order: each is tested against the molecule as it was with
  // those before it, where the flags of every other bond are right.
  std::vector<TEdBond*> added;
  std::unordered_set<const TEdBond*> notYetAdded;
  for (TEdBond* bond : mol.Bonds()) {
    if (!bond->IsNew) continue;
    added.push_back(bond);
    notYetAdded.insert(bond);
  }
  // Many new bonds (a molecule placed whole) are cheaper in one walk over the molecule.
  if (added.size() > kMostBondsTestedOneByOne) return RecheckRings(mol, area);
  std::vector<TEdBond*> changed;
  const auto setFlag = [&changed](TEdBond& bond, bool ring) {
    if (bond.RingBond == ring) return;
    bond.RingBond = ring;
    changed.push_back(&bond);
  };
  for (TEdBond* bond : added) {
    notYetAdded.erase(bond);
    const std::vector<TEdBond*> path = TRingPathSearch(*bond, notYetAdded).FindPath();
    setFlag(*bond, !path.empty());
    for (TEdBond* onPath : path) setFlag(*onPath, true);
  }
  RenewSidesOfChangedFlags(mol, changed, area);
  return !changed.empty();
}

}  // namespace ventrolo
