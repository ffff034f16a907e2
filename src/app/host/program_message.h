// The family's program message, which the programs post to one another's main windows: a window or command
// id and a program id, under the message number that the receiving program names (its automation object's
// GetProgramMessage). It reaches the main window's object as a call, later on the event loop.
#pragma once

#include <cstdint>

#include "platform/ui/window_handle.h"

namespace ventrolo {

struct TProgramMessage {
  /// The id of a tool window to bring forward, or a command to run.
  std::int32_t windowId = 0;
  /// The program that should act on it; 0 for the one that receives it.
  std::int32_t programId = 0;
};

/// The object of a main window that takes the program message.
class IProgramMessageTarget {
 public:
  virtual ~IProgramMessageTarget() = default;
  /// `number` is the message number that the sender used: a window acts only on its own.
  virtual void ProgramMessageArrived(std::uint32_t number, const TProgramMessage& message) = 0;
};

/// False when the window does not exist; a window whose object takes no program message ignores it.
bool PostProgramMessage(ui::WindowHandle window, std::uint32_t number, const TProgramMessage& message);

}  // namespace ventrolo
