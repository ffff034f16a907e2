#include "controls/panel/pen_widths.h"

#include <array>
#include <cstdlib>

#include "base/numbers.h"
#include "base/resources.h"
#include "controls/panel/panel_strings.h"
#include "controls/small_helpers.h"

namespace ventrolo {

namespace {
constexpr std::array<std::int32_t, 16> kPenWidths{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16, 20, 24, 28, 32};
constexpr double kQuarterPointsPerInch = 288.0;
}  // namespace

std::span<const std::int32_t> PenWidthEntries() { return kPenWidths; }

std::string PenWidthCaption(std::int32_t quarterPoints) {
  if (quarterPoints == 0) return LoadResStr(kIdsHairline);
  std::string text = FormatFixed(quarterPoints / 4.0, 2);
  StripTrailingZeros(text);
  return text + " pt";
}

std::optional<std::size_t> NearestPenWidthEntry(std::int32_t quarterPoints) {
  std::optional<std::size_t> best;
  std::int64_t bestDistance = 0;
  for (std::size_t i = 0; i < kPenWidths.size(); ++i) {
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(kPenWidths[i]) - quarterPoints);
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

std::int32_t QuarterPointsToPageUnits(std::int32_t quarterPoints, std::int32_t resolution) {
  return TrueRound(static_cast<double>(quarterPoints) * resolution / kQuarterPointsPerInch);
}

std::int32_t PageUnitsToQuarterPoints(std::int32_t units, std::int32_t resolution) {
  if (resolution <= 0) return 0;
  return TrueRound(static_cast<double>(units) * kQuarterPointsPerInch / resolution);
}

}  // namespace ventrolo
