// The table of windows, deferred calls, and the attributes that every kind of window has.
#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/dispatch_guard.h"
#include "platform/ui/help_key.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace detail {
namespace {

void DestroyTree(const RecordPtr& record);

}  // namespace

WindowTable& WindowTable::Get() {
  static WindowTable table;
  return table;
}

RecordPtr WindowTable::Find(WindowHandle window) const {
  const auto found = records_.find(window);
  return found == records_.end() ? nullptr : found->second;
}

RecordPtr WindowTable::FindWidget(const QObject* widget) const {
  const auto found = byWidget_.find(widget);
  return found == byWidget_.end() ? nullptr : Find(found->second);
}

RecordPtr WindowTable::Add(WindowKind kind) {
  auto record = std::make_shared<WindowRecord>();
  record->handle = WindowHandle(next_++);
  record->kind = kind;
  records_[record->handle] = record;
  order_.push_back(record->handle);
  return record;
}

void WindowTable::Bind(const RecordPtr& record, QWidget* widget) {
  record->widget = widget;
  byWidget_[widget] = record->handle;
}

void WindowTable::Remove(WindowHandle window) {
  const auto record = Find(window);
  if (!record) return;
  for (auto it = byWidget_.begin(); it != byWidget_.end();) {
    it = it->second == window ? byWidget_.erase(it) : std::next(it);
  }
  records_.erase(window);
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
}

QWidget* WidgetOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record ? record->widget.data() : nullptr;
}

InputCounters& Counters() {
  static InputCounters counters;
  return counters;
}

namespace {

void DestroyTree(const RecordPtr& record) {
  if (record->destroyed) return;
  record->destroyed = true;
  auto& table = WindowTable::Get();
  std::vector<WindowHandle> dependants;
  for (const WindowHandle other : table.Order()) {
    const auto candidate = table.Find(other);
    if (candidate && (candidate->parent == record->handle || candidate->owner == record->handle)) {
      dependants.push_back(other);
    }
  }
  for (const WindowHandle dependant : dependants) {
    if (const auto child = table.Find(dependant)) DestroyTree(child);
  }
  if (WindowEvents* events = record->events) {
    const RecordDispatch dispatch(*record);
    events->DestroyEvent();
  }
  if (CaptureWindow() == record->handle) ReleaseCapture();
  if (QWidget* widget = record->widget.data()) {
    widget->hide();
    ScheduleDelete(widget);
  }
  record->control = nullptr;
  record->events = nullptr;
  table.Remove(record->handle);
}

}  // namespace
}  // namespace detail

using detail::RecordPtr;
using detail::WindowTable;

namespace {
// The offscreen platform of the tests neither stacks windows nor grabs the pointer, and says so on
// every call.
bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

void RaiseAndActivate(QWidget* window) {
  if (!Offscreen()) window->raise();
  window->activateWindow();
}
}  // namespace

WindowHandle CreateWindow(const WindowSpec& spec) {
  if (!QApplication::instance()) return {};
  const auto parent = WindowTable::Get().Find(spec.parent);
  if (spec.parent && !parent) return {};
  const RecordPtr record = WindowTable::Get().Add(spec.kind);
  record->frame = spec.frame;
  record->options = spec.options;
  record->controlId = spec.controlId;
  (spec.frame.IsChild() ? record->parent : record->owner) = spec.parent;
  detail::MakeWidget(record, spec);
  if (spec.frame.Has(FrameOption::Visible)) ShowWindow(record->handle, {.activate = false});
  return record->handle;
}

void DestroyWindow(WindowHandle window) {
  if (const auto record = WindowTable::Get().Find(window)) detail::DestroyTree(record);
}

bool IsWindow(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record && !record->destroyed;
}

WindowKind KindOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record ? record->kind : WindowKind::Window;
}

QWidget* WindowWidget(WindowHandle window) { return detail::WidgetOf(window); }

