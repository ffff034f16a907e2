#include "ports/port/shaded_fills.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kMaxAmount = 128;
constexpr std::int32_t kMaxBands = 64;
constexpr std::int32_t kFullChannel = 255;
constexpr TColor kFlagBits = 0xFF000000u;

enum class TFamily : std::uint8_t { Device, Plain };

struct TChannels {
  float red, green, blue;
};

std::int32_t Channel(float value) { return std::clamp(TrueRound(value), 0, kFullChannel); }

class TShadedFill {
 public:
  TShadedFill(TDeviceContext& dc, const TGrBrushInfo& brush, std::uint8_t shade)
      : dc_(dc), brush_(brush), shade_(shade) {}

  void Paint(std::span<const TPoint> points, TFamily family) {
    std::vector<TPoint> shape(points.begin(), points.end());
    const TDeviceStateGuard state(dc_);
    if (family == TFamily::Device) {
      dc_.ToDevice(shape);
      dc_.SetMapping(TMapping{});
    }
    PointsBounds(shape, bounds_);
    clip_ = family == TFamily::Device ? dc_.ClipBox() : InflatedRect(bounds_, 1);
    if (!IntersectRects(InflatedRect(bounds_, 1), clip_)) return;
    dc_.IntersectClipPolygon(shape);
    dc_.SetPen({.Style = TDevicePenStyle::Null});
    // Bands meet edge to edge; smoothing would leave a seam between them.
    dc_.SetAntialiasing(false);
    dc_.SetMixMode(TMixMode::Copy);
    PrepareColours();
    if (shade_ < 4) {
      PaintStraightBands();
    } else {
      PaintDiagonalBands();
    }
  }

 private:
  void PrepareColours() {
    std::int32_t r0, g0, b0;
    SplitRGB(brush_.Color, r0, g0, b0);
    std::int32_t r1 = r0, g1 = g0, b1 = b0;
    const bool shade_end = shade_ % 2 == 0;
    bands_ = shade_end ? ShadeRGB(r1, g1, b1, brush_.Level) : ShadeRGB(r0, g0, b0, brush_.Level);
    const std::int32_t width = bounds_.Right - bounds_.Left;
    const std::int32_t height = bounds_.Bottom - bounds_.Top;
    if (shade_ < 2) {
      bands_ = std::max(1, std::min(bands_, width));
    } else if (shade_ < 4) {
      bands_ = std::max(1, std::min(bands_, height));
    } else {
      const std::int32_t diagonal =
          TrueRound(std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height));
      bands_ = std::min(bands_, diagonal);
      if (bands_ <= 1) bands_ = 2;
    }
    const auto n = static_cast<float>(bands_);
    colour_ = {static_cast<float>(r0), static_cast<float>(g0), static_cast<float>(b0)};
    step_ = {(r1 - r0) / n, (g1 - g0) / n, (b1 - b0) / n};
  }

  TColor CurrentColour() const { return MakeRGB(Channel(colour_.red), Channel(colour_.green), Channel(colour_.blue)); }

  void NextColour() {
    colour_.red += step_.red;
    colour_.green += step_.green;
    colour_.blue += step_.blue;
  }

  void PaintStraightBands() {
    const bool vertical = shade_ < 2;
    const float extent = static_cast<float>(vertical ? bounds_.Right - bounds_.Left : bounds_.Bottom - bounds_.Top);
    const float band = extent / static_cast<float>(bands_);
    float offset = 0;
    for (std::int32_t i = 0; i <= bands_; ++i) {
      const std::int32_t from = RoundSingle(offset);
      const std::int32_t to = RoundSingle(offset + band);
      // Bands reach one pixel past the shape's last row and column; the clip ends them.
      const TRect area = vertical ? TRect{bounds_.Left + from, bounds_.Top, bounds_.Left + to + 1, bounds_.Bottom + 1}
                                  : TRect{bounds_.Left, bounds_.Top + from, bounds_.Right + 1, bounds_.Top + to + 1};
      if (IntersectRects(area, clip_)) {
        dc_.SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = CurrentColour()});
        dc_.FillRect(area);
      }
      offset += band;
      NextColour();
    }
  }

  void PaintDiagonalBands() {
    const std::int32_t w = std::max(1, bounds_.Right - bounds_.Left);
    const std::int32_t h = std::max(1, bounds_.Bottom - bounds_.Top);
    std::int32_t s = TrueRound(static_cast<double>(w) * bands_ / (w + h));
    if (s == 0) s = 1;
    std::int32_t t = bands_ - s;
    if (t == 0) t = 1;
    const float a = static_cast<float>(w) / static_cast<float>(t);
    const float b = static_cast<float>(h) / static_cast<float>(s);
    const bool from_bottom = shade_ == 5 || shade_ == 6;
    const std::int32_t left = bounds_.Left;
    const std::int32_t right = bounds_.Right + 1;
    const std::int32_t top = bounds_.Top;
    const std::int32_t bottom = bounds_.Bottom + 1;
    auto p = [&](std::int32_t k) -> TPoint {
      if (k < s) return {left, from_bottom ? bottom - RoundSingle(k * b) : top + RoundSingle(k * b)};
      return {left + RoundSingle((k - s) * a), from_bottom ? top : bottom};
    };
    auto q = [&](std::int32_t k) -> TPoint {
      if (k < t) return {left + RoundSingle(k * a), from_bottom ? bottom : top};
      return {right, from_bottom ? bottom - RoundSingle((k - t) * b) : top + RoundSingle((k - t) * b)};
    };
    for (std::int32_t i = 0; i < bands_; ++i) {
      // Each band reaches over the next, which is painted over it, so that no seam shows between them.
      const std::int32_t far = std::min(i + 2, bands_);
      const std::array<TPoint, 4> band = {p(i), q(i), q(far), p(far)};
      TRect band_bounds;
      PointsBounds(band, band_bounds);
      if (IntersectRects(InflatedRect(band_bounds, 1), clip_)) {
        dc_.SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = CurrentColour() | (brush_.Color & kFlagBits)});
        dc_.Polygon(band);
      }
      NextColour();
    }
  }

  TDeviceContext& dc_;
  const TGrBrushInfo& brush_;
  std::uint8_t shade_;
  TRect bounds_;
  TRect clip_;
  std::int32_t bands_ = 1;
  TChannels colour_{};
  TChannels step_{};
};

