#include "editor/modes/ps_mode_handler.h"

#include "base/exceptions.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/structure_undo.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/mol_selection.h"
#include "edmol/molecule/ed_object.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

std::unique_ptr<TClicker> MakeClicker(TPSModeHandler& mode, int kind) {
  switch (kind) {
    case kClickerSelect:
      return std::make_unique<TClicker>(mode, false, false);
    case kClickerSelectWholeOnDrag:
      return std::make_unique<TClicker>(mode, false, true);
    case kClickerDelete:
      return std::make_unique<TDeleteClicker>(mode);
    case kClickerFlip:
    case kClickerFlipWhole:
      return std::make_unique<TFlipClicker>(mode);
    default:
      RaiseFailForClass("TPSModeHandler");
  }
}

bool IsArrowKey(std::uint16_t key) { return key >= kVkLeft && key <= kVkDown; }

}  // namespace

TPSModeHandler::TPSModeHandler(TMolLocalHandler& molHandler, int kind)
    : TModeHandler(&molHandler), clicker_(MakeClicker(*this, kind)) {}

TPSModeHandler::~TPSModeHandler() {
  if (keyMoveCount_ > 0) {
    keyMoveCount_ = 1;
    EndKeyMove();
  }
}

void TPSModeHandler::ObjectsDeleted() {
  moving_ = false;
  keyMoveCount_ = 0;
}

void TPSModeHandler::LeftButtonDown(const TPoint& p, TPointerState /*keys*/) {
  if (keyMoveCount_ > 0) return;
  ClearTextMarker();
  Anchor = {p.X, p.Y, p.X, p.Y};
  WholeSelected() = false;
  Pressed() = true;
  HadSelection() = HasSelectedStructure(MolHandler().Page());
  clicker_->Acted = false;
}

void TPSModeHandler::PointerMove(const TPoint& p, TPointerState /*keys*/) {
  if (keyMoveCount_ > 0) return;
  if (Pressed() && MovedPastTolerance()) BeginDragAction();
  if (!Owner().DragRunning()) {
    TrackPointer();
  } else if (!moving_) {
    Anchor.Right = p.X;
    Anchor.Bottom = p.Y;
    SelectInOutline();
    if (TGraphPort* port = Owner().DragPort(); port != nullptr) {
      EraseDragFeedback(*port);
      DrawDragFeedback(*port);
    }
  } else {
    UpdateMove();
  }
}

void TPSModeHandler::BeginDragAction() {
  Pressed() = false;
  const bool changed = clicker_->PrepareDrag(KeyState);
  TMolLocalHandler& mol = MolHandler();
  if (!mol.PointerOverSelection({Anchor.Left, Anchor.Top})) {
    Outlining() = true;
    mol.DropHotObject();
    Owner().BeginDrag();
    if (ShiftHeld()) mol.SetAsideSelection(1);
    return;
  }
  if (!changed) mol.EraseFeedback();
  StartMove();
}

void TPSModeHandler::BeginOutline() {
  Pressed() = false;
  if (ShiftHeld()) MolHandler().SetAsideSelection(1);
  Outlining() = true;
  Owner().BeginDrag();
}

void TPSModeHandler::StartMove() {
  TMolLocalHandler& mol = MolHandler();
  mol.ForgetHotObject();
  moving_ = true;
  dragReached_ = {Anchor.Left, Anchor.Top};
  mol.Edits().BeginMove(MoveTakesCopy());
  MoveStarted();
  mol.SetSelectionVisible(false);
  const TRect bounds = mol.GetSelectionRect(true, false);
  mol.BeginGuardedBufferedDrag(&bounds);
}

void TPSModeHandler::DragSelection(TPoint from, TPoint to) {
  MolHandler().Edits().MoveSelectionBy(static_cast<float>(to.X - from.X), static_cast<float>(to.Y - from.Y));
}

void TPSModeHandler::UpdateMove() {
  TGraphPort* port = Owner().DragPort();
  if (port != nullptr) EraseDragFeedback(*port);
  Anchor.Right = CurrentPoint.X;
  Anchor.Bottom = CurrentPoint.Y;
  DragSelection(dragReached_, CurrentPoint);
  dragReached_ = CurrentPoint;
  if (port != nullptr) {
    DrawDragFeedback(*port);
    Owner().FlushBufferedDrag();
  }
}

void TPSModeHandler::TrackPointer() {
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  mol.PressOnSelection(CurrentPoint, atom, bond);
  TGraphObject* object = nullptr;
  if (atom == nullptr && bond == nullptr) {
    object = mol.GraphicObjectAt(CurrentPoint);
    if (object != nullptr && mol.Selector() != nullptr && mol.Selector()->Holds(object)) mol.OverSelection = true;
  }
  mol.TrackHotObjectAt(atom, bond);
  if (mol.Selector() != nullptr) mol.Selector()->SetCurrentBracket(object);
}

