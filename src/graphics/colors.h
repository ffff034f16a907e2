// Colours as documents and the drawing layer store them: 32 bits, red in the low byte, then green and blue.
// A value with the top bit set names a system colour by the index in its low byte.
#pragma once

#include <cstdint>

namespace ventrolo {

using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0x80000000u;

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red | (TColor{green} << 8) | (TColor{blue} << 16);
}
constexpr std::uint8_t RedOf(TColor color) { return color & 0xFF; }
constexpr std::uint8_t GreenOf(TColor color) { return (color >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(TColor color) { return (color >> 16) & 0xFF; }
constexpr bool IsSystemColor(TColor color) { return (color & kSystemColorFlag) != 0; }

/// The system colours that documents and windows may name.
enum class TSystemColor : std::uint8_t {
  ScrollBar = 0,
  Background = 1,
  ActiveCaption = 2,
  InactiveCaption = 3,
  Menu = 4,
  Window = 5,
  WindowFrame = 6,
  MenuText = 7,
  WindowText = 8,
  CaptionText = 9,
  ActiveBorder = 10,
  InactiveBorder = 11,
  AppWorkspace = 12,
  Highlight = 13,
  HighlightText = 14,
  ButtonFace = 15,
  ButtonShadow = 16,
  GrayText = 17,
  ButtonText = 18,
  InactiveCaptionText = 19,
  ButtonHighlight = 20,
  DarkShadow3D = 21,
  Light3D = 22,
  InfoText = 23,
  InfoBackground = 24,
  HotLight = 26,
  GradientActiveCaption = 27,
  GradientInactiveCaption = 28,
  MenuHilight = 29,
  MenuBar = 30,
};
inline constexpr int kSystemColorCount = 31;

constexpr TColor SystemColorRef(TSystemColor which) { return kSystemColorFlag | static_cast<std::uint8_t>(which); }

/// The plain RGB value of a colour: a system colour is looked up in the current table, flag bits are dropped.
TColor ResolveColor(TColor color);

/// Replaces one entry of the system colour table; the window layer fills it from the desktop's palette.
void SetSystemColor(TSystemColor which, TColor rgb);

}  // namespace ventrolo
