#include "editor/graphic/rotate_mode.h"

#include <utility>

#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/graphic_ids.h"

namespace ventrolo {

void TRotateMode::LeftButtonDown(const TPoint& p, TPointerState) {
  TDrawSelector& selector = Selector();
  TPicture* page = Owner().Page();
  if (page == nullptr) return;
  if (selector.IsEmpty()) {
    const std::int32_t tolerance = ThreePixels(Owner());
    for (std::int32_t index = page->ObjectCount(); index-- > 0;) {
      TGraphObject* object = page->GetObject(index);
      if (object->HitTest(p, tolerance)) {
        selector.Select(object);
        break;
      }
    }
  }
  if (selector.IsEmpty()) return;
  centre_ = RBoundsCenter(selector.SelectionBounds());
  previous_ = PointToRPoint(p);
  if (previous_ == centre_) return;
  turning_ = true;
  traced_ = false;
  turned_ = 0;
  Owner().CapturePointer();
}

void TRotateMode::TurnTo(TPoint p, TPointerState keys) {
  TDrawSelector& selector = Selector();
  const TRPoint pointer = PointToRPoint(p);
  if (pointer == centre_) return;
  TRPoint point = previous_;
  const std::uint16_t flags = keys.shift ? kTransformConstrain : 0;
  // The first turn of the gesture opens its step; the rest join it.
  const float turn = selector.Turn(centre_, point, flags, previous_, pointer, !std::exchange(traced_, true));
  if (turn == 0) return;
  previous_ = point;
  turned_ += turn;
}

void TRotateMode::PointerMove(const TPoint& p, TPointerState keys) {
  if (turning_) TurnTo(p, keys);
}

void TRotateMode::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (!turning_) return;
  TurnTo(p, keys);
  turning_ = false;
  Owner().ReleasePointer();
  Selector().KeepOnPage();
  Handler().UpdateCommands();
  if (traced_) Owner().NotifyContentChanged();
}

}  // namespace ventrolo
