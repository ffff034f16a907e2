#include "platform/ui/cursors.h"

#include <QCursor>
#include <QWidget>

#include "platform/ui/window_record.h"

namespace ventrolo::ui {

namespace {

Qt::CursorShape QtShapeOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow:
      return Qt::ArrowCursor;
    case CursorShape::Cross:
      return Qt::CrossCursor;
    case CursorShape::SizeAll:
      return Qt::SizeAllCursor;
    case CursorShape::PointingHand:
      return Qt::PointingHandCursor;
    case CursorShape::OpenHand:
      return Qt::OpenHandCursor;
    case CursorShape::ClosedHand:
      return Qt::ClosedHandCursor;
    case CursorShape::IBeam:
      return Qt::IBeamCursor;
    case CursorShape::Forbidden:
      return Qt::ForbiddenCursor;
    case CursorShape::DragCopy:
      return Qt::DragCopyCursor;
    case CursorShape::SizeDiagonal:
      return Qt::SizeFDiagCursor;
    case CursorShape::Wait:
      return Qt::WaitCursor;
  }
  return Qt::ArrowCursor;
}

CursorShape ShapeOfQt(Qt::CursorShape shape) {
  for (int value = 0; value <= static_cast<int>(CursorShape::Wait); ++value) {
    const auto candidate = static_cast<CursorShape>(value);
    if (QtShapeOf(candidate) == shape) return candidate;
  }
  return CursorShape::Arrow;
}

}  // namespace

void SetWindowCursor(WindowHandle window, CursorShape shape) {
  QWidget* widget = detail::WidgetOf(window);
  if (widget == nullptr) return;
  const Qt::CursorShape wanted = QtShapeOf(shape);
  if (widget->cursor().shape() != wanted) widget->setCursor(QCursor(wanted));
}

CursorShape WindowCursor(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  return widget == nullptr ? CursorShape::Arrow : ShapeOfQt(widget->cursor().shape());
}

}  // namespace ventrolo::ui
