#include "editor/modes/selection_modes.h"

#include <cmath>

#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/structure_undo.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/mol_selection.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_object.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

/// A drag across this many page units turns the selection half round in depth.
constexpr double kUnitsPerHalfTurn = 300.0;
constexpr double kPi = 3.14159;
/// Scaling stops short of collapsing the selection.
constexpr double kSmallestScaleStep = 0.05;

}  // namespace

// --- Select, move and copy ---------------------------------------------------------------------------------

TSelectModeHandler::TSelectModeHandler(TMolLocalHandler& molHandler, bool lasso)
    : TPSModeHandler(molHandler, kClickerSelect), lasso_(lasso) {}

void TSelectModeHandler::Activate() {
  TPSModeHandler::Activate();
  MolHandler().UseLasso(lasso_);
}

void TSelectModeHandler::Deactivate() {
  MolHandler().UseLasso(false);
  TPSModeHandler::Deactivate();
}

// Ctrl held as the drag starts drags a copy; the original stays where it was.
bool TSelectModeHandler::MoveTakesCopy() { return CtrlHeld(); }

void TSelectModeHandler::LeftDoubleClick(const TPoint& p, TPointerState keys) {
  TMolLocalHandler& handler = MolHandler();
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  if (handler.HitTest(p, atom, bond) != THitResult::Bond || bond == nullptr || bond->Owner == nullptr) return;
  handler.EraseFeedback();
  if (!keys.shift) handler.ClearStates(kStateSelectedOrParked);
  handler.SelectLinked(*bond->Owner, true);
  RefreshHotObject();
  handler.DrawFeedback();
}

// --- Rotate, scale, turn in depth ---------------------------------------------------------------------------

void TCentredDragMode::MoveStarted() {
  moved_ = true;
  centre_ = SelectionCentre(MolHandler().Page());
}

void TCentredDragMode::LeftButtonDown(const TPoint& p, TPointerState keys) {
  moved_ = false;
  TPSModeHandler::LeftButtonDown(p, keys);
}

void TCentredDragMode::LeftButtonUp(const TPoint& p, TPointerState keys) {
  const bool outlined = Outlining();
  TPSModeHandler::LeftButtonUp(p, keys);
  // A drag of a structure, or an outline that selects, did what the tool is for; anything else waits.
  Owner().ShowHint(moved_ || outlined ? std::string_view() : WaitingHint());
}

std::string_view TRotateModeHandler::WaitingHint() const {
  return "Drag a structure, or the selection, around its centre to rotate it";
}

std::string_view TScaleModeHandler::WaitingHint() const {
  return "Drag a structure, or the selection, away from its centre to enlarge it or towards it to shrink it";
}

std::string_view TRotate3DModeHandler::WaitingHint() const {
  return "Drag a structure, or the selection, sideways or up and down to turn it in space";
}

void TRotateModeHandler::DragSelection(TPoint from, TPoint to) {
  const double before = std::atan2(static_cast<double>(from.Y) - centre_.Y, static_cast<double>(from.X) - centre_.X);
  const double after = std::atan2(static_cast<double>(to.Y) - centre_.Y, static_cast<double>(to.X) - centre_.X);
  // The model turns counter-clockwise as seen on the page for a positive angle; the pointer's turn is
  // measured with y down.
  MolHandler().Edits().TurnSelection(RPointToPoint(centre_), static_cast<float>(before - after));
}

void TScaleModeHandler::DragSelection(TPoint from, TPoint to) {
  const double before = std::hypot(static_cast<double>(from.X) - centre_.X, static_cast<double>(from.Y) - centre_.Y);
  const double after = std::hypot(static_cast<double>(to.X) - centre_.X, static_cast<double>(to.Y) - centre_.Y);
  if (before < 1.0 || after / before < kSmallestScaleStep) return;
  const auto f = static_cast<float>(after / before);
  MolHandler().Edits().ScaleSelection({f, f}, {centre_.X * (1 - f), centre_.Y * (1 - f)});
}

void TRotate3DModeHandler::DragSelection(TPoint from, TPoint to) {
  const auto a = static_cast<float>((to.X - from.X) * kPi / kUnitsPerHalfTurn);
  const auto b = static_cast<float>((to.Y - from.Y) * kPi / kUnitsPerHalfTurn);
  MolHandler().Edits().TurnSelectionInSpace(centre_, a, b);
}

// --- Delete and flip ---------------------------------------------------------------------------------------

void TDeleteModeHandler::BeginDragAction() { BeginOutline(); }

void TDeleteModeHandler::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (KeyMoveCount() > 0) return;
  if (!EndPickingGesture(p, keys)) return;
  TMolLocalHandler& mol = MolHandler();
  mol.EraseFeedback();
  mol.ForgetHotObject();
  mol.Edits().DeleteSelection(true);
  mol.DrawFeedback();
  TrackHotObject();
}

void TFlipModeHandler::BeginDragAction() { BeginOutline(); }

void TFlipModeHandler::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (KeyMoveCount() > 0) return;
  const bool topToBottom = CtrlHeld();
  if (!EndPickingGesture(p, keys)) {
    Owner().ShowHint("Click a structure to flip it left to right (with Ctrl top to bottom), or frame what to flip");
    return;
  }
  Owner().ShowHint({});
  TMolLocalHandler& mol = MolHandler();
  mol.EraseFeedback();
  mol.ForgetHotObject();
  mol.Edits().Flip(topToBottom);
  mol.DrawFeedback();
  TrackHotObject();
}

std::uint16_t TRotateModeHandler::GetCursor() { return kCursorRotate; }
std::uint16_t TScaleModeHandler::GetCursor() { return kCursorScale; }
std::uint16_t TRotate3DModeHandler::GetCursor() { return kCursorRotate3D; }
std::uint16_t TDeleteModeHandler::GetCursor() { return kCursorDelete; }
std::uint16_t TFlipModeHandler::GetCursor() { return kCursorFlip; }

}  // namespace ventrolo
