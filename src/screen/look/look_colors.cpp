#include "screen/look/look_colors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "base/strings.h"
#include "screen/look/concrete_styler.h"

namespace ventrolo {
namespace {

constexpr double kOneThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr std::int32_t kDarkerStep = 64;
constexpr double kChannelSum = 765.0;

std::map<TColor, TColorObject>& PenCache() {
  static std::map<TColor, TColorObject> cache;
  return cache;
}

std::map<TColor, TColorObject>& BrushCache() {
  static std::map<TColor, TColorObject> cache;
  return cache;
}

const TColorObject& Cached(std::map<TColor, TColorObject>& cache, TColorObject::Kind kind, TColor color) {
  auto found = cache.find(color);
  if (found == cache.end()) found = cache.emplace(color, TColorObject(kind, color)).first;
  return found->second;
}

TColor SystemRGB(TSystemColor which) { return ResolveColor(SystemColorRef(which)); }

void HighlightHLS(double& hue, double& saturation, double& lightness) {
  ColorToHLS(SystemRGB(TSystemColor::Highlight), hue, saturation, lightness);
}

/// Puts back the device's pen when it goes.
class TPenGuard {
 public:
  explicit TPenGuard(TDeviceContext& dc) : dc_(dc), pen_(dc.Pen()) {}
  ~TPenGuard() { dc_.SetPen(pen_); }
  TPenGuard(const TPenGuard&) = delete;
  TPenGuard& operator=(const TPenGuard&) = delete;

 private:
  TDeviceContext& dc_;
  TDevicePen pen_;
};

TDevicePen SolidPen(TColor color, std::int32_t width) {
  return {.Style = TDevicePenStyle::Solid, .Width = width, .Color = color};
}

void Stroke(TDeviceContext& dc, std::initializer_list<TPoint> points) {
  auto it = points.begin();
  dc.MoveTo(*it);
  for (++it; it != points.end(); ++it) dc.LineTo(*it);
}

}  // namespace

void ColorToHLS(TColor color, double& hue, double& saturation, double& lightness) {
  const TColor rgb = ResolveColor(color);
  const double r = RedOf(rgb) / 255.0;
  const double g = GreenOf(rgb) / 255.0;
  const double b = BlueOf(rgb) / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  lightness = (high + low) / 2;
  if (high == low) {
    hue = kTwoThirds;
    saturation = 0;
    return;
  }
  const double d = high - low;
  saturation = lightness >= 0.5 ? d / (2 - high - low) : d / (high + low);
  if (r == high) {
    hue = (g - b) / d;
  } else if (g == high) {
    hue = 2 + (b - r) / d;
  } else {
    hue = 4 + (r - g) / d;
  }
  hue /= 6;
  if (hue < 0) hue += 1;
}

std::uint8_t HueToRGB(double m1, double m2, double hue) {
  if (hue < 0) {
    hue += 1;
  } else if (hue > 1) {
    hue -= 1;
  }
  double v = m1;
  if (6 * hue < 1) {
    v = m1 + (m2 - m1) * 6 * hue;
  } else if (2 * hue < 1) {
    v = m2;
  } else if (3 * hue < 2) {
    v = m1 + (m2 - m1) * (kTwoThirds - hue) * 6;
  }
  // Halves go to the even neighbour, as the conversion always did.
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(255 * v), 0.0, 255.0));
}

TColor HLSToColor(double hue, double saturation, double lightness) {
  if (saturation == 0) {
    const auto gray = static_cast<std::uint8_t>(std::clamp(std::nearbyint(255 * lightness), 0.0, 255.0));
    return RGBColor(gray, gray, gray);
  }
  const double m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const double m1 = 2 * lightness - m2;
  return RGBColor(HueToRGB(m1, m2, hue + kOneThird), HueToRGB(m1, m2, hue), HueToRGB(m1, m2, hue - kOneThird));
}

TColorObject::TColorObject(Kind kind, TColor color) : kind_(kind), color_(color) {
  pen_ = kind == Kind::Pen ? SolidPen(color, 1) : TDevicePen{.Style = TDevicePenStyle::Null};
  brush_ = kind == Kind::Brush ? TDeviceBrush{.Style = TDeviceBrushStyle::Solid, .Color = color}
                               : TDeviceBrush{.Style = TDeviceBrushStyle::Null};
}

