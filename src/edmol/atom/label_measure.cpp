#include "edmol/atom/label_measure.h"

#include <cmath>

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

}  // namespace ventrolo
