#include "graphics/device_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ventrolo {
namespace {

int ScaleAxis(int value, int from_origin, int from_extent, int to_extent, int to_origin) {
  if (from_extent == 0) return to_origin;
  const double scaled = static_cast<double>(value - from_origin) * to_extent / from_extent;
  return static_cast<int>(std::lround(scaled)) + to_origin;
}

}  // namespace

bool TMapping::IsIdentity() const {
  return WindowOrg == TPoint{0, 0} && ViewportOrg == TPoint{0, 0} && WindowExt == ViewportExt;
}

TPoint TDeviceContext::ToDevice(TPoint point) const {
  const TMapping& m = Mapping();
  return {ScaleAxis(point.X, m.WindowOrg.X, m.WindowExt.X, m.ViewportExt.X, m.ViewportOrg.X),
          ScaleAxis(point.Y, m.WindowOrg.Y, m.WindowExt.Y, m.ViewportExt.Y, m.ViewportOrg.Y)};
}

TPoint TDeviceContext::ToLogical(TPoint point) const {
  const TMapping& m = Mapping();
  return {ScaleAxis(point.X, m.ViewportOrg.X, m.ViewportExt.X, m.WindowExt.X, m.WindowOrg.X),
          ScaleAxis(point.Y, m.ViewportOrg.Y, m.ViewportExt.Y, m.WindowExt.Y, m.WindowOrg.Y)};
}

void TDeviceContext::ToDevice(std::span<TPoint> points) const {
  for (TPoint& point : points) point = ToDevice(point);
}

void TDeviceContext::ToLogical(std::span<TPoint> points) const {
  for (TPoint& point : points) point = ToLogical(point);
}

void TDeviceContext::PolylineFine(std::span<const TRPoint> points) {
  std::vector<TPoint> rounded;
  rounded.reserve(points.size());
  for (const TRPoint& point : points)
    rounded.push_back({static_cast<int>(std::lround(point.X)), static_cast<int>(std::lround(point.Y))});
  Polyline(rounded);
}

void TDeviceContext::GradientFill(const TRect& rect, TColor from, TColor to, bool vertical) {
  const TRect device = [&] {
    const TPoint a = ToDevice(TPoint{rect.Left, rect.Top});
    const TPoint b = ToDevice(TPoint{rect.Right, rect.Bottom});
    return TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  }();
  const std::int32_t extent = vertical ? device.Height() : device.Width();
  if (extent <= 0 || device.IsEmpty()) return;
  const TColor start = ResolveColor(from);
  const TColor end = ResolveColor(to);
  const TDeviceBrush kept = Brush();
  const TMapping mapping = Mapping();
  SetMapping({});
  auto channel = [extent](std::uint8_t a, std::uint8_t b, std::int32_t i) {
    return static_cast<std::uint8_t>(a + (static_cast<std::int32_t>(b) - a) * i / extent);
  };
  for (std::int32_t i = 0; i < extent; ++i) {
    SetBrush({.Style = TDeviceBrushStyle::Solid,
              .Color = RGBColor(channel(RedOf(start), RedOf(end), i), channel(GreenOf(start), GreenOf(end), i),
                                channel(BlueOf(start), BlueOf(end), i))});
    FillRect(vertical ? TRect{device.Left, device.Top + i, device.Right, device.Top + i + 1}
                      : TRect{device.Left + i, device.Top, device.Left + i + 1, device.Bottom});
  }
  SetMapping(mapping);
  SetBrush(kept);
}

}  // namespace ventrolo
