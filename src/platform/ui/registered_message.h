// Messages known by name. Programs of the family agree on a message by its name; the number is handed
// out on first use, from 0xC000 up, and stays the same for the whole run.
#pragma once

#include <string_view>

#include "platform/ui/message.h"

namespace ventrolo::ui {

MessageId RegisterMessage(std::string_view name);

}  // namespace ventrolo::ui
