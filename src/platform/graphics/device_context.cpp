#include "platform/graphics/device_context.h"

#include <cmath>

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

}  // namespace ventrolo
