// Gives a click that a popup took to close itself to whatever lies under the pointer once the popup is
// gone, so that the user's click is not lost.
#pragma once

#include "base/geometry.h"

namespace ventrolo::ui {

enum class ReplayButton : std::uint8_t { Left, Right };

/// Posts a press and a release of the button at the screen point to the window of the program that lies
/// there; nothing over the desktop or another program.
void ReplayClickAt(TPoint screen, ReplayButton button);

}  // namespace ventrolo::ui
