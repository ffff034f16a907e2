// Text widths of label pieces in page units: the font's character widths, each scaled by the atom's size
// factor and rounded, so that a label measures the same at every size it is drawn.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ventrolo {

class TFontStyle;

struct TMeasuredText {
  std::int32_t Width = 0;
  /// One entry per character of the text, however long it is.
  std::vector<std::int32_t> Widths;
};

TMeasuredText MeasureLabelText(std::string_view text, const TFontStyle& font, float sizeFactor);

/// A charge text as it is drawn: each minus takes the width of a plus, as a typeset minus sign does, while the
/// stored text keeps its hyphen.
TMeasuredText MeasureChargeText(std::string_view text, const TFontStyle& font, float sizeFactor);

}  // namespace ventrolo