void TPSModeHandler::DrawDragFeedback(TGraphPort& port) {
  if (!BeginDragRecord(&port)) return;
  if (moving_) {
    MolHandler().DrawMovingSelection(ListPort);
  } else if (Outlining()) {
    // The outline goes through the recorder too, so that replaying it erases it.
    TGraphPort* dragPort = Owner().DragPort();
    Owner().SetDragPort(&ListPort);
    DrawSelectionOutline();
    Owner().SetDragPort(dragPort);
  }
}

void TPSModeHandler::EndSelectionDrag(TPoint end) {
  (void)end;
  FinishMove();
}

void TPSModeHandler::FinishMove() {
  TMolLocalHandler& mol = MolHandler();
  moving_ = false;
  mol.Edits().EndMove(WholeSelected(), MoveResizes());
}

void TPSModeHandler::EndGesture(const TPoint& p, TPointerState keys) {
  TMolLocalHandler& mol = MolHandler();
  if (Owner().DragRunning() && Owner().DragPort() != nullptr) EraseDragFeedback(*Owner().DragPort());
  Owner().EndDrag();
  ListPort.Clear();
  if (moving_) {
    EndSelectionDrag(p);
    // The marks went off the window when the move began; they come back where the selection now lies.
    mol.DrawFeedback();
    mol.TrackHotAtPointer();
  } else if (Outlining()) {
    Outlining() = false;
    mol.SetAsideSelection(2);
    mol.EraseFeedback();
    mol.DrawFeedback();
    TrackHotObject();
  } else {
    clicker_->Release(keys);
  }
  Pressed() = false;
  Anchor = {0, 0, 0, 0};
}

bool TPSModeHandler::EndPickingGesture(const TPoint& p, TPointerState keys) {
  const bool outlined = Outlining();
  EndGesture(p, keys);
  if (Clicker().Acted || outlined) return HasSelectedStructure(MolHandler().Page());
  // A click on empty space picks nothing to act on.
  MolHandler().ClearStates(kStateSelectedOrParked);
  return false;
}

void TPSModeHandler::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (keyMoveCount_ > 0) return;
  EndGesture(p, keys);
}

// --- Keys ------------------------------------------------------------------------------------------------------

void TPSModeHandler::KeyDown(std::uint16_t key, bool autoRepeat) {
  const bool repeat = autoRepeat;
  if (IsArrowKey(key)) {
    if (!repeat) StartKeyMove();
    if (keyMoveCount_ > 0) KeyMoveStep(key);
    return;
  }
  if ((key == kVkShift || key == kVkControl) && !repeat && keyMoveCount_ == 0) {
    (key == kVkShift ? KeyState.shift : KeyState.control) = true;
    PointerMove(CurrentPoint, KeyState);
  }
}

void TPSModeHandler::KeyUp(std::uint16_t key, bool /*autoRepeat*/) {
  if (IsArrowKey(key)) {
    EndKeyMove();
    return;
  }
  if ((key == kVkShift || key == kVkControl) && keyMoveCount_ == 0) {
    (key == kVkShift ? KeyState.shift : KeyState.control) = false;
    PointerMove(CurrentPoint, KeyState);
  }
}

void TPSModeHandler::StartKeyMove() {
  if (keyMoveCount_ < 0) keyMoveCount_ = 0;
  if (ButtonDown || Outlining() || (keyMoveCount_ == 0 && moving_)) return;
  TMolLocalHandler& mol = MolHandler();
  if (mol.IsSelectionEmpty()) return;
  if (++keyMoveCount_ != 1) return;
  mol.EraseFeedback();
  moving_ = true;
  mol.SetSelectionVisible(false);
  mol.Edits().BeginMove();
  const TRect bounds = mol.GetSelectionRect(true, false);
  mol.BeginGuardedBufferedDrag(&bounds);
  Owner().FlushBufferedDrag();
}

void TPSModeHandler::KeyMoveStep(std::uint16_t key) {
  const float dx = key == kVkLeft ? -kKeyMoveStep : key == kVkRight ? kKeyMoveStep : 0.0f;
  const float dy = key == kVkUp ? -kKeyMoveStep : key == kVkDown ? kKeyMoveStep : 0.0f;
  TGraphPort* port = Owner().DragPort();
  if (port != nullptr) EraseDragFeedback(*port);
  MolHandler().Edits().MoveSelectionBy(dx, dy);
  if (port != nullptr) {
    DrawDragFeedback(*port);
    Owner().FlushBufferedDrag();
  }
}

void TPSModeHandler::EndKeyMove() {
  if (keyMoveCount_ <= 0 || --keyMoveCount_ > 0) return;
  TMolLocalHandler& mol = MolHandler();
  if (TGraphPort* port = Owner().DragPort(); port != nullptr) EraseDragFeedback(*port);
  Owner().EndDrag();
  ListPort.Clear();
  moving_ = false;
  mol.Edits().EndMove(WholeSelected(), MoveResizes());
  RefreshHotObject();
  mol.DrawFeedback();
  Owner().NotifyContentChanged();
}

std::uint16_t TPSModeHandler::GetCursor() {
  if (moving_ && CtrlHeld()) return kCursorCopy;
  if (moving_ || MolHandler().OverSelection) return kCursorMove;
  return kCursorArrow;
}

}  // namespace ventrolo
