#include "graphics/colors.h"

#include <array>

namespace ventrolo {
namespace {

// A light desktop, as the program looks when no window layer has told it otherwise.
std::array<TColor, kSystemColorCount> system_colors = {
    RGBColor(200, 200, 200), RGBColor(58, 110, 165),  RGBColor(0, 84, 227),    RGBColor(122, 150, 223),
    RGBColor(240, 240, 240), RGBColor(255, 255, 255), RGBColor(100, 100, 100), RGBColor(0, 0, 0),
    RGBColor(0, 0, 0),       RGBColor(255, 255, 255), RGBColor(212, 208, 200), RGBColor(212, 208, 200),
    RGBColor(171, 171, 171), RGBColor(51, 153, 255),  RGBColor(255, 255, 255), RGBColor(240, 240, 240),
    RGBColor(160, 160, 160), RGBColor(109, 109, 109), RGBColor(0, 0, 0),       RGBColor(67, 78, 84),
    RGBColor(255, 255, 255), RGBColor(105, 105, 105), RGBColor(227, 227, 227), RGBColor(0, 0, 0),
    RGBColor(255, 255, 225), RGBColor(181, 181, 181), RGBColor(0, 102, 204),   RGBColor(185, 209, 234),
    RGBColor(215, 228, 242), RGBColor(51, 153, 255),  RGBColor(240, 240, 240),
};

}  // namespace

TColor ResolveColor(TColor color) {
  if (!IsSystemColor(color)) return color & 0xFFFFFF;
  const unsigned index = color & 0xFF;
  return index < system_colors.size() ? system_colors[index] : RGBColor(0, 0, 0);
}

void SetSystemColor(TSystemColor which, TColor rgb) {
  const auto index = static_cast<std::size_t>(which);
  if (index < system_colors.size()) system_colors[index] = rgb & 0xFFFFFF;
}

}  // namespace ventrolo
