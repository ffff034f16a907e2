#include "editor/modes/choose_template_handler.h"

#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/template_handler.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

TChooseTemplateHandler::TChooseTemplateHandler(TMolLocalHandler& molHandler)
    : TPSModeHandler(molHandler, kClickerFlipWhole) {}

TChooseTemplateHandler::~TChooseTemplateHandler() = default;

void TChooseTemplateHandler::PassState() {
  placing_->CurrentPoint = CurrentPoint;
  placing_->KeyState = KeyState;
  placing_->ButtonDown = ButtonDown;
}

void TChooseTemplateHandler::PointerMove(const TPoint& p, TPointerState keys) {
  if (placing_ == nullptr) return TPSModeHandler::PointerMove(p, keys);
  PassState();
  placing_->PointerMove(p, keys);
}

void TChooseTemplateHandler::LeftButtonDown(const TPoint& p, TPointerState keys) {
  if (placing_ == nullptr) return TPSModeHandler::LeftButtonDown(p, keys);
  PassState();
  placing_->LeftButtonDown(p, keys);
}

void TChooseTemplateHandler::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (placing_ != nullptr) {
    PassState();
    placing_->LeftButtonUp(p, keys);
    // Placed once, the copy is done with; the next click chooses again.
    if (placing_->Finished()) placing_.reset();
    return;
  }
  if (KeyMoveCount() > 0) return;
  EndGesture(p, keys);
  if (placing_ != nullptr) MolHandler().DropHotObject();
}

void TChooseTemplateHandler::KeyDown(std::uint16_t key, bool autoRepeat) {
  if (placing_ == nullptr) return TPSModeHandler::KeyDown(key, autoRepeat);
  PassState();
  placing_->KeyDown(key, autoRepeat);
}

void TChooseTemplateHandler::KeyUp(std::uint16_t key, bool autoRepeat) {
  if (placing_ == nullptr) return TPSModeHandler::KeyUp(key, autoRepeat);
  PassState();
  placing_->KeyUp(key, autoRepeat);
}

void TChooseTemplateHandler::DrawDragFeedback(TGraphPort& port) {
  if (placing_ == nullptr) return TPSModeHandler::DrawDragFeedback(port);
  placing_->DrawDragFeedback(port);
}

void TChooseTemplateHandler::EraseDragFeedback(TGraphPort& port) {
  if (placing_ == nullptr) return TPSModeHandler::EraseDragFeedback(port);
  placing_->EraseDragFeedback(port);
}

void TChooseTemplateHandler::Timer() {
  if (placing_ != nullptr) placing_->Timer();
}

void TChooseTemplateHandler::Deactivate() {
  if (placing_ != nullptr) placing_->Deactivate();
  placing_.reset();
  TPSModeHandler::Deactivate();
}

void TChooseTemplateHandler::ObjectsDeleted() {
  if (placing_ != nullptr) placing_->ObjectsDeleted();
  TPSModeHandler::ObjectsDeleted();
}

void TChooseTemplateHandler::BeginDragAction() { BeginOutline(); }

void TChooseTemplateHandler::AfterClick() {
  if (!Clicker().Acted) return;
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  mol.HitTest({Anchor.Left, Anchor.Top}, atom, bond);
  TEdMol* source = atom != nullptr ? atom->Owner : bond != nullptr ? bond->Owner : nullptr;
  if (source == nullptr) return;
  // The copy is taken from the whole structure; the page keeps it as it was, unselected.
  placing_ = TDrawTemplateHandler::CreateFrom(mol, false, *source, atom, bond);
  mol.ClearStates(kStateSelectedOrParked);
  PassState();
  placing_->HideUntilMovedFrom(CurrentPoint);
}

std::uint16_t TChooseTemplateHandler::GetCursor() {
  return placing_ != nullptr ? placing_->GetCursor() : static_cast<std::uint16_t>(kCursorHand);
}

}  // namespace ventrolo
