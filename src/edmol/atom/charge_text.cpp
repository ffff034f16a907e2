#include "edmol/atom/charge_text.h"

#include <algorithm>

#include "base/numbers.h"
#include "document/styles/font_style.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// The bar lies on the plus's cross-bar, this part of the em above the baseline, as thick as the plus's
/// strokes, and as long as the plus is wide within its advance.
constexpr double kMathAxis = 0.335;
constexpr double kMinusStroke = 0.07;
constexpr double kBoldMinusStroke = 0.11;
constexpr double kMinusSideBearing = 0.08;

void MinusBar(TGraphPort& port, std::int32_t left, std::int32_t top, std::int32_t advance, const TFontStyle& font,
              float sizeFactor) {
  const double scale = static_cast<double>(sizeFactor);
  const double em = font.GetPixelSize() > 0 ? font.GetPixelSize() : font.GetHeight();
  const bool bold = (font.Info().Style & kFontBold) != 0;
  const std::int32_t stroke = std::max(TrueRound(em * scale * (bold ? kBoldMinusStroke : kMinusStroke)), 1);
  const double axis = top + (font.GetAscent() - kMathAxis * em) * scale;
  const std::int32_t inset = TrueRound(advance * kMinusSideBearing);
  const std::int32_t upper = TrueRound(axis - stroke / 2.0);
  port.Pen().SetNone();
  port.Brush().SetSolid(font.Info().Color);
  port.Rectangle(left + inset, upper, left + advance - inset, upper + stroke);
}

}  // namespace

void DrawChargeText(TGraphPort& port, std::int32_t left, std::int32_t top, std::string_view text,
                    std::span<const std::int32_t> widths, const TFontStyle& font, float sizeFactor) {
  std::int32_t x = left;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size() && i <= widths.size(); ++i) {
    const bool end = i == text.size() || i == widths.size();
    if (!end && text[i] != '-') continue;
    if (i > start) {
      port.TextOutDx(x, top, text.substr(start, i - start), widths.subspan(start, i - start));
      for (std::size_t c = start; c < i; ++c) x += widths[c];
    }
    if (end) break;
    MinusBar(port, x, top, widths[i], font, sizeFactor);
    x += widths[i];
    start = i + 1;
  }
}

}  // namespace ventrolo
