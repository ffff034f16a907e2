// The selection tool of graphic objects. A click selects the topmost object under the pointer (Shift adds
// or removes it), a click on nothing clears the selection and drags a rubber band; dragging a selected
// object moves the selection (Shift: only along an axis; Ctrl: a copy), dragging one of its handles
// stretches the selection. A click into a selected table selects cells; a double click on a text edits it in
// place. Delete removes the selection, the arrow keys nudge it.
#pragma once

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TSelectMode : public TDrawModeHandler {
 public:
  using TDrawModeHandler::TDrawModeHandler;

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void LeftDoubleClick(const TPoint& p, TPointerState keys) override;
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override { DrawDragFeedback(port); }
  std::uint16_t GetCursor() override;
  bool CanCancelByKey() override { return drag_ == TDrag::None; }
  void ObjectsDeleted() override { drag_ = TDrag::None; }

 private:
  enum class TDrag : std::uint8_t { None, Band, Move, Stretch };

  TGraphObject* TopObjectAt(TPoint p) const;
  /// The handle of the selection under the point, kHandleNone when none.
  std::uint8_t SelectionHandleAt(TPoint p) const;
  TRRect StretchedBounds() const;
  TRPoint MoveOffset() const;
  void FinishMove();
  void FinishStretch();
  void FinishBand();

  TDrag drag_ = TDrag::None;
  TPoint start_{};
  TPoint current_{};
  TPointerState keys_;
  std::uint8_t handle_ = 0;
  TRRect fromBounds_{};
};

}  // namespace ventrolo
