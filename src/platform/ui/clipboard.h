// The desktop's clipboard as text (code page 1252), and the desktop's alert sound.
#pragma once

#include <string>
#include <string_view>

namespace ventrolo::ui {

/// Replaces what the clipboard holds by the text; false when there is no clipboard.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();

/// The desktop's alert sound.
void MessageBeep();

}  // namespace ventrolo::ui
