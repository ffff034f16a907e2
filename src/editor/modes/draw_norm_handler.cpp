#include "editor/modes/draw_norm_handler.h"

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/structure_undo.h"
#include "editor/modes/bond_gestures.h"
#include "editor/modes/bond_tool_check.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

TDrawNormHandler::TDrawNormHandler(TMolLocalHandler& molHandler, std::uint8_t order, std::uint8_t kind)
    : TBondDrawingMode(&molHandler), bondOrder_(order), bondKind_(kind) {}

void TDrawNormHandler::ObjectsDeleted() {
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
  startedOnAtom_ = false;
}

void TDrawNormHandler::PointerMove(const TPoint& p, std::uint16_t keys) {
  (void)keys;
  TrackDrawingPointer(p, startAtom_, hoverAtom_);
}

void TDrawNormHandler::PlaceStartAtom(TPoint p, TRect& area) {
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* atom =
      AddEdAtom(mol.Page(), NewAtomElement(), nullptr, static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f, 1.0f);
  if (atom == nullptr) return;
  mol.UndoRecorder().RecordPlacedMolecule(mol.Page().IndexOfObject(atom->Owner), kUndoMolecule);
  mol.EraseFeedback();
  RefreshAfterEdit(&area);
  mol.DrawFeedback();
  atom->IsNew = true;
  atom->IncludeState(kStateLayoutDue);
  startedOnAtom_ = false;
  startAtom_ = atom;
}

void TDrawNormHandler::LeftButtonDown(const TPoint& p, std::uint16_t keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  startedOnAtom_ = false;
  startAtom_ = nullptr;
  TRect area;
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  TPoint at = p;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  const THitResult hit = StartGesture(at, atom, bond);
  if (hit == THitResult::Nothing) {
    PlaceStartAtom(at, area);
  } else if (hit == THitResult::Atom) {
    mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(atom->Owner), kUndoMolecule);
    startedOnAtom_ = true;
    const TPoint centre = RPointToPoint(atom->Position());
    Anchor = {centre.X, centre.Y, centre.X, centre.Y};
    atom->IsNew = true;
    atom->IncludeState(kStateLayoutDue);
    startAtom_ = atom;
  } else {
    PressOnBond(*bond, TBondTool{{}, bondOrder_, bondKind_}, area);
  }
  hoverAtom_ = startAtom_;
}

TEdBond* TDrawNormHandler::JoinOrGrow(TPoint p, TRect& area, bool& redrawn) {
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* target = hoverAtom_;
  if (target == startAtom_ && startedOnAtom_) {
    // A click on an atom: the handler's click rule (a new bond, an element, a label shown).
    startAtom_->ChargeRadicalElsewhere = false;
    return mol.ClickOnAtom(*startAtom_, area).Bond;
  }
  if (target != nullptr) {
    if (FindBondBetween(target, startAtom_) != nullptr) {
      mol.DropHotObject();
      const TJoinResult join = JoinAtoms(*startAtom_, *target, TBondTool{{}, bondOrder_, bondKind_});
      RefreshAfterEdit(&area);
      redrawn = true;
      mol.TrackHotAtPointer();
      (void)join;
      return nullptr;
    }
    const TJoinResult join = JoinAtoms(*startAtom_, *target, TBondTool{});
    target->UpdateDelocalizations();
    startAtom_->UpdateDelocalizations();
    return join.Bond;
  }
  // Released over empty space: a new atom at the snapped point.
  if (!SnapToGridIfWanted(p)) SnapBondEnd({Anchor.Left, Anchor.Top}, p);
  TEdBond* bond = GrowBondTo(mol.Page(), *startAtom_, {static_cast<float>(p.X), static_cast<float>(p.Y)});
  if (bond != nullptr) {
    hoverAtom_ = bond->OtherAtom(startAtom_);
    hoverAtom_->UpdateDelocalizations();
    startAtom_->UpdateDelocalizations();
  }
  startAtom_->ChargeRadicalElsewhere = false;
  return bond;
}

void TDrawNormHandler::LeftButtonUp(const TPoint& p, std::uint16_t keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  TRect area;
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  EndDragLine();
  if (startAtom_ != nullptr) {
    TUndoTracerScope recording(&mol.UndoRecorder());
    mol.DropHotObject();
    bool redrawn = false;
    TEdBond* newBond = JoinOrGrow(p, area, redrawn);
    if (newBond != nullptr) {
      GiveBondTool(*newBond, bondOrder_, bondKind_);
      // A new bond may close a ring: the idle ring check has to look at new bonds.
      mol.RingCheckNewBonds = true;
    }
    mol.EraseFeedback();
    ShowEdit(hoverAtom_, area, redrawn);
  }
  CloseGesture();
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
  startedOnAtom_ = false;
}

}  // namespace ventrolo
