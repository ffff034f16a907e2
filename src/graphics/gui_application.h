// Qt's font and image machinery needs an application object. The program makes its own before it draws; tests
// and command-line tools that draw without one get a quiet one on first use.
#pragma once

#include <optional>

#include "graphics/device_font.h"

namespace ventrolo {

void EnsureGuiApplication();

/// The logical resolution of the primary screen, 96 when there is none.
int ScreenPixelsPerInchOfDesktop();

/// The desktop's font for windows and dialogs, its height in screen pixels; none without a desktop font.
std::optional<TFontRequest> DesktopGuiFont();

}  // namespace ventrolo
