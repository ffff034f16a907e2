#include "platform/ui/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/dispatch_guard.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui::detail {
namespace {

bool& HeldFlag() {
  static bool held = false;
  return held;
}

/// Press and release of F1; its repeats and every other key are not the help key's business.
bool IsHelpKeyEdge(const QKeyEvent& event) {
  if (event.key() != Qt::Key_F1 || event.isAutoRepeat()) return false;
  return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

void Report(WindowHandle owner, THelpKeyEvent report, const QKeyEvent& event) {
  HeldFlag() = event.type() == QEvent::KeyPress;
  if (!IsWindow(owner)) return;
  Guarded([&] { DeliverEvent(owner, report); });
}

/// The top-level window above the owner: the frame that answers for the windows it holds.
WindowHandle TopLevelOf(WindowHandle window) {
  WindowHandle top = window;
  while (const WindowHandle parent = ParentOf(top)) top = parent;
  return top;
}

class MenuHelpKey : public QObject {
 public:
  MenuHelpKey(QObject* menu, WindowHandle owner) : QObject(menu), owner_(owner) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    return ReportMenuHelpKey(owner_, static_cast<const QKeyEvent&>(*event));
  }

 private:
  WindowHandle owner_;
};

}  // namespace

bool HelpKeyDown() { return HeldFlag(); }

bool ReportMenuHelpKey(WindowHandle owner, const QKeyEvent& event) {
  if (event.key() != Qt::Key_F1) return false;
  if (IsHelpKeyEdge(event)) Report(owner, {HelpKeyPlace::Menu, {}}, event);
  return true;
}

bool ReportDialogHelpKey(const QWidget* widget, const QKeyEvent& event) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!widget || !modal || event.key() != Qt::Key_F1 || widget->window() != modal) return false;
  const RecordPtr record = WindowTable::Get().FindWidget(modal);
  if (!record) return false;
  if (IsHelpKeyEdge(event)) {
    const WindowHandle owner = record->owner ? record->owner : record->parent;
    Report(TopLevelOf(owner), {HelpKeyPlace::Dialog, record->handle}, event);
  }
  return true;
}

void WatchMenuHelpKey(QWidget* menu, WindowHandle owner) { menu->installEventFilter(new MenuHelpKey(menu, owner)); }

}  // namespace ventrolo::ui::detail
