// Menu bars and popup menus on the toolkit's own menus, drawn in the desktop's style. Each action keeps its
// command number as its data; a menu of the program's commands asks the command state query for every entry
// as it opens.
#include "platform/ui/menus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/dispatch_guard.h"
#include "platform/ui/help_key.h"
#include "platform/ui/svg_icon.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"
#include "system/resources.h"

namespace ventrolo::ui {
namespace {

constexpr const char* kMenuBarName = "ventroloMenuBar";
/// Action properties: the entry was made checkable, and choosing it leaves the menu open.
constexpr const char* kCheckableProperty = "ventroloCheckable";
constexpr const char* kStaysOpenProperty = "ventroloStaysOpen";
constexpr const char* kTagProperty = "ventroloTag";
constexpr int kMenuIconSize = 16;

CommandStateQuery& StateQuery() {
  static CommandStateQuery query;
  return query;
}

QIcon IconOf(const MenuEntry& entry) {
  std::string_view svg = entry.iconSvg;
  if (svg.empty() && !entry.icon.empty()) {
    svg = sys::FindResource(sys::ResourceKey(sys::kResourceIcon), sys::ResourceKey(entry.icon)).value_or("");
  }
  return IconFromSvg(svg, kMenuIconSize);
}

std::uint16_t CommandOf(const QAction* action) {
  return action ? static_cast<std::uint16_t>(action->data().toUInt()) : 0;
}

/// Gives each entry of the menu the state that the window answering its command reports now.
void ShowCommandStates(QMenu* menu, WindowHandle window) {
  const CommandStateQuery& query = StateQuery();
  if (!query) return;
  for (QAction* action : menu->actions()) {
    const std::uint16_t command = CommandOf(action);
    if (action->isSeparator() || action->menu() || command == 0) continue;
    std::optional<CommandState> state;
    detail::Guarded([&] { state = query(window, command); });
    if (!state) continue;
    action->setEnabled(state->enabled);
    action->setCheckable(action->property(kCheckableProperty).toBool() || state->checked);
    action->setChecked(state->checked);
  }
}

/// The press outside an owner's menu that closed it, handed on once the menu is gone so that the user's click
/// is not lost.
struct ClosingPress {
  Qt::MouseButton button = Qt::NoButton;
  QPoint global;
};

/// Posts a press and a release of the button at the screen point to the window of the program that lies
/// there; nothing over the desktop or another program.
void ReplayPress(const ClosingPress& press) {
  QWidget* target = QApplication::widgetAt(press.global);
  if (!target) return;
  const QPointF local = target->mapFromGlobal(QPointF(press.global));
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, QPointF(press.global),
                                                      press.button, press.button, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, QPointF(press.global),
                                                      press.button, Qt::NoButton, Qt::NoModifier));
}

/// Runs the menus that an owner fills: an entry that stays open is chosen without closing the menu, by the
/// pointer or by the keyboard, and a press outside every menu is kept for replay. A release counts only
/// after a press on the menu, so that the release of the click that opened it chooses nothing.
class OwnerMenuFilter : public QObject {
 public:
  OwnerMenuFilter(QObject* parent, std::shared_ptr<ClosingPress> closing)
      : QObject(parent), closing_(std::move(closing)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu) return false;
    QAction* action = nullptr;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPosition().toPoint();
        if (!menu->rect().contains(press->position().toPoint()) &&
            !qobject_cast<QMenu*>(QApplication::widgetAt(global))) {
          *closing_ = {press->button(), global};
        }
        pressed_ = true;
        return false;
      }
      case QEvent::MouseButtonRelease:
        if (!std::exchange(pressed_, false)) return false;
        action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) action = menu->activeAction();
        break;
      }
      default:
        return false;
    }
    if (!action || !action->property(kStaysOpenProperty).toBool() || !action->isEnabled()) return false;
    action->trigger();
    return true;
  }

 private:
  std::shared_ptr<ClosingPress> closing_;
  bool pressed_ = false;
};

struct PopulateOptions {
  WindowHandle window;
  /// The program's commands: each entry asks the state query as its menu opens.
  bool askStates = true;
  /// Called with each chosen entry of an owner's menu.
  std::function<void(const QAction*)> chosen;
  /// Where an owner's menu keeps the press that closed it.
  std::shared_ptr<ClosingPress> closing;
};

