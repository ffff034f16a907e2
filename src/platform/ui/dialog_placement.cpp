#include "platform/ui/dialog_placement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace ventrolo::ui::detail {

void PresentDialog(QWidget& dialog) {
  const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  const auto activate = [window = QPointer<QWidget>(&dialog)] {
    if (!window || !window->isVisible()) return;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
    window->activateWindow();
  };
  activate();
  // Once more when the window is mapped, for a server that did not answer the first time.
  QTimer::singleShot(0, &dialog, activate);
}

int RunModal(QDialog& dialog) {
  const QPointer<QWidget> before = QApplication::activeWindow();
  const int result = dialog.exec();
  if (before && before->isVisible()) {
    before->activateWindow();
  }
  return result;
}

}  // namespace ventrolo::ui::detail
