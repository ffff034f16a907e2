// The desktop's own message box, which the program uses until its own is installed. Flags and answers
// are those of the prompt interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/prompt.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// A system-modal box: every window of the program waits for it.
inline constexpr std::uint32_t kBoxSystemModal = 0x1000;

/// Shows the box modally over the owner (or the active window) and answers the button's ID. While
/// dialogs are not allowed it shows nothing and answers the default button.
int SystemMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, std::uint32_t flags);

/// Makes the desktop's box the one behind MessageBoxFunc.
void InstallSystemMessageBox();

inline WindowHandle WindowOfId(WindowId id) { return WindowHandle(static_cast<std::uint32_t>(id)); }
inline WindowId IdOfWindow(WindowHandle window) { return static_cast<WindowId>(window.Value()); }

}  // namespace ventrolo::ui