void Populate(QWidget* menu, const std::vector<MenuEntry>& entries, const PopulateOptions& options);

QMenu* NewMenu(const QString& title, QWidget* parent, const PopulateOptions& options) {
  auto* menu = new QMenu(title, parent);
  menu->setToolTipsVisible(true);
  if (options.askStates) {
    const WindowHandle window = options.window;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, window] { ShowCommandStates(menu, window); });
    detail::WatchMenuHelpKey(menu, window);
  } else {
    // The press that closes the menu is handed on by the menu itself, once.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    menu->installEventFilter(new OwnerMenuFilter(menu, options.closing));
  }
  return menu;
}

QAction* MakeAction(QWidget* parent, const MenuEntry& entry, const PopulateOptions& options) {
  if (entry.IsSeparator()) {
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    return separator;
  }
  const QString text = detail::FromCodePage(entry.caption);
  const WindowHandle window = options.window;
  if (entry.popup || !entry.items.empty()) {
    QMenu* sub = NewMenu(text, parent, options);
    Populate(sub, entry.items, options);
    QAction* action = sub->menuAction();
    action->setEnabled(entry.enabled);
    action->setIcon(IconOf(entry));
    if (options.askStates) {
      const std::string caption = entry.caption;
      QObject::connect(action, &QAction::hovered, action, [window, caption] {
        detail::Guarded([&] { DeliverEvent(window, TMenuHoverEvent{.command = 0, .submenu = caption}); });
      });
    }
    return action;
  }
  auto* action = new QAction(text, parent);
  action->setData(entry.command);
  action->setIcon(IconOf(entry));
  action->setIconVisibleInMenu(true);
  action->setEnabled(entry.enabled);
  action->setProperty(kCheckableProperty, entry.checkable);
  action->setProperty(kStaysOpenProperty, entry.staysOpen);
  action->setProperty(kTagProperty, entry.tag);
  action->setCheckable(entry.checkable || entry.checked);
  action->setChecked(entry.checked);
  const std::uint16_t command = entry.command;
  if (options.chosen) {
    const auto chosen = options.chosen;
    QObject::connect(action, &QAction::triggered, action, [chosen, action] { chosen(action); });
  } else {
    QObject::connect(action, &QAction::triggered, action, std::bind_front(&DeliverMenuCommand, window, command));
  }
  if (options.askStates) {
    QObject::connect(action, &QAction::hovered, action, [window, command] {
      detail::Guarded([&] { DeliverEvent(window, TMenuHoverEvent{.command = command}); });
    });
  }
  return action;
}

void Populate(QWidget* menu, const std::vector<MenuEntry>& entries, const PopulateOptions& options) {
  for (const MenuEntry& entry : entries) menu->addAction(MakeAction(menu, entry, options));
}

QMenuBar* BarOf(QWidget* widget) {
  return widget ? widget->findChild<QMenuBar*>(kMenuBarName, Qt::FindDirectChildrenOnly) : nullptr;
}

/// Keeps a window's menu bar as wide as the window.
class BarLayout : public QObject {
 public:
  explicit BarLayout(QMenuBar* bar) : QObject(bar), bar_(bar) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Place(bar_, static_cast<QWidget*>(watched));
    return false;
  }
  static void Place(QMenuBar* bar, const QWidget* window) {
    bar->setGeometry(0, 0, window->width(), bar->sizeHint().height());
  }

 private:
  QMenuBar* bar_;
};

}  // namespace

void SetCommandStateQuery(CommandStateQuery query) { StateQuery() = std::move(query); }

int SetWindowMenu(WindowHandle window, const std::vector<MenuEntry>& bar_entries) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return 0;
  QMenuBar* bar = BarOf(widget);
  if (bar_entries.empty()) {
    delete bar;
    return 0;
  }
  if (!bar) {
    bar = new QMenuBar(widget);
    bar->setObjectName(kMenuBarName);
    bar->setNativeMenuBar(false);
    widget->installEventFilter(new BarLayout(bar));
  }
  bar->clear();
  Populate(bar, bar_entries, {.window = window});
  BarLayout::Place(bar, widget);
  bar->raise();
  bar->show();
  return bar->height();
}

