// Menu bars and popup menus on the toolkit's own menus. Every menu carries one proxy style: without a menu
// painter it draws as the desktop does; with one it hands each entry and background to the painter, drawn
// into an image of the item's size at the screen's pixel ratio and copied onto the menu.
#include "platform/ui/menus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>
#include <functional>
#include <map>

#include "graphics/qt_raster_image.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/help_key.h"
#include "platform/ui/paint.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

constexpr const char* kMenuBarName = "ventroloMenuBar";
constexpr int kPopupFrame = 2;

MenuPainter*& Painter() {
  static MenuPainter* painter = nullptr;
  return painter;
}

/// The entry behind each action of a menu shown now, without its sub-entries.
std::map<const QObject*, MenuEntry>& Entries() {
  static std::map<const QObject*, MenuEntry> entries;
  return entries;
}

void Remember(QAction* action, const MenuEntry& entry) {
  MenuEntry copy = entry;
  copy.items.clear();
  Entries()[action] = std::move(copy);
  QObject::connect(action, &QObject::destroyed, [action] { Entries().erase(action); });
}

const MenuEntry* EntryOf(const QAction* action) {
  const auto found = Entries().find(action);
  return found == Entries().end() ? nullptr : &found->second;
}

/// The action that a style option of a menu or bar stands for: by its place once laid out, else by its text.
const QAction* ActionOf(const QStyleOptionMenuItem& option, const QWidget* widget, bool by_place) {
  if (!widget) return nullptr;
  if (by_place) {
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) return menu->actionAt(option.rect.center());
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) return bar->actionAt(option.rect.center());
  }
  const bool separator = option.menuItemType == QStyleOptionMenuItem::Separator;
  for (const QAction* action : widget->actions()) {
    if (separator ? action->isSeparator() : (!action->isSeparator() && action->text() == option.text)) return action;
  }
  return nullptr;
}

/// Runs a drawing of the painter on an image of the rectangle and copies the image onto the menu.
void PaintThrough(QPainter* painter, const QRect& rect, const QWidget* widget,
                  const std::function<void(TDeviceContext&, const TRect&)>& draw) {
  if (rect.isEmpty()) return;
  const double ratio = widget ? widget->devicePixelRatioF() : 1.0;
  TRasterImage image(static_cast<int>(std::lround(rect.width() * ratio)),
                     static_cast<int>(std::lround(rect.height() * ratio)));
  {
    const std::unique_ptr<TDeviceContext> dc = CreateScaledContext(image, ratio);
    draw(*dc, {0, 0, rect.width(), rect.height()});
  }
  QImage pixels = image.Impl().image;
  pixels.setDevicePixelRatio(ratio);
  painter->drawImage(rect.topLeft(), pixels);
}

