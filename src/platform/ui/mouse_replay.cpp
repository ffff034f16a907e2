#include "platform/ui/mouse_replay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ventrolo::ui {

void ReplayClickAt(TPoint screen, ReplayButton button) {
  if (!QApplication::instance()) return;
  const QPoint global(screen.X, screen.Y);
  QWidget* target = QApplication::widgetAt(global);
  if (!target) return;
  const QPointF local = target->mapFromGlobal(QPointF(global));
  const Qt::MouseButton qtButton = button == ReplayButton::Left ? Qt::LeftButton : Qt::RightButton;
  // Posted, so that they arrive after the popup that took the real press has gone.
  QCoreApplication::postEvent(
      target, new QMouseEvent(QEvent::MouseButtonPress, local, QPointF(global), qtButton, qtButton, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, QPointF(global), qtButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

}  // namespace ventrolo::ui
