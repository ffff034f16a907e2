// The routing of commands, scroll bars and the notices of controls in a window object that holds controls. A
// command is run by the command table of the window object that holds the focus (or the nearest one above it that knows
// the command); a control's notice goes first to the control's own answer, then to the holder's handler for the
// control's ID, and otherwise to DefChildNotice. Window objects and the containers among the control
// wrappers share it.
#pragma once

#include <cstdint>

#include "owl/owl_dispatch.h"
#include "owl/owl_messages.h"
#include "owl/window_handles.h"
#include "owl/windows_object.h"
#include "platform/ui/button.h"

namespace ventrolo {

/// The dialog codes of push buttons, which a keyboard command of their ID stands for.
inline constexpr ui::DialogCodes kPushButtonCodes =
    ui::kDialogCodeDefaultPushButton | ui::kDialogCodeUndefaultPushButton;

/// The control's own answer to the notice, then the holder's handler for the ID, else the holder's DefChildNotice.
/// The platform's handling runs once at most: the control's own answer stands for it.
template <typename Holder>
void DispatchNotification(Holder& holder, ui::Control* control, const ui::TControlNotice& notice) {
  NoticeAnswer answer = NoticeAnswer::Ignored;
  if (IWindowObject* object = notice.code < kNumberedLimit ? WindowObjectOf(control) : nullptr) {
    answer = object->Notified(notice);
  }
  const bool controlHandled = answer != NoticeAnswer::Ignored;
  if (notice.id < kNumberedLimit && answer != NoticeAnswer::Taken) {
    if (const auto* handler = holder.ChildHandlers().Find(notice.id)) {
      if (!controlHandled) holder.DefaultNotice(notice);
      const auto run = *handler;
      run(notice.code);
      return;
    }
  }
  if (!controlHandled) holder.DefChildNotice(notice);
}

/// Routes a control's notice that reached the holder; a button that suppresses its clicks only gets the
/// platform's handling.
template <typename Holder>
void RouteNotice(Holder& holder, const ui::TControlNotice& notice) {
  if (!notice.control) {
    holder.DefaultNotice(notice);
    return;
  }
  ui::Control* control = ui::ControlOfWindow(ui::DialogItem(holder.HandleIfAllocated(), notice.id));
  if (auto* button = dynamic_cast<ui::Button*>(control); button && button->ClicksSuppressed()) {
    holder.DefaultNotice(notice);
    return;
  }
  if (control && !IsFormObject(control)) control = nullptr;
  DispatchNotification(holder, control, notice);
}

/// In a holder that handles the dialog keys, a command that is not a key's and names a push button clicks it.
template <typename Holder>
bool ClicksPushButtonOf(Holder& holder, const ui::TCommandEvent& event) {
  if (event.source == ui::CommandSource::Accelerator || !holder.IsFlagSet(kWbKeyboardHandler)) return false;
  const WindowHandle item = ui::DialogItem(holder.HandleIfAllocated(), event.id);
  if (!item || (ui::DialogCodesOf(item) & kPushButtonCodes) == 0) return false;
  RouteNotice(holder, ui::TControlNotice{item, event.id, ui::kButtonClicked});
  return true;
}

/// Where a command that reached the holder starts looking for its table: the window object that has the
/// focus, or the nearest one above the focus inside the holder; the holder itself when there is none.
ui::Control* CommandStartIn(ui::Control& holder, WindowHandle own);

/// Runs a command that reached the holder. In a holder that handles the dialog keys, a command that is not a key's
/// and names a push button clicks that button; otherwise the command table of the window object that has the
/// focus, or of the nearest one above it that knows the command, runs it. False when none knows it.
template <typename Holder>
bool RouteCommand(Holder& holder, const ui::TCommandEvent& event) {
  if (ClicksPushButtonOf(holder, event)) return true;
  return RunCommandFrom(CommandStartIn(holder, holder.HandleIfAllocated()), event.id);
}

/// Routes a scroll bar's report that reached the holder: the holder's own bar is its own matter, which `ownBar`
/// handles; a scroll-bar control's is a notification of the bar (the action is the code) and of the holder for the
/// bar's ID.
template <typename Holder, typename OwnBar>
bool RouteScroll(Holder& holder, const ui::TScrollEvent& event, OwnBar ownBar) {
  const WindowHandle own = holder.HandleIfAllocated();
  if ((own && ui::FrameOf(own).Has(ui::ScrollBarOption(event.bar))) || !event.control) return ownBar(event);
  const ui::TControlNotice notice{event.control, static_cast<std::uint16_t>(ui::ControlIdOf(event.control)),
                                  static_cast<std::uint16_t>(event.action)};
  DispatchNotification(holder, OWLObjectOfHandle(event.control), notice);
  return true;
}

}  // namespace ventrolo
