// The names that the window objects take from the platform's controls and messages.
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
using ui::MessageObject;
using ui::WindowHandle;

}  // namespace ventrolo
