// How window objects dispatch messages: numbered handlers looked up in class tables, and the tracking of
// messages in dispatch, which lets default processing run at most once per dispatch however many handlers
// ask for it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "owl/owl_messages.h"
#include "owl/window_object.h"
#include "platform/ui/control.h"
#include "platform/ui/message_class.h"
#include "platform/ui/window.h"

namespace ventrolo {

using ui::Control;
using ui::MessageClass;
using ui::MessageHandler;
using ui::MessageObject;
using ui::On;
using ui::WindowHandle;

/// A window object bound to a window that it dispatches directly: its own class's handler for the message,
/// else the window procedure that the binding saved.
void DispatchDirect(MessageObject& object, const ui::WindowProc& saved, WindowHandle window, Message& message);

/// Flag bits of a tracked message.
inline constexpr std::uint8_t kTrackedDefaultDone = 1;

/// The flag byte of the tracked record that is this very message; nullptr when it is not tracked.
std::uint8_t* FindTrackedMessage(const Message& message);
void AddTrackedMessage(Message& message, std::uint8_t& flag);
bool RemoveTrackedMessage(const Message& message);

/// Runs `body` on a tracked copy of the message and writes back its result and flag byte; answers what the
/// body answers.
template <typename Body>
auto RunTracked(Message& message, std::uint8_t& flag, Body&& body) {
  Message copy = message;
  std::uint8_t copyFlag = flag;
  AddTrackedMessage(copy, copyFlag);
  struct Untrack {
    const Message& copy;
    ~Untrack() { RemoveTrackedMessage(copy); }
  } untrack{copy};
  if constexpr (std::is_void_v<decltype(body(copy))>) {
    body(copy);
    message.result = copy.result;
    flag = copyFlag;
  } else {
    auto answer = body(copy);
    message.result = copy.result;
    flag = copyFlag;
    return answer;
  }
}

}  // namespace ventrolo
