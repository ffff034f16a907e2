// The level of a shaded fill, from -128 (black) to 128 (white), as the panel shows it: a percentage in
// its edit, and a point on the level bar that snaps to steps of 5 %.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

inline constexpr std::int32_t kShadeLevelMax = 128;

/// The level edit of a shaded fill: shows a level as "50%" (or empty for the mixed level) and reads
/// back what was typed.
class TShadeLevelText {
 public:
  /// Shows the level and remembers it: a text that cannot be read gives exactly this level back.
  std::string ShowLevel(std::int32_t level);
  /// The typed level: percent limited to -100..100; an empty text the mixed level once that was shown.
  std::int32_t ReadLevel(std::string_view typed) const;
  std::int32_t Level() const { return level_; }

 private:
  std::int32_t level_ = 0;
  bool levelMixed_ = false;
};

/// The percentage of a level, rounded: 64 gives 50.
std::int32_t ShadePercent(std::int32_t level);
/// What the level bar writes under itself: "50 %".
std::string ShadeBarCaption(std::int32_t level);

/// The level at a height on the bar, whose top edge is 128 and bottom edge -128, snapped to steps of
/// 6.4; `none` above or below the bar and its label rows.
struct TShadeBar {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t labelHeight = 0;
};
bool ShadeLevelAt(const TShadeBar& bar, std::int32_t y, std::int32_t& level);

}  // namespace ventrolo
