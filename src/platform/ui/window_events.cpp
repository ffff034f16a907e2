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
void WindowEvents::MoveEvent(const TMoveEvent&) {}
bool WindowEvents::ScrollEvent(const TScrollEvent&) { return false; }
void WindowEvents::FocusEvent(const TFocusEvent&) {}
void WindowEvents::EnableEvent(const TEnableEvent&) {}
void WindowEvents::ShowEvent(const TShowEvent&) {}
void WindowEvents::TextEvent(const TTextEvent&) {}
void WindowEvents::MenuHover(const TMenuHoverEvent&) {}
void WindowEvents::HelpKeyEvent(const THelpKeyEvent&) {}
bool WindowEvents::ControlNotify(const TControlNotice&) { return false; }
bool WindowEvents::CommandEvent(const TCommandEvent&) { return false; }
DialogCodes WindowEvents::WantedKeys(DialogCodes byKind) { return byKind; }
void WindowEvents::CaptureLost() {}
bool WindowEvents::CloseRequest() { return false; }
void WindowEvents::DestroyEvent() {}
void WindowEvents::LookChanged() {}

namespace detail {

namespace {

/// Runs the handler on the live receiver of the window inside one dispatch; `fallback` when there is none.
template <typename Result, typename Handler>
Result WithReceiver(WindowHandle window, Result fallback, Handler handler) {
  const RecordPtr record = WindowTable::Get().Find(window);
  if (!record || record->destroyed || !record->events) return fallback;
  const RecordDispatch dispatch(*record);
  return handler(*record->events);
}

/// Hands an event that wants no answer to the receiver's handler.
template <typename Event>
void HandOver(WindowHandle window, const Event& event, void (WindowEvents::*handler)(const Event&)) {
  WithReceiver(window, 0, [&](WindowEvents& target) {
    (target.*handler)(event);
    return 0;
  });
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
  return WithReceiver(window, false, [&](WindowEvents& target) { return target.KeyEvent(event); });
}

void PaintInvalidArea(WindowHandle window) {
  const RecordPtr record = WindowTable::Get().Find(window);
  if (!record || record->destroyed) return;
  if (!record->events) {
    FillInvalidBackground(*record);
    return;
  }
  WithReceiver(window, 0, [&](WindowEvents& target) {
    if (!target.EraseBackground()) FillInvalidBackground(*record);
    const QRect bounds = record->invalid.boundingRect();
    target.PaintEvent({RectOfSize(bounds.x(), bounds.y(), bounds.width(), bounds.height())});
    return 0;
  });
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
  return detail::WithReceiver(window, false, [&](WindowEvents& target) { return target.PointerEvent(event); });
}

bool DeliverEvent(WindowHandle window, const TWheelEvent& event) {
  return detail::WithReceiver(window, false, [&](WindowEvents& target) { return target.WheelEvent(event); });
}

bool DeliverEvent(WindowHandle window, const TKeyEvent& event) {
  return detail::FilterKey(window, event) || detail::DeliverKeyToWindow(window, event);
}

bool DeliverEvent(WindowHandle window, const TCharEvent& event) {
  if (WinControl* control = detail::WindowedControlOf(window); control && PreviewDialogChar(*control, event)) {
    return true;
  }
  return detail::WithReceiver(window, false, [&](WindowEvents& target) { return target.CharEvent(event); });
}

void DeliverEvent(WindowHandle window, const TSizeEvent& event) {
  detail::HandOver(window, event, &WindowEvents::SizeEvent);
}

void DeliverEvent(WindowHandle window, const TMoveEvent& event) {
  detail::HandOver(window, event, &WindowEvents::MoveEvent);
}

bool DeliverEvent(WindowHandle window, const TScrollEvent& event) {
  return detail::WithReceiver(window, false, [&](WindowEvents& target) { return target.ScrollEvent(event); });
}

void DeliverEvent(WindowHandle window, const TFocusEvent& event) {
  detail::HandOver(window, event, &WindowEvents::FocusEvent);
}

void DeliverEvent(WindowHandle window, const TEnableEvent& event) {
  detail::HandOver(window, event, &WindowEvents::EnableEvent);
}

void DeliverEvent(WindowHandle window, const TShowEvent& event) {
  detail::HandOver(window, event, &WindowEvents::ShowEvent);
}

void DeliverEvent(WindowHandle window, const TTextEvent& event) {
  detail::HandOver(window, event, &WindowEvents::TextEvent);
}

void DeliverEvent(WindowHandle window, const THelpKeyEvent& event) {
  detail::HandOver(window, event, &WindowEvents::HelpKeyEvent);
}

void DeliverEvent(WindowHandle window, const TMenuHoverEvent& event) {
  detail::HandOver(window, event, &WindowEvents::MenuHover);
}

bool DeliverEvent(WindowHandle window, const TControlNotice& notice) {
  return detail::WithReceiver(window, false, [&](WindowEvents& target) { return target.ControlNotify(notice); });
}

bool DeliverEvent(WindowHandle window, const TCommandEvent& event) {
  if (event.id == 0) return false;
  return detail::WithReceiver(window, false, [&](WindowEvents& target) { return target.CommandEvent(event); });
}

void DeliverMenuCommand(WindowHandle window, std::uint16_t command) {
  if (command == 0) return;
  detail::Guarded([&] {
    detail::WithReceiver(window, false, [&](WindowEvents& target) {
      return target.CommandEvent(TCommandEvent{command, CommandSource::Menu});
    });
  });
}

bool PostCommand(WindowHandle window, TCommandEvent event) {
  return PostCall(window, [window, event] { DeliverEvent(window, event); });
}

void RequestClose(WindowHandle window) {
  const bool taken = detail::WithReceiver(window, false, [](WindowEvents& target) { return target.CloseRequest(); });
  if (!taken) DestroyWindow(window);
}

bool PostClose(WindowHandle window) {
  return PostCall(window, [window] { RequestClose(window); });
}

void DeliverLookChanged(WindowHandle window) {
  detail::WithReceiver(window, 0, [](WindowEvents& target) {
    target.LookChanged();
    return 0;
  });
}

void DeliverCaptureLost(WindowHandle window) {
  detail::WithReceiver(window, 0, [&](WindowEvents& target) {
    target.CaptureLost();
    return 0;
  });
}

}  // namespace ventrolo::ui