const TDevicePen& ColorPen(TColor color) { return Cached(PenCache(), TColorObject::Kind::Pen, color).Pen(); }

const TDeviceBrush& ColorBrush(TColor color) { return Cached(BrushCache(), TColorObject::Kind::Brush, color).Brush(); }

std::size_t CachedPenCount() { return PenCache().size(); }
std::size_t CachedBrushCount() { return BrushCache().size(); }

TColor StyleFaceColor() { return TConcreteStyler::FaceColor(); }
TColor StyleLightColor() { return TConcreteStyler::LightColor(); }
TColor StyleShadowColor() { return TConcreteStyler::ShadowColor(); }
TColor StyleDarkShadowColor() { return TConcreteStyler::DarkShadowColor(); }
TColor StyleTextColor() { return TConcreteStyler::TextColor(); }
const TDeviceBrush& StyleFaceBrush() { return ColorBrush(StyleFaceColor()); }
const TDevicePen& StyleLightPen() { return ColorPen(StyleLightColor()); }
const TDevicePen& StyleShadowPen() { return ColorPen(StyleShadowColor()); }
const TDevicePen& StyleDarkShadowPen() { return ColorPen(StyleDarkShadowColor()); }

TColor HighlightColor() { return SystemRGB(TSystemColor::Highlight); }

TColor PaleHighlightColor() {
  double h = 0, s = 0, l = 0;
  HighlightHLS(h, s, l);
  return HLSToColor(h, 0.5, 0.75 + 0.25 * l);
}

TColor MediumHighlightColor() {
  double h = 0, s = 0, l = 0;
  HighlightHLS(h, s, l);
  return HLSToColor(h, 0.3, 0.65 + 0.35 * l);
}

TColor SoftHighlightColor() {
  double h = 0, s = 0, l = 0;
  HighlightHLS(h, s, l);
  return s > 0.75 ? HLSToColor(h, 0.1, 0.85) : HLSToColor(h, 0.4, 0.9);
}

TColor ToolbarHighlightColor() {
  double h = 0, s = 0, l = 0;
  if (TConcreteStyler::GetToolbarOptions().ColoredHilight) {
    HighlightHLS(h, s, l);
    return HLSToColor(h, 0.2, 0.7);
  }
  ColorToHLS(SystemRGB(TSystemColor::ButtonFace), h, s, l);
  return HLSToColor(h, 0.1, 0.85 * l);
}

TColor DarkerColor(TColor color) {
  if (color == TConcreteStyler::FaceColor()) return TConcreteStyler::ShadowColor();
  const TColor rgb = ResolveColor(color);
  auto darker = [](std::uint8_t channel) {
    return static_cast<std::uint8_t>(std::max<std::int32_t>(channel - kDarkerStep, 0));
  };
  return RGBColor(darker(RedOf(rgb)), darker(GreenOf(rgb)), darker(BlueOf(rgb)));
}

TColor LightGrayOfColor(TColor color, std::uint8_t floor) {
  const TColor rgb = ResolveColor(color);
  const float factor = static_cast<float>((255 - floor) / kChannelSum);
  const float sum = static_cast<float>(RedOf(rgb) + GreenOf(rgb) + BlueOf(rgb));
  const auto gray = static_cast<std::uint8_t>(std::min(255.0f, std::trunc(floor + sum * factor)));
  return RGBColor(gray, gray, gray);
}

bool ButtonHighlightBrush(bool active, bool pressed, bool hot, TDeviceBrush& brush) {
  brush = ColorBrush(SystemRGB(TSystemColor::ButtonFace));
  if (!active) return false;
  std::optional<TColor> tint;
  if (TConcreteStyler::GetToolbarOptions().ColoredHilight) {
    if (pressed) {
      tint = hot ? MediumHighlightColor() : PaleHighlightColor();
    } else if (hot) {
      tint = SoftHighlightColor();
    }
  } else if (!pressed && hot) {
    tint = named_colors::kWhite;
  }
  if (!tint) return false;
  brush = {.Style = TDeviceBrushStyle::Solid, .Color = *tint};
  return true;
}