template <std::uint8_t Shade, TFamily Family>
void ShadedFillProc(TDeviceRecord& device, const TGrBrushInfo& brush, std::span<const TPoint> points) {
  if (!device.DC || points.size() < 2) return;
  TShadedFill(*device.DC, brush, Shade).Paint(points, Family);
}

template <TFamily Family, std::size_t... Shades>
constexpr std::array<TFillProc, kShadeCount> MakeFills(std::index_sequence<Shades...>) {
  return {&ShadedFillProc<static_cast<std::uint8_t>(Shades), Family>...};
}

constexpr auto kDeviceFills = MakeFills<TFamily::Device>(std::make_index_sequence<kShadeCount>());
constexpr auto kPlainFills = MakeFills<TFamily::Plain>(std::make_index_sequence<kShadeCount>());

}  // namespace

void SplitRGB(TColor color, std::int32_t& red, std::int32_t& green, std::int32_t& blue) {
  red = RedOf(color);
  green = GreenOf(color);
  blue = BlueOf(color);
}

TColor MakeRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return static_cast<TColor>(red + green * 256 + blue * 65536);
}

std::int32_t ShadeRGB(std::int32_t& red, std::int32_t& green, std::int32_t& blue, std::int32_t amount) {
  amount = std::clamp(amount, -kMaxAmount, kMaxAmount);
  std::int32_t largest = 0;
  for (std::int32_t* channel : {&red, &green, &blue}) {
    const std::int32_t before = *channel;
    if (amount < 0) {
      *channel = TrueRound(static_cast<double>(before) * (amount + kMaxAmount) / kMaxAmount);
    } else {
      *channel = before + TrueRound(static_cast<double>(kFullChannel - before) * amount / kMaxAmount);
    }
    largest = std::max(largest, std::abs(*channel - before));
  }
  return std::min(kMaxBands, largest);
}

void HalfShadeColor(TColor& color, std::int32_t amount) {
  std::int32_t red, green, blue;
  SplitRGB(color, red, green, blue);
  std::int32_t shaded_red = red, shaded_green = green, shaded_blue = blue;
  ShadeRGB(shaded_red, shaded_green, shaded_blue, amount);
  color = MakeRGB(TrueRound((red + shaded_red) / 2.0), TrueRound((green + shaded_green) / 2.0),
                  TrueRound((blue + shaded_blue) / 2.0));
}

TFillProc DeviceShadedFill(std::uint8_t shade) { return shade < kShadeCount ? kDeviceFills[shade] : nullptr; }
TFillProc PlainShadedFill(std::uint8_t shade) { return shade < kShadeCount ? kPlainFills[shade] : nullptr; }

}  // namespace ventrolo
