// The rotation tool of graphic objects: a drag turns the selection about the centre of its bounds, in
// 15 degree steps with Shift, else to a tenth of a degree. A press outside the selection selects the
// object under the pointer first.
#pragma once

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TRotateMode : public TDrawModeHandler {
 public:
  using TDrawModeHandler::TDrawModeHandler;

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  std::uint16_t GetCursor() override { return kCursorRotate; }
  bool CanCancelByKey() override { return !turning_; }
  void ObjectsDeleted() override { turning_ = false; }

  /// The turn of the running drag so far, in degrees.
  float Turned() const { return turned_; }

 private:
  static constexpr std::uint16_t kCursorRotate = 2004;
  void TurnTo(TPoint p, TPointerState keys);

  bool turning_ = false;
  bool traced_ = false;
  TRPoint centre_{};
  TRPoint previous_{};
  float turned_ = 0;
};

}  // namespace ventrolo
