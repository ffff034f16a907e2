// Disabling a window so that it can be given back as it was, through the family's enable/disable
// protocol where the window takes part in it.
#pragma once

#include <cstdint>

#include "platform/ui/window.h"

namespace ventrolo {

/// The state that RestoreWindowState takes.
using WindowState = std::uint32_t;
inline constexpr WindowState kWindowWasEnabled = 1;
inline constexpr WindowState kWindowLeftAlone = 2;

/// Asks the window to disable itself; one that does not answer is disabled when it was enabled. 0 for no
/// window.
WindowState DisableWindowSaveState(ui::WindowHandle window);
/// Enables the window again when the state says that it was enabled.
void RestoreWindowState(ui::WindowHandle window, WindowState state);

}  // namespace ventrolo