bool PostCall(WindowHandle window, std::function<void()> call) {
  QWidget* widget = IsWindow(window) ? detail::WidgetOf(window) : nullptr;
  if (!call || !widget) return false;
  // The widget is the call's context: a widget deleted in the meantime takes the call with it.
  QMetaObject::invokeMethod(
      widget,
      [window, call = std::move(call)] {
        detail::Guarded([&] {
          if (IsWindow(window)) call();
        });
      },
      Qt::QueuedConnection);
  return true;
}

Control* ControlOfWindow(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record && !record->destroyed ? record->control : nullptr;
}

void SetControlOfWindow(WindowHandle window, Control* control) {
  if (const auto record = WindowTable::Get().Find(window)) record->control = control;
}

WindowHandle ParentOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record ? record->parent : WindowHandle();
}

WindowHandle OwnerOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record ? record->owner : WindowHandle();
}

void SetParentWindow(WindowHandle window, WindowHandle parent) {
  const auto record = WindowTable::Get().Find(window);
  if (!record || record->parent == parent || parent == window) return;
  QWidget* widget = record->widget.data();
  QWidget* parentWidget = detail::WidgetOf(parent);
  if (!widget || (parent && !parentWidget)) return;
  const bool visible = widget->isVisible() || record->frame.Has(FrameOption::Visible);
  record->parent = parent;
  if (parent) {
    record->owner = {};
    widget->setParent(parentWidget, Qt::Widget);
  } else {
    widget->setParent(detail::WidgetOf(record->owner), Qt::Window);
  }
  detail::ApplyFrameToWidget(*record);
  widget->setVisible(visible);
}

std::vector<WindowHandle> ChildWindows(WindowHandle window) {
  std::vector<WindowHandle> children;
  auto& table = WindowTable::Get();
  QWidget* parentWidget = detail::WidgetOf(window);
  if (!parentWidget) return children;
  // The widget's own child order is the stacking order, bottom first.
  for (QObject* object : parentWidget->children()) {
    const auto record = table.FindWidget(object);
    if (record && !record->destroyed && record->parent == window) children.push_back(record->handle);
  }
  return children;
}

std::vector<WindowHandle> TopLevelWindows() {
  std::vector<WindowHandle> result;
  auto& table = WindowTable::Get();
  for (const WindowHandle window : table.Order()) {
    const auto record = table.Find(window);
    if (record && !record->destroyed && !record->parent) result.push_back(window);
  }
  return result;
}

WindowHandle DialogItem(WindowHandle parent, int controlId) {
  for (const WindowHandle child : ChildWindows(parent)) {
    if (ControlIdOf(child) == controlId) return child;
  }
  return {};
}

int ControlIdOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record ? record->controlId : 0;
}

void SetControlId(WindowHandle window, int controlId) {
  if (const auto record = WindowTable::Get().Find(window)) record->controlId = controlId;
}

WindowFrame FrameOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  if (!record) return {};
  const QWidget* widget = record->widget.data();
  WindowFrame frame = record->frame;
  frame.Set(FrameOption::Visible, widget && !widget->isHidden());
  frame.Set(FrameOption::Disabled, widget && !widget->isEnabled());
  return frame;
}

void SetFrame(WindowHandle window, const WindowFrame& frame) {
  const auto record = WindowTable::Get().Find(window);
  if (!record) return;
  record->frame = frame;
  detail::ApplyFrameToWidget(*record);
}

ControlOptions ControlOptionsOf(WindowHandle window) {
  const RecordPtr record = WindowTable::Get().Find(window);
  return record ? record->options : ControlOptions{};
}

void SetControlOptions(WindowHandle window, const ControlOptions& options) {
  const RecordPtr record = WindowTable::Get().Find(window);
  if (!record || record->options == options) return;
  record->options = options;
  detail::ApplyFrameToWidget(*record);
}

std::string TextOf(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  return record && !record->destroyed ? detail::WidgetText(*record) : std::string();
}

void SetText(WindowHandle window, std::string_view text) {
  DeliverEvent(window, TTextEvent{text});
  const auto record = WindowTable::Get().Find(window);
  if (record && !record->destroyed) detail::SetWidgetText(*record, text);
}

