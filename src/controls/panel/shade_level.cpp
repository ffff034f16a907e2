#include "controls/panel/shade_level.h"

#include <algorithm>

#include "base/numbers.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

std::int32_t ShadePercent(std::int32_t level) { return TrueRound(static_cast<double>(level) / kShadeLevelMax * 100.0); }

std::string ShadeBarCaption(std::int32_t level) { return std::to_string(ShadePercent(level)) + " %"; }

std::string TShadeLevelText::ShowLevel(std::int32_t level) {
  level_ = level;
  if (level == kMixedLevel) {
    levelMixed_ = true;
    return {};
  }
  return std::to_string(ShadePercent(level)) + "%";
}

std::int32_t TShadeLevelText::ReadLevel(std::string_view typed) const {
  std::string kept;
  for (const char c : typed.substr(0, 9)) {
    if (c == '+' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9')) kept += c;
  }
  if (kept.empty() && levelMixed_) return kMixedLevel;
  float percent = 0.0f;
  if (!TextToSingle(kept, percent, DecimalComma::Yes)) return level_;
  percent = std::clamp(percent, -100.0f, 100.0f);
  return TrueRound(1.28 * percent);
}

bool ShadeLevelAt(const TShadeBar& bar, std::int32_t y, std::int32_t& level) {
  const std::int32_t height = bar.bottom - bar.top;
  if (height <= 0 || y < bar.top - bar.labelHeight - 1 || y > bar.bottom + bar.labelHeight + 1) return false;
  const double f = std::clamp(static_cast<double>(bar.top - y) / height * 2.0 + 1.0, -1.0, 1.0);
  level = TrueRound(TrueRound(f * kShadeLevelMax / 6.4) * 6.4);
  return true;
}

}  // namespace ventrolo
