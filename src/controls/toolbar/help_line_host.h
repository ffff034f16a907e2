// The window that shows the help line of a command while the pointer rests on its tool or line control:
// the main window of the program.
#pragma once

#include <cstdint>

namespace ventrolo {

class IHelpLineHost {
 public:
  virtual ~IHelpLineHost() = default;
  /// Shows the help line of the command; 0 when the pointer left the tools.
  virtual void ShowCommandHint(std::uint16_t command) = 0;
};

/// The application's main form when it shows help lines, else null.
IHelpLineHost* HelpLineHost();

}  // namespace ventrolo
