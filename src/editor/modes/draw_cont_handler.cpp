#include "editor/modes/draw_cont_handler.h"

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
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

TDrawContHandler::TDrawContHandler(TMolLocalHandler& molHandler) : TBondDrawingMode(&molHandler) {}

void TDrawContHandler::ObjectsDeleted() {
  chainAtom_ = nullptr;
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
}

void TDrawContHandler::PointerMove(const TPoint& p, std::uint16_t keys) {
  (void)keys;
  TrackDrawingPointer(p, startAtom_, hoverAtom_);
}

void TDrawContHandler::DrawFeedback() {
  if (chainAtom_ == nullptr) return;
  TXorScope xor_(Owner());
  const TRect& r = chainAtom_->LabelRect;
  DrawRectFeedback(Owner(), r.Left, r.Top, true, r.Right, r.Bottom);
}

void TDrawContHandler::EraseFeedback() { DrawFeedback(); }

void TDrawContHandler::EndChain(bool redrawMarker) {
  TMolLocalHandler& mol = MolHandler();
  // The highlight keeps the screen under it: it goes first, so that the marker comes off cleanly.
  mol.DropHotObject();
  if (redrawMarker) DrawFeedback();
  chainAtom_ = nullptr;
  mol.TrackHotAtPointer();
}

void TDrawContHandler::Deactivate() {
  ClearHotObject(true);
  chainAtom_ = nullptr;
}

void TDrawContHandler::NotifyWhileActive() { EndChain(false); }

void TDrawContHandler::ClearHotObject(bool erase) {
  EndChain(erase);
  TBondDrawingMode::ClearHotObject(erase);
}

void TDrawContHandler::RedrawChanged() {
  MolHandler().DropHotObject();
  TBondDrawingMode::RedrawChanged();
  MolHandler().TrackHotAtPointer();
}

void TDrawContHandler::RecordChainMolecule() {
  if (recordOpen_ || chainAtom_ == nullptr) return;
  TMolLocalHandler& mol = MolHandler();
  mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(chainAtom_->Owner), kUndoMolecule);
  recordOpen_ = true;
}

TEdAtom* TDrawContHandler::ExtendChainTo(TPoint p) {
  TMolLocalHandler& mol = MolHandler();
  const TRPoint at{static_cast<float>(p.X), static_cast<float>(p.Y)};
  if (chainAtom_ == nullptr) {
    TEdAtom* atom = AddEdAtom(mol.Page(), NewAtomElement(), nullptr, at.X, at.Y, 0.0f, 1.0f);
    if (atom != nullptr) {
      mol.UndoRecorder().RecordPlacedMolecule(mol.Page().IndexOfObject(atom->Owner), kUndoMolecule);
      recordOpen_ = true;
    }
    return atom;
  }
  RecordChainMolecule();
  chainAtom_->IsNew = true;
  chainAtom_->IncludeState(kStateLayoutDue);
  chainAtom_->ChargeRadicalElsewhere = false;
  TEdBond* bond = GrowBondTo(mol.Page(), *chainAtom_, at);
  if (bond == nullptr) return nullptr;
  TEdAtom* atom = bond->OtherAtom(chainAtom_);
  chainAtom_->UpdateDelocalizations();
  atom->UpdateDelocalizations();
  mol.RingCheckNewBonds = true;
  return atom;
}

void TDrawContHandler::JoinChainTo(TEdAtom& atom) {
  if (chainAtom_ == nullptr) return;
  TMolLocalHandler& mol = MolHandler();
  RecordChainMolecule();
  TUndoTracerScope recording(&mol.UndoRecorder());
  const TJoinResult join = JoinAtoms(*chainAtom_, atom, TBondTool{});
  chainAtom_->UpdateDelocalizations();
  atom.UpdateDelocalizations();
  if (join.Bond != nullptr) mol.RingCheckNewBonds = true;
}

