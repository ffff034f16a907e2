// The program's font dialog, on the font record of stored settings.
#pragma once

#include <memory>
#include <string_view>

#include "ports/port/font_records.h"

class QWidget;

namespace ventrolo {

/// True when the user accepted; `font` then holds the choice, else it is untouched.
bool RunFontDialog(QWidget* owner, TLogFont& font, std::string_view title);
/// Starts from the font (all zero without one) and answers the chosen font, or none when cancelled.
std::shared_ptr<const TDeviceFont> ChooseFontForHandle(QWidget* owner, const std::shared_ptr<const TDeviceFont>& font,
                                                       std::string_view title);

}  // namespace ventrolo
