#include "editor/graphic/select_mode.h"

#include <cmath>
#include <cstdlib>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/table/table_object.h"
#include "document/text/draw_text.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// One arrow key moves the selection by this many page units (a tenth of a millimetre at true size is 1.2).
constexpr float kNudgeStep = 6.0f;

}  // namespace

TGraphObject* TSelectMode::TopObjectAt(TPoint p) const {
  TPicture* page = Owner().Page();
  if (page == nullptr) return nullptr;
  const std::int32_t tolerance = ThreePixels(Owner());
  for (std::int32_t index = page->ObjectCount(); index-- > 0;) {
    TGraphObject* object = page->GetObject(index);
    if (!object->Hidden && object->HitTest(p, tolerance)) return object;
  }
  return nullptr;
}

std::uint8_t TSelectMode::SelectionHandleAt(TPoint p) const {
  if (Selector().IsEmpty()) return kHandleNone;
  // The handles of the selection's united bounds, so that a stretch maps the selection as a whole.
  const TRRect b = Selector().Bounds();
  const std::int32_t t = ThreePixels(Owner());
  const auto near = [t](float a, std::int32_t b) {
    return std::abs(static_cast<std::int32_t>(std::lround(a)) - b) <= t;
  };
  const float cx = (b.Left + b.Right) / 2;
  const float cy = (b.Top + b.Bottom) / 2;
  const bool left = near(b.Left, p.X), right = near(b.Right, p.X), midX = near(cx, p.X);
  const bool top = near(b.Top, p.Y), bottom = near(b.Bottom, p.Y), midY = near(cy, p.Y);
  if (left && top) return kHandleLeftTop;
  if (right && bottom) return kHandleRightBottom;
  if (right && top) return kHandleRightTop;
  if (left && bottom) return kHandleLeftBottom;
  if (left && midY) return kHandleLeft;
  if (right && midY) return kHandleRight;
  if (top && midX) return kHandleTop;
  if (bottom && midX) return kHandleBottom;
  return kHandleNone;
}

void TSelectMode::LeftButtonDown(const TPoint& p, TPointerState keys) {
  start_ = current_ = p;
  keys_ = keys;
  TDrawSelector& selector = Selector();
  handle_ = SelectionHandleAt(p);
  if (handle_ != kHandleNone) {
    drag_ = TDrag::Stretch;
    fromBounds_ = selector.Bounds();
  } else if (TGraphObject* object = TopObjectAt(p)) {
    const bool selected = TDrawSelector::IsSelected(object);
    if (keys.shift) {
      if (selected) {
        selector.Deselect(object);
        return;
      }
      selector.Select(object);
    } else if (!selected) {
      selector.Clear();
      selector.Select(object);
    } else if (auto* table = dynamic_cast<TTableObject*>(object);
               table != nullptr && selector.IsSingle() && !table->IsProtected()) {
      // A second click into a selected table picks its cells.
      selector.SelectCells(*table, p, keys.control);
      return;
    }
    drag_ = TDrag::Move;
  } else {
    if (!keys.shift) selector.Clear();
    drag_ = TDrag::Band;
  }
  Owner().BeginDrag();
  if (TGraphPort* port = Owner().DragPort()) Owner().DrawDragFeedback(*port);
}

void TSelectMode::PointerMove(const TPoint& p, TPointerState keys) {
  if (drag_ == TDrag::None) return;
  TGraphPort* port = Owner().DragPort();
  if (port != nullptr) Owner().EraseDragFeedback(*port);
  current_ = p;
  keys_ = keys;
  if (port != nullptr) Owner().DrawDragFeedback(*port);
}

void TSelectMode::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (drag_ == TDrag::None) return;
  if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
  current_ = p;
  keys_ = keys;
  const TDrag drag = drag_;
  drag_ = TDrag::None;
  Owner().EndDrag();
  switch (drag) {
    case TDrag::Move:
      FinishMove();
      break;
    case TDrag::Stretch:
      FinishStretch();
      break;
    case TDrag::Band:
      FinishBand();
      break;
    case TDrag::None:
      break;
  }
}

TRPoint TSelectMode::MoveOffset() const {
  TRPoint from = PointToRPoint(start_);
  const TRPoint to = PointToRPoint(current_);
  float dx = to.X - from.X;
  float dy = to.Y - from.Y;
  if (keys_.shift) {
    if (std::fabs(dx) >= std::fabs(dy)) {
      dx = std::copysign(std::hypot(dx, dy), dx);
      dy = 0;
    } else {
      dy = std::copysign(std::hypot(dx, dy), dy);
      dx = 0;
    }
  }
  return {dx, dy};
}

