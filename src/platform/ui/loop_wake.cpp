#include "platform/ui/loop_wake.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace ventrolo::ui {

void WakeMessageLoop() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(application->thread())) {
    dispatcher->wakeUp();
  }
}

}  // namespace ventrolo::ui
