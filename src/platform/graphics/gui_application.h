// Qt's font and image machinery needs an application object. The program makes its own before it draws; tests
// and command-line tools that draw without one get a quiet one on first use.
#pragma once

namespace ventrolo {

void EnsureGuiApplication();

/// The logical resolution of the primary screen, 96 when there is none.
int ScreenPixelsPerInchOfDesktop();

}  // namespace ventrolo
