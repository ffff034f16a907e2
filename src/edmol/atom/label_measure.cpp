#include "edmol/atom/label_measure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/numbers.h"
#include "document/styles/font_style.h"

namespace ventrolo {

namespace {
constexpr float kUnitFactorTolerance = 1e-6f;
}

TMeasuredText MeasureLabelText(std::string_view text, const TFontStyle& font, float sizeFactor) {
  TMeasuredText measured;
  measured.Widths.resize(text.size());
  font.TextWidthN(text, text.size(), measured.Widths);
  const bool scaled = std::fabs(sizeFactor - 1.0f) > kUnitFactorTolerance;
  for (std::int32_t& width : measured.Widths) {
    if (scaled) width = TrueRound(static_cast<double>(width) * sizeFactor);
    measured.Width += width;
  }
  return measured;
}

TMeasuredText MeasureChargeText(std::string_view text, const TFontStyle& font, float sizeFactor) {
  std::string drawn(text);
  std::replace(drawn.begin(), drawn.end(), '-', '+');
  return MeasureLabelText(drawn, font, sizeFactor);
}

}  // namespace ventrolo
