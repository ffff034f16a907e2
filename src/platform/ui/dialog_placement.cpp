#include "platform/ui/dialog_placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/ui/window_record.h"

namespace ventrolo::ui::detail {
namespace {

class ReturnToDefault final : public QObject {
 public:
  ReturnToDefault(QComboBox& combo, QPushButton& button) : QObject(&combo), combo_(combo), button_(&button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((combo_.view() && combo_.view()->isVisible()) || !button_ || !button_->isEnabled()) return false;
    button_->click();
    return true;
  }

 private:
  QComboBox& combo_;
  QPointer<QPushButton> button_;
};

}  // namespace

QWidget* DialogParent(QWidget* owner) { return owner ? owner : WidgetOf(ActiveWindow()); }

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

void ReturnPressesDefault(QComboBox& combo, QPushButton& button) {
  // The combo box has the focus and hands its keys to its field itself.
  combo.installEventFilter(new ReturnToDefault(combo, button));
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
