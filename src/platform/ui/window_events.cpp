// Delivery of the typed events to the object behind a window.
#include "platform/ui/window_events.h"

#include "platform/ui/control.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

bool WindowEvents::PointerEvent(const TPointerEvent&) { return false; }
bool WindowEvents::WheelEvent(const TWheelEvent&) { return false; }
bool WindowEvents::KeyEvent(const TKeyEvent&) { return false; }
bool WindowEvents::CharEvent(const TCharEvent&) { return false; }
bool WindowEvents::EraseBackground() { return false; }
void WindowEvents::PaintEvent(const TPaintEvent&) {}
void WindowEvents::SizeEvent(const TSizeEvent&) {}
void WindowEvents::FocusEvent(const TFocusEvent&) {}
void WindowEvents::TimerEvent(const TTimerEvent&) {}
void WindowEvents::CaptureLost() {}

namespace detail {

namespace {
WParam LegacyPointerFlags(PointerButtons buttons, Modifiers modifiers) {
  WParam flags = 0;
  if (buttons & kLeftButton) flags |= kMouseLeftButton;
  if (buttons & kRightButton) flags |= kMouseRightButton;
  if (buttons & kMiddleButton) flags |= kMouseMiddleButton;
  if (modifiers & kShiftModifier) flags |= kMouseShift;
  if (modifiers & kControlModifier) flags |= kMouseControl;
  return flags;
}
}  // namespace

Message LegacyMessageOf(const TPointerEvent& event) {
  MessageId msg = kWmMouseMove;
  if (event.action != PointerAction::Move) {
    constexpr MessageId kStep = kWmRButtonDown - kWmLButtonDown;
    MessageId base = kWmLButtonDown;
    if (event.button == kRightButton) base += kStep;
    if (event.button == kMiddleButton) base += 2 * kStep;
    msg = event.action == PointerAction::Release ? base + 1 : event.clicks >= 2 ? base + 2 : base;
  }
  return {msg, LegacyPointerFlags(event.buttons, event.modifiers), MakeLParam(event.point.X, event.point.Y), 0};
}

Message LegacyMessageOf(const TWheelEvent& event) {
  const auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(event.delta));
  return {kWmMouseWheel,
          MakeWParam(static_cast<std::uint16_t>(LegacyPointerFlags(event.buttons, event.modifiers)), delta),
          MakeLParam(event.screenPoint.X, event.screenPoint.Y), 0};
}

Message LegacyMessageOf(const TKeyEvent& event) {
  LParam flags = 1;
  if (event.autoRepeat) flags |= LParam{1} << 30;
  if (event.action == KeyAction::Release) flags |= LParam{3} << 30;
  return {event.action == KeyAction::Press ? kWmKeyDown : kWmKeyUp, static_cast<WParam>(event.key), flags, 0};
}

Message LegacyMessageOf(const TCharEvent& event) {
  LParam flags = 1;
  if (event.autoRepeat) flags |= LParam{1} << 30;
  return {kWmChar, event.Code(), flags, 0};
}

Message LegacyMessageOf(const TSizeEvent& event) {
  const WParam type = event.state == SizeState::Minimized   ? kSizeMinimized
                      : event.state == SizeState::Maximized ? kSizeMaximized
                                                            : kSizeRestored;
  return {kWmSize, type, MakeLParam(event.size.X, event.size.Y), 0};
}

Message LegacyMessageOf(const TFocusEvent& event) { return {event.gained ? kWmSetFocus : kWmKillFocus, 0, 0, 0}; }

Message LegacyMessageOf(const TTimerEvent& event) { return {kWmTimer, event.id, 0, 0}; }

bool SendLegacy(WindowHandle window, Message message) { return !SendExpectingNative(window, message); }

namespace {

/// Runs the handler on the live receiver of the window inside one dispatch; a window without one gets the
/// event as the message of its procedure.
template <typename Result, typename Handler>
Result WithReceiver(WindowHandle window, Result fallback, Handler handler, Message legacy) {
  const RecordPtr record = WindowTable::Get().Find(window);
  if (!record || record->destroyed) return fallback;
  if (!record->events) return static_cast<Result>(SendLegacy(window, legacy));
  const DispatchGuard guard;
  ++record->dispatchDepth;
  struct Unwind {
    WindowRecord& record;
    ~Unwind() { --record.dispatchDepth; }
  } unwind{*record};
  return handler(*record->events);
}

WinControl* WindowedControlOf(WindowHandle window) { return dynamic_cast<WinControl*>(ControlOfWindow(window)); }

}  // namespace

