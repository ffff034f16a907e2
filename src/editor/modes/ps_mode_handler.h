// The click selection modes. A click picks atoms, bonds, whole structures or graphic objects, as the mode's
// clicker says; a drag from empty space draws a selection rectangle (or the lasso), a drag from the
// selection carries it. What the drag does to the selection is the descendant's: move (or copy with Ctrl),
// rotate, scale or rotate in depth. The arrow keys move the selection by 5 units a step.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/modes/clickers.h"
#include "editor/molecule/mode_handler.h"

namespace ventrolo {

/// Clicker kinds of TPSModeHandler.
enum TClickerKind : int {
  kClickerSelect = 1,
  kClickerSelectWholeOnDrag = 2,
  kClickerDelete = 3,
  kClickerFlip = 4,
  kClickerFlipWhole = 5,
};

/// The step of a keyboard move, page units.
inline constexpr float kKeyMoveStep = 5.0f;

class TPSModeHandler : public TModeHandler {
 public:
  std::uint16_t GetCursor() override;
  /// EFail for a kind other than the clicker kinds.
  TPSModeHandler(TMolLocalHandler& molHandler, int kind);
  ~TPSModeHandler() override;

  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  /// The end of a drag or a click; descendants that change the ending call EndGesture.
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void KeyUp(std::uint16_t key, bool autoRepeat) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void ObjectsDeleted() override;

  virtual void UpdateMove();
  virtual void TrackPointer();
  virtual void BeginDragAction();
  /// A drag of the selection takes a copy along, leaving the original where it was.
  virtual bool MoveTakesCopy() { return false; }
  /// A drag of the selection changes its size (scaling), not only its place and turn.
  virtual bool MoveResizes() const { return false; }
  /// A click on empty space with nothing selected picks the structure nearby, for the tools that act on one.
  virtual bool EmptyClickPicksNearby() const { return true; }
  /// A drag of the selection has started.
  virtual void MoveStarted() {}
  /// The drag of the selection has gone from one point to the next: the selection follows.
  virtual void DragSelection(TPoint from, TPoint to);
  /// The drag of the selection ended at the point.
  virtual void EndSelectionDrag(TPoint end);

  TClicker& Clicker() const { return *clicker_; }
  // The base's flags under the names this mode gives them.
  bool& HadSelection() { return FlagA; }
  bool& Pressed() { return FlagB; }
  bool& WholeSelected() { return RefreshSelection; }
  bool& Outlining() { return Dragging; }
  bool Moving() const { return moving_; }
  std::int32_t KeyMoveCount() const { return keyMoveCount_; }

 protected:
  void EndGesture(const TPoint& p, TPointerState keys);
  void StartMove();
  void FinishMove();
  /// The drag draws a selection outline, whatever lies under the press point.
  void BeginOutline();
  /// Ends the gesture of a tool that acts on what it picks: true when a click picked something or an
  /// outline enclosed something, which is then selected.
  bool EndPickingGesture(const TPoint& p, TPointerState keys);

  bool moving_ = false;
  /// Where the selection stands in the drag, against the press point.
  TPoint dragReached_{};

 private:
  void StartKeyMove();
  void EndKeyMove();
  void KeyMoveStep(std::uint16_t key);

  std::unique_ptr<TClicker> clicker_;
  std::int32_t keyMoveCount_ = 0;
};

}  // namespace ventrolo
