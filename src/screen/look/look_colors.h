// The colours of the application look: hue, lightness and saturation, the highlight tints derived from the
// desktop's highlight and face colours, pens and brushes cached by colour for the whole program, shortcuts to
// the current styler's colours, and the three-dimensional frames that bars and buttons are drawn with.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/geometry.h"
#include "graphics/device_context.h"

namespace ventrolo {

/// Hue, saturation and lightness of a colour, each in 0..1 (hue below 1).
void ColorToHLS(TColor color, double& hue, double& saturation, double& lightness);
TColor HLSToColor(double hue, double saturation, double lightness);
/// One channel of HLSToColor; rounds halves to even.
std::uint8_t HueToRGB(double m1, double m2, double hue);

/// A thin solid pen or a solid brush of one colour, made once and shared.
class TColorObject {
 public:
  enum class Kind : std::uint8_t { Pen = 0, Brush = 1, None = 2 };
  TColorObject(Kind kind, TColor color);

  Kind ObjectKind() const { return kind_; }
  TColor Color() const { return color_; }
  const TDevicePen& Pen() const { return pen_; }
  const TDeviceBrush& Brush() const { return brush_; }

 private:
  Kind kind_;
  TColor color_;
  TDevicePen pen_;
  TDeviceBrush brush_;
};

/// The cached pen of width 1 in the colour; callers keep the reference, never a copy's address.
const TDevicePen& ColorPen(TColor color);
const TDeviceBrush& ColorBrush(TColor color);
/// How many pens and brushes the caches hold.
std::size_t CachedPenCount();
std::size_t CachedBrushCount();

/// The sixteen classic named colours, black to silver.
namespace named_colors {
inline constexpr TColor kBlack = RGBColor(0, 0, 0);
inline constexpr TColor kMaroon = RGBColor(128, 0, 0);
inline constexpr TColor kGreen = RGBColor(0, 128, 0);
inline constexpr TColor kOlive = RGBColor(128, 128, 0);
inline constexpr TColor kNavy = RGBColor(0, 0, 128);
inline constexpr TColor kPurple = RGBColor(128, 0, 128);
inline constexpr TColor kTeal = RGBColor(0, 128, 128);
inline constexpr TColor kGray = RGBColor(128, 128, 128);
inline constexpr TColor kWhite = RGBColor(255, 255, 255);
inline constexpr TColor kRed = RGBColor(255, 0, 0);
inline constexpr TColor kLime = RGBColor(0, 255, 0);
inline constexpr TColor kYellow = RGBColor(255, 255, 0);
inline constexpr TColor kBlue = RGBColor(0, 0, 255);
inline constexpr TColor kFuchsia = RGBColor(255, 0, 255);
inline constexpr TColor kAqua = RGBColor(0, 255, 255);
inline constexpr TColor kSilver = RGBColor(192, 192, 192);
}  // namespace named_colors

// The current styler's colours and their cached pens and brushes.
TColor StyleFaceColor();
TColor StyleLightColor();
TColor StyleShadowColor();
TColor StyleDarkShadowColor();
TColor StyleTextColor();
const TDeviceBrush& StyleFaceBrush();
const TDevicePen& StyleLightPen();
const TDevicePen& StyleShadowPen();
const TDevicePen& StyleDarkShadowPen();

// Tints of the desktop's highlight colour.
TColor HighlightColor();
TColor PaleHighlightColor();
TColor MediumHighlightColor();
TColor SoftHighlightColor();
/// Follows the toolbar option "ColoredHilight".
TColor ToolbarHighlightColor();
/// The styler's shadow colour for its face colour; otherwise each channel 64 darker, down to 0.
TColor DarkerColor(TColor color);
/// A gray of floor + (red + green + blue) x (255 - floor) / 765, truncated.
TColor LightGrayOfColor(TColor color, std::uint8_t floor);

/// The background of a button: a highlight tint by the state (active, pressed, hot) and the toolbar option
/// "ColoredHilight"; false and the face colour's brush when no tint applies.
bool ButtonHighlightBrush(bool active, bool pressed, bool hot, TDeviceBrush& brush);
/// The background of a bar entry: pale highlight for an enabled highlighted entry, else the face colour on a
/// bar and the menu colour in a popup.
TDeviceBrush BarBackgroundBrush(bool enabled, std::uint8_t highlight, bool on_bar);

// Frames on a device context; each puts back the pen it found. Lines leave out their end point.
void Draw3DRectRaised(TDeviceContext& dc, const TRect& rect);
void Draw3DRectSunken(TDeviceContext& dc, const TRect& rect);
void Draw3DRect(TDeviceContext& dc, const TRect& rect, TColor top_left, std::int32_t width, TColor bottom_right);
void DrawHighlightFrame(TDeviceContext& dc, const TRect& rect);
void Draw3DButtonFrame(TDeviceContext& dc, const TRect& rect);
/// A frame of the thickness around (x, y, x + width, y + height) with mitred corners and seams.
void DrawThickBevel(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t thickness, TColor top_left, TColor bottom_right, TColor seam);

void ShiftPoint(TPoint& point, std::int32_t delta);
/// The trimmed text as a single; on failure false and the position (from 1) of the first unread character.
bool StrToFloatOk(std::string_view text, float& value);

}  // namespace ventrolo