bool HideWindow(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  QWidget* widget = record ? record->widget.data() : nullptr;
  if (!widget) return false;
  const bool wasVisible = !widget->isHidden();
  if (wasVisible) DeliverEvent(window, TShowEvent{.shown = false});
  widget->hide();
  record->frame.Set(FrameOption::Visible, false);
  return wasVisible;
}

bool ShowWindow(WindowHandle window, Showing showing) {
  const auto record = WindowTable::Get().Find(window);
  QWidget* widget = record ? record->widget.data() : nullptr;
  if (!widget) return false;
  const bool wasVisible = !widget->isHidden();
  if (!wasVisible) DeliverEvent(window, TShowEvent{.shown = true});
  record->frame.Set(FrameOption::Visible);
  if (!widget->isWindow()) {
    widget->show();
    return wasVisible;
  }
  const Qt::WindowStates state = widget->windowState();
  switch (showing.state) {
    case ShowState::Minimized:
      widget->setWindowState((state & ~Qt::WindowMaximized) | Qt::WindowMinimized);
      break;
    case ShowState::Maximized:
      widget->setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowMaximized);
      break;
    case ShowState::Normal:
      widget->setWindowState(state & ~(Qt::WindowMinimized | Qt::WindowMaximized));
      break;
    case ShowState::Unchanged:
      break;
  }
  widget->setAttribute(Qt::WA_ShowWithoutActivating, !showing.activate);
  widget->show();
  if (showing.activate) RaiseAndActivate(widget);
  return wasVisible;
}

bool IsWindowVisible(WindowHandle window) {
  const QWidget* widget = detail::WidgetOf(window);
  return widget && widget->isVisible();
}

bool IsIconic(WindowHandle window) {
  const QWidget* widget = detail::WidgetOf(window);
  return widget && widget->isWindow() && (widget->windowState() & Qt::WindowMinimized);
}

bool IsZoomed(WindowHandle window) {
  const QWidget* widget = detail::WidgetOf(window);
  return widget && widget->isWindow() && (widget->windowState() & Qt::WindowMaximized);
}

bool EnableWindow(WindowHandle window, bool enable) {
  const auto record = WindowTable::Get().Find(window);
  QWidget* widget = record ? record->widget.data() : nullptr;
  if (!widget) return false;
  const bool wasDisabled = !widget->isEnabled();
  if (wasDisabled == !enable) return wasDisabled;
  widget->setEnabled(enable);
  record->frame.Set(FrameOption::Disabled, !enable);
  DeliverEvent(window, TEnableEvent{enable});
  return wasDisabled;
}

bool IsWindowEnabled(WindowHandle window) {
  const QWidget* widget = detail::WidgetOf(window);
  return widget && widget->isEnabled();
}

TRect WindowRect(WindowHandle window) {
  const QWidget* widget = detail::WidgetOf(window);
  if (!widget) return {};
  const QRect frame = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
  return RectOfSize(frame.x(), frame.y(), frame.width(), frame.height());
}

TRect ClientRect(WindowHandle window) {
  const auto record = WindowTable::Get().Find(window);
  if (!record || !record->widget) return {};
  if (record->kind == WindowKind::Window) {
    const QSize client = detail::LayoutScrollBars(*record);
    return {0, 0, client.width(), client.height()};
  }
  return {0, 0, record->widget->width(), record->widget->height()};
}

void MoveWindow(WindowHandle window, const TRect& bounds) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return;
  const int width = std::max(bounds.Width(), 0);
  const int height = std::max(bounds.Height(), 0);
  if (!widget->isWindow()) {
    widget->setGeometry(bounds.Left, bounds.Top, width, height);
    return;
  }
  // A top-level window's rectangle includes its frame, as WindowRect reports it.
  const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
  widget->move(bounds.Left, bounds.Top);
  widget->resize(std::max(width - frame.width(), 0), std::max(height - frame.height(), 0));
}

void SetMinimumWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return;
  const QSize frame = widget->isWindow() ? widget->frameGeometry().size() - widget->geometry().size() : QSize();
  widget->setMinimumSize(std::max(width - frame.width(), 0), std::max(height - frame.height(), 0));
}

