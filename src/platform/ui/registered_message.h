// Messages known by name. Programs of the family agree on a message by its name; the number is handed
// out on first use, from 0xC000 up, and stays the same for the whole run.
#pragma once

#include <string_view>

#include "platform/ui/message.h"

namespace ventrolo::ui {

MessageId RegisterMessage(std::string_view name);

/// Asked of a top-level window before the layer disables it for a modal window: non-zero keeps it enabled.
MessageId AlwaysEnabledMessage();

}  // namespace ventrolo::ui
