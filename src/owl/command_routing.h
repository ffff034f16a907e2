// The routing of commands and of the notifications of controls in a window object that holds controls. A command
// is run by the command table of the window object that holds the focus (or the nearest one above
// it that knows the command); a control's notification goes first to the control's own handler for the code, then to
// the holder's handler for the control's ID, and otherwise to DefChildProc. Window objects and the containers among the
// control wrappers share it.
#pragma once

#include <cstdint>

#include "owl/owl_dispatch.h"
#include "owl/owl_messages.h"
#include "owl/window_handles.h"
#include "owl/windows_object.h"
#include "platform/ui/button.h"

namespace ventrolo {

/// The dialog codes of push buttons, which a keyboard command of their ID stands for.
inline constexpr ui::LResult kPushButtonCodes = ui::kDialogCodeDefaultPushButton | ui::kDialogCodeUndefaultPushButton;

/// The control's own answer to the code, then the holder's handler for the ID, else the holder's DefChildProc.
template <typename Holder>
void DispatchNotification(Holder& holder, ui::Control* control, std::uint32_t code, Message& message,
                          std::uint32_t id) {
  bool passOn = true;
  bool controlHandled = false;
  if (IWindowObject* object = code < kNumberedLimit ? WindowObjectOf(control) : nullptr) {
    std::uint8_t flag = 0;
    controlHandled = RunTracked(message, flag, [object, code](Message& copy) { return object->Notified(code, copy); });
    if (controlHandled) passOn = flag != 0;
  }
  if (id < kNumberedLimit && passOn) {
    if (const auto* handler = holder.ChildHandlers().Find(static_cast<std::int32_t>(id))) {
      std::uint8_t flag = 0;
      if (!controlHandled) {
        holder.DefWndProc(message);
        flag = kTrackedDefaultDone;
      }
      const auto run = *handler;
      RunTracked(message, flag, [&run, code](Message&) { run(static_cast<std::uint16_t>(code)); });
      return;
    }
  }
  if (!controlHandled) holder.DefChildProc(message);
}

/// Routes a control's notification that reached the holder; `platformClass` handles the clicks of buttons
/// that suppress them.
template <typename Holder>
void RouteCommand(Holder& holder, Message& message, const ui::MessageClass& platformClass) {
  if (!CommandControl(message)) {
    holder.DefWndProc(message);
    return;
  }
  const std::uint16_t id = CommandItemId(message);
  ui::Control* control = ui::ControlOfWindow(ui::DialogItem(holder.HandleIfAllocated(), id));
  if (auto* button = dynamic_cast<ui::Button*>(control); button && button->ClicksSuppressed()) {
    holder.DispatchFrom(platformClass, message, ui::kWmCommand);
    return;
  }
  if (control && !IsFormObject(control)) control = nullptr;
  DispatchNotification(holder, control, CommandNotifyCode(message), message, id);
}

/// Runs a command that reached the holder. In a holder that handles the dialog keys, a command that is not a key's
/// and names a push button clicks that button; otherwise the command table of the window object that has the
/// focus, or of the nearest one above it that knows the command, runs it. False when none knows it.
template <typename Holder>
bool RouteCommand(Holder& holder, const ui::TCommandEvent& event, const ui::MessageClass& platformClass) {
  const WindowHandle own = holder.HandleIfAllocated();
  if (event.source != ui::CommandSource::Accelerator && holder.IsFlagSet(kWbKeyboardHandler)) {
    const WindowHandle item = ui::DialogItem(own, event.id);
    if (item && (ui::SendMessage(item, ui::kWmGetDialogCode) & kPushButtonCodes) != 0) {
      Message clicked{ui::kWmCommand, event.id, item.AsLParam(), 0};
      RouteCommand(holder, clicked, platformClass);
      return true;
    }
  }
  const WindowHandle focus = ui::FocusWindow();
  ui::Control* start = OWLObjectOfHandle(focus);
  for (WindowHandle window = ui::ParentOf(focus); !start && window && window != own; window = ui::ParentOf(window)) {
    start = OWLObjectOfHandle(window);
  }
  return RunCommandFrom(start ? start : &holder, event.id);
}

/// Routes a WM_HSCROLL or WM_VSCROLL: the holder's own scroll bar is its own matter; a scroll-bar
/// control's is a notification of the bar (the scroll code) and of the holder for the bar's ID.
template <typename Holder>
void RouteScroll(Holder& holder, Message& message) {
  const ui::Style bit = message.msg == ui::kWmHScroll ? ui::kWsHScroll : ui::kWsVScroll;
  const WindowHandle own = holder.HandleIfAllocated();
  const WindowHandle bar = CommandControl(message);
  if ((own && (ui::StyleOf(own) & bit)) || !bar) {
    holder.DefWndProc(message);
    return;
  }
  DispatchNotification(holder, OWLObjectOfHandle(bar), ui::LoWord(message.wParam), message,
                       ui::LoWord(static_cast<std::uint32_t>(ui::ControlIdOf(bar))));
}

}  // namespace ventrolo
