// The font dialog of the desktop, drawn by the toolkit itself, on the font record that the drawing layer
// asks for. Heights are screen pixels.
#pragma once

#include <string_view>

#include "graphics/device_font.h"

class QWidget;

namespace ventrolo::ui {

/// Runs the dialog modally, centred over the owner, starting from `font`; true when the user accepted, and
/// `font` then holds the choice. While dialogs are not allowed it shows nothing and answers false.
bool RunFontDialog(QWidget* owner, TFontRequest& font, std::string_view title);

}  // namespace ventrolo::ui