TDeviceBrush BarBackgroundBrush(bool enabled, std::uint8_t highlight, bool on_bar) {
  TColor color = SystemRGB(on_bar ? TSystemColor::ButtonFace : TSystemColor::Menu);
  if (enabled && highlight != 0) color = PaleHighlightColor();
  return {.Style = TDeviceBrushStyle::Solid, .Color = color};
}

void Draw3DRectRaised(TDeviceContext& dc, const TRect& r) {
  const TPenGuard guard(dc);
  dc.SetPen(StyleLightPen());
  Stroke(dc, {{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right, r.Top}});
  dc.SetPen(StyleShadowPen());
  Stroke(dc, {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
}

void Draw3DRectSunken(TDeviceContext& dc, const TRect& r) {
  const TPenGuard guard(dc);
  dc.SetPen(StyleShadowPen());
  Stroke(dc, {{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right, r.Top}});
  dc.SetPen(StyleLightPen());
  Stroke(dc, {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
}

void Draw3DRect(TDeviceContext& dc, const TRect& r, TColor top_left, std::int32_t width, TColor bottom_right) {
  const TPenGuard guard(dc);
  dc.SetPen(SolidPen(top_left, width));
  dc.MoveTo({r.Left, r.Bottom});
  dc.LineTo({r.Left, r.Top});
  dc.LineTo({r.Right, r.Top});
  if (top_left != bottom_right) dc.SetPen(SolidPen(bottom_right, width));
  dc.LineTo({r.Right, r.Bottom});
  dc.LineTo({r.Left, r.Bottom});
}

void DrawHighlightFrame(TDeviceContext& dc, const TRect& rect) {
  Draw3DRect(dc, rect, HighlightColor(), 1, HighlightColor());
}

void Draw3DButtonFrame(TDeviceContext& dc, const TRect& r) {
  const TPenGuard guard(dc);
  dc.SetPen(StyleLightPen());
  Stroke(dc, {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}});
  dc.SetPen(StyleDarkShadowPen());
  dc.LineTo({r.Right, r.Bottom});
  dc.LineTo({r.Left, r.Bottom});
  dc.LineTo({r.Left + 1, r.Bottom});
  dc.SetPen(StyleShadowPen());
  Stroke(dc,
         {{r.Left + 1, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}, {r.Right - 1, r.Top + 1}, {r.Right - 1, r.Top + 2}});
}

void DrawThickBevel(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t thickness, TColor top_left, TColor bottom_right, TColor seam) {
  const TPenGuard guard(dc);
  const std::int32_t h = thickness / 2;
  const std::int32_t xa = x + width, xb = xa - h, xc = xb + thickness, xd = x + h, xe = xd - thickness;
  const std::int32_t ya = y + height, yb = ya - h, yc = yb + thickness, yd = y + h, ye = yd - thickness;
  dc.SetPen(SolidPen(top_left, thickness));
  Stroke(dc, {{xa, y}, {x, y}, {x, ya}});
  dc.SetPen(SolidPen(bottom_right, thickness));
  Stroke(dc, {{xd, ya}, {xa, ya}, {xa, yd}});
  dc.SetPen(SolidPen(bottom_right, 1));
  for (std::int32_t i = 0; i < thickness; ++i) {
    Stroke(dc, {{xc - i, yd}, {xc - i, ye + i}});
    Stroke(dc, {{xd, yc - i}, {xe + i, yc - i}});
  }
  Stroke(dc, {{xb, yb}, {xc, yc}});
  dc.SetPen(SolidPen(seam, 1));
  Stroke(dc, {{xc, ye}, {xb, yd}});
  Stroke(dc, {{xe, yc}, {xd, yb}});
}

void ShiftPoint(TPoint& point, std::int32_t delta) {
  point.X += delta;
  point.Y += delta;
}

bool StrToFloatOk(std::string_view text, float& value) {
  const std::string trimmed = TrimStr(text);
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  float parsed = 0;
  const auto [stop, error] = std::from_chars(begin, end, parsed);
  if (error == std::errc() && stop == end && !trimmed.empty()) {
    value = parsed;
    return true;
  }
  value = static_cast<float>((error == std::errc() ? stop - begin : 0) + 1);
  return false;
}

}  // namespace ventrolo