void SetZOrder(WindowHandle window, ZOrder order) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return;
  if (order == ZOrder::Top) {
    widget->raise();
  } else {
    widget->lower();
  }
}

void PlaceBehind(WindowHandle window, WindowHandle sibling) {
  QWidget* widget = detail::WidgetOf(window);
  QWidget* above = detail::WidgetOf(sibling);
  if (!widget || !above || widget == above || widget->parentWidget() != above->parentWidget()) return;
  widget->stackUnder(above);
}

void SetTabOrder(WindowHandle first, WindowHandle second) {
  QWidget* from = detail::WidgetOf(first);
  QWidget* to = detail::WidgetOf(second);
  if (from && to && from != to && from->window() == to->window()) QWidget::setTabOrder(from, to);
}

TPoint ScreenToClient(WindowHandle window, TPoint point) {
  const QWidget* widget = detail::WidgetOf(window);
  if (!widget) return point;
  const QPoint local = widget->mapFromGlobal(QPoint(point.X, point.Y));
  return {local.x(), local.y()};
}

TPoint ClientToScreen(WindowHandle window, TPoint point) {
  const QWidget* widget = detail::WidgetOf(window);
  if (!widget) return point;
  const QPoint global = widget->mapToGlobal(QPoint(point.X, point.Y));
  return {global.x(), global.y()};
}

TPoint CursorPosition() {
  const QPoint position = QCursor::pos();
  return {position.x(), position.y()};
}

void SetCursorPosition(TPoint screen) { QCursor::setPos(screen.X, screen.Y); }

WindowHandle SetFocus(WindowHandle window) {
  const WindowHandle previous = FocusWindow();
  if (QWidget* widget = detail::WidgetOf(window)) {
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    if (target->window() && !target->window()->isActiveWindow() && target->window()->isVisible()) {
      target->window()->activateWindow();
    }
    target->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

namespace {
WindowHandle WindowOfWidget(const QWidget* widget) {
  for (const QWidget* current = widget; current; current = current->parentWidget()) {
    if (const auto record = WindowTable::Get().FindWidget(current)) return record->handle;
  }
  return {};
}
}  // namespace

WindowHandle FocusWindow() { return WindowOfWidget(QApplication::focusWidget()); }

WindowHandle ActiveWindow() { return WindowOfWidget(QApplication::activeWindow()); }

void SetActiveWindow(WindowHandle window) {
  if (QWidget* widget = detail::WidgetOf(window)) RaiseAndActivate(widget->window());
}

namespace {
WindowHandle& CaptureHolder() {
  static WindowHandle capture;
  return capture;
}
}  // namespace

void SetCapture(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget || CaptureHolder() == window) return;
  const WindowHandle previous = CaptureHolder();
  if (QWidget* old = detail::WidgetOf(previous); old && !Offscreen()) old->releaseMouse();
  CaptureHolder() = window;
  if (widget->isVisible() && !Offscreen()) widget->grabMouse();
  if (previous) DeliverCaptureLost(previous);
}

void ReleaseCapture() {
  const WindowHandle previous = CaptureHolder();
  if (!previous) return;
  CaptureHolder() = {};
  if (QWidget* widget = detail::WidgetOf(previous); widget && !Offscreen()) widget->releaseMouse();
  DeliverCaptureLost(previous);
}

WindowHandle CaptureWindow() { return CaptureHolder(); }

bool IsKeyDown(int virtualKey) {
  switch (virtualKey) {
    case key::kLButton:
      return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    case key::kRButton:
      return (QGuiApplication::mouseButtons() & Qt::RightButton) != 0;
    case key::kMButton:
      return (QGuiApplication::mouseButtons() & Qt::MiddleButton) != 0;
    // As of the input being handled, like the buttons.
    case key::kShift:
      return (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    case key::kControl:
      return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    case key::kMenu:
      return (QGuiApplication::keyboardModifiers() & Qt::AltModifier) != 0;
    case key::kF1:
      return detail::HelpKeyDown();
    default:
      return false;
  }
}

std::uint64_t LeftButtonUpCount() { return detail::Counters().leftButtonUps; }

}  // namespace ventrolo::ui
