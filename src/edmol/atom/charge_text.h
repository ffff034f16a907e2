// Charge texts as a journal sets them: a minus is a bar on the cross-bar of a plus and as wide as one, not the
// font's short and low hyphen. The stored texts keep their hyphens; only the drawing and its widths change.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ventrolo {

class TFontStyle;
class TGraphPort;

/// Draws the charge text with its text cell's top-left corner at (left, top), in the font already selected on
/// the port. The widths are those of MeasureChargeText; the size factor is the one they were measured with.
void DrawChargeText(TGraphPort& port, std::int32_t left, std::int32_t top, std::string_view text,
                    std::span<const std::int32_t> widths, const TFontStyle& font, float sizeFactor);

}  // namespace ventrolo
