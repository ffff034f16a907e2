#include "editor/modes/draw_cont_handler.h"

#include <fmt/format.h>

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/zigzag_chain.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

TDrawContHandler::TDrawContHandler(TMolLocalHandler& molHandler) : TBondDrawingMode(&molHandler) {}

void TDrawContHandler::ObjectsDeleted() {
  chainAtom_ = nullptr;
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
}

void TDrawContHandler::PointerMove(const TPoint& p, TPointerState keys) {
  (void)keys;
  pointer_ = p;
  TrackDrawingPointer(p, startAtom_, hoverAtom_);
  if (Owner().DragRunning()) ShowChainHint(ChainPoints().size());
}

void TDrawContHandler::KeyDown(std::uint16_t key, bool) {
  if (key == kVkEscape && !Owner().DragRunning() && chainAtom_ != nullptr) EndChain(true);
}

std::vector<TRPoint> TDrawContHandler::ChainPoints() const {
  if (startAtom_ == nullptr || hoverAtom_ != nullptr || !Owner().DragRunning()) return {};
  TZigzagChain chain{.Start = startAtom_->Position(),
                     .Toward = PointToRPoint({Anchor.Right, Anchor.Bottom}),
                     .Reach = RPointDist(startAtom_->Position(), PointToRPoint(pointer_)),
                     .BondLength = static_cast<float>(DefaultBondLength(startAtom_->EffectiveScale()))};
  if (const auto neighbours = startAtom_->GetNeighbourTable(); !neighbours.empty()) {
    chain.Neighbour = neighbours.front().Atom->Position();
  }
  return ZigzagChainPoints(chain);
}

void TDrawContHandler::ShowChainHint(std::size_t newAtoms) {
  if (newAtoms == hintedAtoms_) return;
  hintedAtoms_ = newAtoms;
  Owner().ShowHint(newAtoms == 0
                       ? std::string()
                       : fmt::format("Chain of {} atoms: release to draw it, or go back to shorten it", newAtoms + 1));
}

void TDrawContHandler::DrawDragFeedback(TGraphPort& port) {
  const std::vector<TRPoint> chain = ChainPoints();
  if (chain.empty()) {
    TBondDrawingMode::DrawDragFeedback(port);
    return;
  }
  if (!BeginDragRecord(&port)) return;
  std::vector<TPoint> line{RPointToPoint(startAtom_->Position())};
  for (const TRPoint& point : chain) line.push_back(RPointToPoint(point));
  ListPort.Polyline(line);
}

void TDrawContHandler::DrawFeedback() {
  if (chainAtom_ == nullptr) return;
  TXorScope xor_(Owner());
  // An inverted frame around the chain atom: filled, it would cover the end of the last bond with a black
  // square that reads as part of the drawing.
  const TRect& r = chainAtom_->LabelRect;
  DrawRectFeedback(Owner(), r.Left, r.Top, false, r.Right, r.Bottom);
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

void TDrawContHandler::MoveChainTo(TEdAtom* atom) {
  TMolLocalHandler& mol = MolHandler();
  chainAtom_ = atom;
  mol.SetHotObject(atom, nullptr, true);
  mol.DrawFeedback();
}

void TDrawContHandler::LeftButtonDown(const TPoint& p, TPointerState keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  TStructureEdits& edits = mol.Edits();
  startedOnChainAtom_ = false;
  startAtom_ = nullptr;
  TPoint at = p;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  const THitResult hit = StartGesture(at, atom, bond);
  if (hit == THitResult::Nothing) {
    // A click on empty space adds an atom to the chain, or starts one.
    mol.EraseFeedback();
    mol.ForgetHotObject();
    TEdAtom* added = nullptr;
    if (chainAtom_ == nullptr) {
      added = edits.PlaceAtom(PointToRPoint(at));
    } else if (TEdBond* grown = edits.DrawBond(*chainAtom_, nullptr, PointToRPoint(at), TBondTool{},
                                               TStructureEdits::TNewBond::AsGrown)) {
      added = grown->OtherAtom(chainAtom_);
    }
    if (added == nullptr) {
      mol.DrawFeedback();
      hoverAtom_ = nullptr;
      return;
    }
    MoveChainTo(added);
    startAtom_ = added;
  } else if (hit == THitResult::Atom) {
    if (atom == chainAtom_) {
      startedOnChainAtom_ = true;
    } else {
      // A press on another atom bonds it to the chain atom at once.
      mol.EraseFeedback();
      mol.ForgetHotObject();
      if (chainAtom_ != nullptr)
        edits.DrawBond(*chainAtom_, atom, atom->Position(), TBondTool{}, TStructureEdits::TNewBond::AsGrown);
      MoveChainTo(atom);
    }
    const TPoint centre = RPointToPoint(atom->Position());
    Anchor = {centre.X, centre.Y, centre.X, centre.Y};
    startAtom_ = atom;
  } else {
    // A press on a bond ends the chain and cycles the bond as the single-bond tool does.
    EndChain(true);
    PressOnBond(*bond, TBondTool{});
  }
  hoverAtom_ = startAtom_;
}

void TDrawContHandler::LeftButtonUp(const TPoint& p, TPointerState keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  TStructureEdits& edits = mol.Edits();
  // The chain follows the drag, which ends with the line.
  pointer_ = p;
  const std::vector<TRPoint> chain = ChainPoints();
  ShowChainHint(0);
  EndDragLine();
  TEdAtom* start = startAtom_;
  if (start != nullptr) {
    mol.DropHotObject();
    TEdAtom* target = hoverAtom_;
    mol.EraseFeedback();
    if (target == chainAtom_ && startedOnChainAtom_) {
      // A click on the chain atom ends the chain; the handler's click rule applies to it.
      edits.ClickOnAtom(*target, TBondTool{}, TStructureEdits::TNewBond::AsGrown);
      chainAtom_ = nullptr;
    } else if (target != nullptr) {
      if (target != start)
        edits.DrawBond(*start, target, target->Position(), TBondTool{}, TStructureEdits::TNewBond::AsGrown);
      chainAtom_ = target;
    } else if (!chain.empty()) {
      // The chain grows atom by atom; each new atom is the end that the next bond grows from.
      target = start;
      for (const TRPoint& point : chain) {
        TEdBond* bond = edits.DrawBond(*target, nullptr, point, TBondTool{}, TStructureEdits::TNewBond::AsGrown);
        if (bond == nullptr) break;
        target = bond->OtherAtom(target);
      }
      chainAtom_ = target;
    } else if (TEdBond* bond =
                   edits.DrawBond(*start, nullptr, PointToRPoint(p), TBondTool{}, TStructureEdits::TNewBond::AsGrown)) {
      target = bond->OtherAtom(start);
      chainAtom_ = target;
    }
    ShowHot(target);
  }
  Anchor = {0, 0, 0, 0};
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
  startedOnChainAtom_ = false;
}

std::uint16_t TDrawContHandler::GetCursor() { return kCursorChain; }

}  // namespace ventrolo
