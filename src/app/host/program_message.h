// The family's program message, which the programs post to one another's main windows. Its wire form is
// the program's message number with the window or command id in the first word and the program id in the
// second; these are the only calls that read or write it.
#pragma once

#include <cstdint>

#include "platform/ui/message.h"
#include "platform/ui/window_handle.h"

namespace ventrolo {

struct TProgramMessage {
  /// The id of a tool window to bring forward, or a command to run.
  std::int32_t windowId = 0;
  /// The program that should act on it; 0 for the one that receives it.
  std::int32_t programId = 0;
};

TProgramMessage ProgramMessageOf(const ui::Message& message);
/// False when the window does not exist.
bool PostProgramMessage(ui::WindowHandle window, ui::MessageId id, const TProgramMessage& message);

}  // namespace ventrolo
