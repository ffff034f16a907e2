// The small text window that names what is under the mouse. There is one for the process; showing it
// again moves it and replaces its text.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace ventrolo::ui {

/// Shows the text (code page 1252) near a screen point, over the window, until HideToolTip or until the
/// mouse leaves the rectangle of the window's client area (an empty rectangle: the whole window).
void ShowToolTip(WindowHandle window, TPoint screen, std::string_view text, const TRect& area = {});
void HideToolTip();
/// The text shown now; empty while no tip is shown.
std::string ShownToolTip();

}  // namespace ventrolo::ui