void TSelectMode::FinishMove() {
  const TRPoint offset = MoveOffset();
  const std::int32_t least = ThreePixels(Owner());
  if (std::fabs(offset.X) <= static_cast<float>(least) && std::fabs(offset.Y) <= static_cast<float>(least)) return;
  // The offset is constrained already.
  Selector().MoveBy(PointToRPoint(start_), offset, keys_.control);
  // Dropped into a table, the objects leave it in the same edit as the move.
  if (Selector().DropIntoTable()) Handler().ActionList().JoinLast();
  Handler().UpdateCommands();
  Owner().NotifyContentChanged();
}

TRRect TSelectMode::StretchedBounds() const {
  TRRect r = fromBounds_;
  const auto x = static_cast<float>(current_.X);
  const auto y = static_cast<float>(current_.Y);
  switch (handle_) {
    case kHandleLeftTop:
      r.Left = x;
      r.Top = y;
      break;
    case kHandleRightBottom:
      r.Right = x;
      r.Bottom = y;
      break;
    case kHandleRightTop:
      r.Right = x;
      r.Top = y;
      break;
    case kHandleLeftBottom:
      r.Left = x;
      r.Bottom = y;
      break;
    case kHandleLeft:
      r.Left = x;
      break;
    case kHandleRight:
      r.Right = x;
      break;
    case kHandleTop:
      r.Top = y;
      break;
    case kHandleBottom:
      r.Bottom = y;
      break;
    default:
      break;
  }
  return r;
}

void TSelectMode::FinishStretch() {
  // A click on a handle changes nothing: the handle stands near, not at, the corner it moves.
  const std::int32_t least = ThreePixels(Owner());
  if (std::abs(current_.X - start_.X) <= least && std::abs(current_.Y - start_.Y) <= least) return;
  TRRect to = StretchedBounds();
  if (to == fromBounds_ || std::fabs(to.Width()) < 1.0f || std::fabs(to.Height()) < 1.0f) return;
  Selector().Stretch(fromBounds_, to);
  Owner().NotifyContentChanged();
}

void TSelectMode::FinishBand() {
  const TRect band = OrderedRectCopy({start_.X, start_.Y, current_.X, current_.Y});
  if (band.Width() <= ThreePixels(Owner()) && band.Height() <= ThreePixels(Owner())) return;
  TDrawSelector& selector = Selector();
  selector.DrawMarks();
  TPicture* page = Owner().Page();
  // With Shift the band adds: the objects selected before keep their state.
  const std::int32_t startIndex = keys_.shift && page != nullptr ? page->ObjectCount() : 0;
  selector.SelectInRect(startIndex, band, true);
  selector.DrawMarks();
}

void TSelectMode::LeftDoubleClick(const TPoint& p, TPointerState) {
  drag_ = TDrag::None;
  // The text tool takes this mode's place and frees it: nothing of this mode is touched after the call.
  if (auto* text = dynamic_cast<TDrawText*>(TopObjectAt(p))) EditTextInPlace(Handler(), *text);
}

void TSelectMode::KeyDown(std::uint16_t key, bool) {
  TDrawSelector& selector = Selector();
  if (drag_ != TDrag::None) {
    if (key == kVkEscape) {
      if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
      drag_ = TDrag::None;
      Owner().EndDrag();
    }
    return;
  }
  if (key == kVkDelete || key == kVkBack) {
    DeleteSelection();
    return;
  }
  float dx = 0;
  float dy = 0;
  switch (key) {
    case kVkLeft:
      dx = -kNudgeStep;
      break;
    case kVkRight:
      dx = kNudgeStep;
      break;
    case kVkUp:
      dy = -kNudgeStep;
      break;
    case kVkDown:
      dy = kNudgeStep;
      break;
    default:
      return;
  }
  if (selector.IsEmpty()) return;
  selector.MoveBy({0, 0}, {dx, dy}, false);
  Owner().NotifyContentChanged();
}

void TSelectMode::DrawDragFeedback(TGraphPort& port) {
  port.Brush().SetNone();
  switch (drag_) {
    case TDrag::Band:
      port.RectangleR(OrderedRectCopy({start_.X, start_.Y, current_.X, current_.Y}));
      break;
    case TDrag::Move: {
      TRRect moved = Selector().Bounds();
      const TRPoint offset = MoveOffset();
      OffsetRRect(moved, offset.X, offset.Y);
      port.RectangleR(RRectToRect(moved));
      break;
    }
    case TDrag::Stretch: {
      TRRect stretched = StretchedBounds();
      NormalizeRRect(stretched);
      port.RectangleR(RRectToRect(stretched));
      break;
    }
    case TDrag::None:
      break;
  }
}

std::uint16_t TSelectMode::GetCursor() {
  switch (drag_) {
    case TDrag::Move:
      return keys_.control ? kCursorCopy : kCursorMove;
    case TDrag::Stretch:
      return kCursorScale;
    default:
      return kCursorArrow;
  }
}

}  // namespace ventrolo
