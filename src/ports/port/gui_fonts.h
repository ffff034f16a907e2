// The standard fonts of the program's own windows: the GUI font and an 8-point Arial, made once at start-up,
// and the routines that give a port one of them.
#pragma once

#include <memory>

#include "graphics/device_font.h"

namespace ventrolo {

class TGraphPort;

inline constexpr std::int32_t kGuiFontSize = 16;  // half-points

/// "MS Sans Serif", 8 points, outline faces not required.
void UseGuiFont(TGraphPort& port);
/// "Arial", 8 points, an outline face.
void UseArialFont(TGraphPort& port);
/// The desktop's font for windows; false, leaving the port's font as it was, when there is none.
bool UseSystemGuiFont(TGraphPort& port);

/// Makes the two shared fonts on a measuring port; at start-up.
void CreateGuiFonts();
/// Lets the two shared fonts go; at shutdown.
void FreeGuiFonts();
/// The shared fonts (null before CreateGuiFonts) and the text height of the GUI font.
const std::shared_ptr<const TDeviceFont>& GuiFont();
const std::shared_ptr<const TDeviceFont>& ArialFont();
std::int32_t GuiFontHeight();

}  // namespace ventrolo