void TDrawContHandler::LeftButtonDown(const TPoint& p, std::uint16_t keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  startedOnChainAtom_ = false;
  startAtom_ = nullptr;
  recordOpen_ = false;
  TRect area;
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  TPoint at = p;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  const THitResult hit = StartGesture(at, atom, bond);
  if (hit == THitResult::Nothing) {
    const bool hadChain = chainAtom_ != nullptr;
    TEdAtom* added = ExtendChainTo(at);
    if (added == nullptr) {
      hoverAtom_ = nullptr;
      return;
    }
    mol.EraseFeedback();
    mol.ForgetHotObject();
    RefreshAfterEdit(&area);
    if (hadChain) {
      // One click is one step of the history.
      mol.UndoRecorder().CloseAction();
      recordOpen_ = false;
    }
    chainAtom_ = added;
    mol.SetHotObject(added, nullptr, true);
    mol.DrawFeedback();
    startAtom_ = added;
  } else if (hit == THitResult::Atom) {
    if (atom == chainAtom_) {
      startedOnChainAtom_ = true;
    } else {
      const bool hadChain = chainAtom_ != nullptr;
      JoinChainTo(*atom);
      mol.EraseFeedback();
      mol.ForgetHotObject();
      RefreshAfterEdit(&area);
      if (hadChain) {
        mol.UndoRecorder().CloseAction();
        recordOpen_ = false;
      }
      chainAtom_ = atom;
      mol.SetHotObject(atom, nullptr, true);
      mol.DrawFeedback();
    }
    const TPoint centre = RPointToPoint(atom->Position());
    Anchor = {centre.X, centre.Y, centre.X, centre.Y};
    startAtom_ = atom;
  } else {
    // A press on a bond ends the chain and cycles the bond as the single-bond tool does.
    EndChain(true);
    PressOnBond(*bond, TBondTool{}, area);
  }
  hoverAtom_ = startAtom_;
}

void TDrawContHandler::LeftButtonUp(const TPoint& p, std::uint16_t keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  TRect area;
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  EndDragLine();
  TEdAtom* start = startAtom_;
  if (start != nullptr) {
    TUndoTracerScope recording(&mol.UndoRecorder());
    mol.DropHotObject();
    TEdAtom* target = hoverAtom_;
    mol.EraseFeedback();
    bool redrawn = false;
    if (target == chainAtom_ && startedOnChainAtom_) {
      // A click on the chain atom ends the chain; the handler's click rule applies to it.
      RecordChainMolecule();
      mol.ClickOnAtom(*target, area);
      target->ChargeRadicalElsewhere = false;
      chainAtom_ = nullptr;
    } else if (target != nullptr) {
      if (target != start) {
        if (FindBondBetween(target, start) != nullptr) {
          if (!recordOpen_) {
            mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(target->Owner), kUndoMolecule);
            recordOpen_ = true;
          }
          JoinAtoms(*start, *target, TBondTool{});
          RefreshAfterEdit(&area);
          redrawn = true;
          mol.RefreshHotAtPointer();
        } else {
          if (!recordOpen_) {
            mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(start->Owner), kUndoMolecule);
            recordOpen_ = true;
          }
          JoinAtoms(*start, *target, TBondTool{});
          target->UpdateDelocalizations();
          start->UpdateDelocalizations();
          mol.RingCheckNewBonds = true;
        }
      } else if (!recordOpen_) {
        mol.UndoRecorder().WithdrawRecord();
      }
      chainAtom_ = target;
    } else {
      if (!recordOpen_) {
        mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(start->Owner), kUndoMolecule);
        recordOpen_ = true;
      }
      TEdBond* bond = GrowBondTo(mol.Page(), *start, {static_cast<float>(p.X), static_cast<float>(p.Y)});
      if (bond != nullptr) {
        target = bond->OtherAtom(start);
        target->UpdateDelocalizations();
        start->UpdateDelocalizations();
        mol.RingCheckNewBonds = true;
        chainAtom_ = target;
      }
      start->ChargeRadicalElsewhere = false;
    }
    for (TEdAtom* atom : {start, target}) {
      if (atom == nullptr) continue;
      atom->IsNew = true;
      atom->IncludeState(kStateLayoutDue);
    }
    ShowEdit(target, area, redrawn);
  }
  CloseGesture();
  recordOpen_ = false;
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
  startedOnChainAtom_ = false;
}

std::uint16_t TDrawContHandler::GetCursor() { return kCursorChain; }

}  // namespace ventrolo