int MenuBarHeight(WindowHandle window) {
  const QMenuBar* bar = BarOf(detail::WidgetOf(window));
  return bar ? bar->height() : 0;
}

bool OpenMenuBar(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  QMenuBar* bar = widget ? BarOf(widget->window()) : nullptr;
  if (!bar || !bar->isVisible()) return false;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(action);
    return true;
  }
  return false;
}

std::uint16_t TrackPopupMenu(const std::vector<MenuEntry>& items, TPoint screen, WindowHandle window) {
  if (items.empty()) return 0;
  const std::unique_ptr<QMenu> menu(NewMenu({}, detail::WidgetOf(window), {.window = window}));
  Populate(menu.get(), items, {.window = window});
  const QAction* chosen = menu->exec(QPoint(screen.X, screen.Y));
  return chosen && !chosen->isSeparator() ? CommandOf(chosen) : 0;
}

std::function<void()> OpenPopupMenu(const std::vector<MenuEntry>& items, TPoint screen, bool upward,
                                    std::int32_t current, PopupMenuHandlers handlers) {
  auto shared = std::make_shared<PopupMenuHandlers>(std::move(handlers));
  auto closing = std::make_shared<ClosingPress>();
  const PopulateOptions options{.askStates = false,
                                .chosen =
                                    [shared](const QAction* action) {
                                      const std::int32_t tag = action->property(kTagProperty).toInt();
                                      const bool checked = action->isChecked();
                                      if (shared->chosen) detail::Guarded([&] { shared->chosen(tag, checked); });
                                    },
                                .closing = closing};
  // The menu has no parent window: it lives until it closes, whatever becomes of the window that opened it.
  QMenu* menu = NewMenu({}, nullptr, options);
  Populate(menu, items, options);
  QObject::connect(menu, &QObject::destroyed, [shared] {
    if (shared->closed) detail::Guarded([&] { shared->closed(); });
  });
  // A choice that closes the menu arrives after it hides: the menu goes only once that has run.
  QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, closing] {
    QTimer::singleShot(0, [guard = QPointer<QMenu>(menu), closing] {
      delete guard.data();
      if (closing->button != Qt::NoButton) ReplayPress(std::exchange(*closing, {}));
    });
  });
  QPoint at(screen.X, screen.Y);
  if (upward) at.ry() -= menu->sizeHint().height();
  menu->popup(at);
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && current >= 0 && action->property(kTagProperty).toInt() == current) {
      menu->setActiveAction(action);
    }
  }
  return [guard = QPointer<QMenu>(menu)] {
    if (guard) guard->hide();
  };
}

void RepaintMenus() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!qobject_cast<QMenu*>(widget) && !qobject_cast<QMenuBar*>(widget)) continue;
    // A new look may measure entries differently: the menus lay themselves out again.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(widget, &change);
    if (auto* bar = qobject_cast<QMenuBar*>(widget); bar && bar->parentWidget()) {
      BarLayout::Place(bar, bar->parentWidget());
    }
    widget->update();
  }
}

namespace {
/// The widgets' application; none while only the drawing layer's own one runs.
QApplication* WidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

bool& AnimationOn() {
  static bool on = true;
  return on;
}
}  // namespace

void SetMenuAnimation(bool on) {
  AnimationOn() = on;
  if (!WidgetApplication()) return;
  // The toolkit animates nothing while its general effects are off.
  if (on) QApplication::setEffectEnabled(Qt::UI_General, true);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, on);
}

bool MenuAnimation() { return AnimationOn(); }

namespace {
bool& ThemesOn() {
  static bool on = true;
  return on;
}
}  // namespace

void SetVisualThemes(bool on) {
  ThemesOn() = on;
  if (!WidgetApplication()) return;
  // The classic look is the toolkit's plain one; the themed look its current desktop style.
  if (QStyle* style = QStyleFactory::create(on ? QStringLiteral("Fusion") : QStringLiteral("Windows"))) {
    QApplication::setStyle(style);
  }
  RepaintMenus();
}

bool VisualThemesActive() { return ThemesOn(); }

}  // namespace ventrolo::ui