class LookStyle : public QProxyStyle {
 public:
  static LookStyle& Get() {
    static LookStyle* style = new LookStyle;
    return *style;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    MenuPainter* look = Painter();
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (look && item && (element == CE_MenuItem || element == CE_MenuBarItem)) {
      if (const MenuEntry* entry = EntryOf(ActionOf(*item, widget, true))) {
        const bool on_bar = element == CE_MenuBarItem;
        const std::uint32_t state = StateOf(*entry, *option, on_bar);
        PaintThrough(painter, option->rect, widget,
                     [&](TDeviceContext& dc, const TRect& rect) { look->DrawItem(*entry, on_bar, state, dc, rect); });
        return;
      }
    }
    if (look && element == CE_MenuBarEmptyArea) {
      PaintThrough(painter, option->rect, widget,
                   [&](TDeviceContext& dc, const TRect& rect) { look->DrawBarBackground(dc, rect); });
      return;
    }
    if (look && element == CE_MenuEmptyArea) return;
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    MenuPainter* look = Painter();
    if (look && element == PE_PanelMenu) {
      PaintThrough(painter, option->rect, widget,
                   [&](TDeviceContext& dc, const TRect& rect) { look->DrawPopupBackground(dc, rect); });
      return;
    }
    if (look && (element == PE_FrameMenu || element == PE_PanelMenuBar)) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    MenuPainter* look = Painter();
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (look && item && (type == CT_MenuItem || type == CT_MenuBarItem)) {
      if (const MenuEntry* entry = EntryOf(ActionOf(*item, widget, false))) {
        const TPoint measured = look->MeasureItem(*entry, type == CT_MenuBarItem);
        return {measured.X, measured.Y};
      }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (Painter()) {
      switch (metric) {
        case PM_MenuPanelWidth:
          return kPopupFrame;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuDesktopFrameWidth:
          return 0;
        default:
          break;
      }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  static std::uint32_t StateOf(const MenuEntry& entry, const QStyleOption& option, bool on_bar) {
    std::uint32_t state = 0;
    const bool selected = (option.state & State_Selected) != 0;
    if (on_bar) {
      // A bar entry is hot under the pointer or the keyboard and selected while its menu is open.
      if (selected && (option.state & State_Sunken))
        state |= kMenuStateSelected;
      else if (selected)
        state |= kMenuStateHotLight;
    } else if (selected) {
      state |= kMenuStateSelected;
    }
    if (!entry.enabled || !(option.state & State_Enabled)) state |= kMenuStateGrayed;
    if (entry.checked) state |= kMenuStateChecked;
    if (entry.isDefault) state |= kMenuStateDefault;
    return state;
  }
};

void SendCommand(WindowHandle window, std::uint16_t command) {
  if (!IsWindow(window) || command == 0) return;
  detail::Guarded([&] { DeliverEvent(window, TCommandEvent{command, CommandSource::Menu}); });
}

void Populate(QWidget* menu, const std::vector<MenuEntry>& entries, WindowHandle window);

QAction* MakeAction(QWidget* parent, const MenuEntry& entry, WindowHandle window) {
  if (entry.IsSeparator()) {
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    return separator;
  }
  const QString text = detail::FromCodePage(entry.caption);
  if (entry.popup || !entry.items.empty()) {
    auto* sub = new QMenu(text, parent);
    sub->setStyle(&LookStyle::Get());
    detail::WatchMenuHelpKey(sub, window);
    Populate(sub, entry.items, window);
    QAction* action = sub->menuAction();
    action->setEnabled(entry.enabled);
    const std::string caption = entry.caption;
    QObject::connect(action, &QAction::hovered, action, [window, caption] {
      detail::Guarded([&] { DeliverEvent(window, TMenuHoverEvent{.command = 0, .submenu = caption}); });
    });
    return action;
  }
  auto* action = new QAction(text, parent);
  action->setEnabled(entry.enabled);
  action->setCheckable(entry.checked);
  action->setChecked(entry.checked);
  const std::uint16_t command = entry.command;
  QObject::connect(action, &QAction::triggered, action, [window, command] { SendCommand(window, command); });
  QObject::connect(action, &QAction::hovered, action, [window, command] {
    detail::Guarded([&] { DeliverEvent(window, TMenuHoverEvent{.command = command}); });
  });
  return action;
}

void Populate(QWidget* menu, const std::vector<MenuEntry>& entries, WindowHandle window) {
  for (const MenuEntry& entry : entries) {
    QAction* action = MakeAction(menu, entry, window);
    Remember(action, entry);
    menu->addAction(action);
  }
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

void SetMenuPainter(MenuPainter* painter) {
  Painter() = painter;
  RepaintMenus();
}

MenuPainter* CurrentMenuPainter() { return Painter(); }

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
    bar->setStyle(&LookStyle::Get());
    widget->installEventFilter(new BarLayout(bar));
  }
  bar->clear();
  Populate(bar, bar_entries, window);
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
  QMenu menu(detail::WidgetOf(window));
  menu.setStyle(&LookStyle::Get());
  detail::WatchMenuHelpKey(&menu, window);
  Populate(&menu, items, window);
  const QAction* chosen = menu.exec(QPoint(screen.X, screen.Y));
  const MenuEntry* entry = EntryOf(chosen);
  return entry && !entry->IsSeparator() ? entry->command : 0;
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
