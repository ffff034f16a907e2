// How window objects dispatch the messages that still reach them: numbered handlers looked up in class
// tables.
#pragma once

#include <cstdint>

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

}  // namespace ventrolo