KeyFilter& TheKeyFilter() {
  static KeyFilter filter;
  return filter;
}

bool FilterKey(WindowHandle window, const TKeyEvent& event) {
  if (!IsWindow(window)) return true;
  const KeyFilter filter = TheKeyFilter();
  if (!filter) return false;
  const DispatchGuard guard;
  return filter(window, event) || !IsWindow(window);
}

bool DeliverKeyToWindow(WindowHandle window, const TKeyEvent& event) {
  if (WinControl* control = WindowedControlOf(window); control && PreviewDialogKey(*control, event)) return true;
  return WithReceiver(
      window, false, [&](WindowEvents& target) { return target.KeyEvent(event); }, detail::LegacyMessageOf(event));
}

void PaintInvalidArea(WindowHandle window) {
  const RecordPtr record = WindowTable::Get().Find(window);
  if (!record || record->destroyed) return;
  if (!record->events) {
    SendMessage(window, kWmEraseBackground, 0, 0);
    SendMessage(window, kWmPaint, 0, 0);
    return;
  }
  WithReceiver(
      window, 0,
      [&](WindowEvents& target) {
        if (!target.EraseBackground()) FillInvalidBackground(*record);
        const QRect bounds = record->invalid.boundingRect();
        target.PaintEvent({RectOfSize(bounds.x(), bounds.y(), bounds.width(), bounds.height())});
        return 0;
      },
      Message{});
}

}  // namespace detail

void SetWindowEvents(WindowHandle window, WindowEvents* events) {
  if (const auto record = detail::WindowTable::Get().Find(window)) record->events = events;
}

WindowEvents* EventsOfWindow(WindowHandle window) {
  const auto record = detail::WindowTable::Get().Find(window);
  return record && !record->destroyed ? record->events : nullptr;
}

bool DeliverEvent(WindowHandle window, const TPointerEvent& event) {
  if (event.IsRelease(kLeftButton)) ++detail::Counters().leftButtonUps;
  return detail::WithReceiver(
      window, false, [&](WindowEvents& target) { return target.PointerEvent(event); }, detail::LegacyMessageOf(event));
}

bool DeliverEvent(WindowHandle window, const TWheelEvent& event) {
  return detail::WithReceiver(
      window, false, [&](WindowEvents& target) { return target.WheelEvent(event); }, detail::LegacyMessageOf(event));
}

bool DeliverEvent(WindowHandle window, const TKeyEvent& event) {
  return detail::FilterKey(window, event) || detail::DeliverKeyToWindow(window, event);
}

bool DeliverEvent(WindowHandle window, const TCharEvent& event) {
  if (WinControl* control = detail::WindowedControlOf(window); control && PreviewDialogChar(*control, event)) {
    return true;
  }
  return detail::WithReceiver(
      window, false, [&](WindowEvents& target) { return target.CharEvent(event); }, detail::LegacyMessageOf(event));
}

void DeliverEvent(WindowHandle window, const TSizeEvent& event) {
  detail::WithReceiver(
      window, 0,
      [&](WindowEvents& target) {
        target.SizeEvent(event);
        return 0;
      },
      detail::LegacyMessageOf(event));
}

void DeliverEvent(WindowHandle window, const TFocusEvent& event) {
  detail::WithReceiver(
      window, 0,
      [&](WindowEvents& target) {
        target.FocusEvent(event);
        return 0;
      },
      detail::LegacyMessageOf(event));
}

void DeliverEvent(WindowHandle window, const TTimerEvent& event) {
  detail::WithReceiver(
      window, 0,
      [&](WindowEvents& target) {
        target.TimerEvent(event);
        return 0;
      },
      detail::LegacyMessageOf(event));
}

void DeliverCaptureLost(WindowHandle window) {
  detail::WithReceiver(
      window, 0,
      [&](WindowEvents& target) {
        target.CaptureLost();
        return 0;
      },
      Message{kWmCaptureChanged, 0, 0, 0});
}

}  // namespace ventrolo::ui
