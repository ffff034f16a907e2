#include "ports/port/port_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/numbers.h"
#include "base/polygons.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

// Points per quarter of an arc: enough that a page-sized circle shows no corners.
constexpr int kMinQuarterSteps = 4;
constexpr int kMaxQuarterSteps = 64;
constexpr double kUnitsPerQuarterStep = 8.0;

int QuarterSteps(double radius_x, double radius_y) {
  const double radius = std::max(std::abs(radius_x), std::abs(radius_y));
  return std::clamp(static_cast<int>(std::ceil(radius / kUnitsPerQuarterStep)), kMinQuarterSteps, kMaxQuarterSteps);
}

}  // namespace

TRect InflatedRect(const TRect& rect, std::int32_t by) {
  return {rect.Left - by, rect.Top - by, rect.Right + by, rect.Bottom + by};
}

std::optional<TRect> IntersectRects(const TRect& a, const TRect& b) {
  const TRect common = IntersectRect(a, b);
  if (common.IsEmpty()) return std::nullopt;
  return common;
}

TPoint AlignedOrigin(const TRect& rect, std::int32_t width, std::int32_t height, std::uint8_t align) {
  TPoint origin{rect.Left, rect.Top};
  switch (align & kAlignHorizontalMask) {
    case kAlignRight:
      origin.X = rect.Right - width;
      break;
    case kAlignCentre:
      origin.X = rect.Left + (rect.Right - rect.Left - width) / 2;
      break;
    default:
      break;
  }
  switch (align & kAlignVerticalMask) {
    case kAlignBottom:
      origin.Y = rect.Bottom - height;
      break;
    case kAlignMiddle:
      origin.Y = rect.Top + (rect.Bottom - rect.Top - height) / 2;
      break;
    default:
      break;
  }
  return origin;
}

std::vector<TPoint> RoundRectToPolyPoints(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                          std::int32_t rx, std::int32_t ry) {
  return RoundRectPolygon(OrderedRectCopy({left, top, right, bottom}), std::abs(rx), std::abs(ry));
}

std::vector<TPoint> EllipseToPolyPoints(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return EllipsePolygon(OrderedRectCopy({left, top, right, bottom}));
}

std::vector<TPoint> ArcToPolyPoints(const TRect& rect, TPoint start, TPoint end) {
  const TRect r = OrderedRectCopy(rect);
  const double radius_x = (r.Right - r.Left) / 2.0;
  const double radius_y = (r.Bottom - r.Top) / 2.0;
  const double centre_x = r.Left + radius_x;
  const double centre_y = r.Top + radius_y;
  // The angle on the ellipse where the ray from the centre towards a point meets it.
  auto angle_towards = [&](TPoint p) {
    return std::atan2(-(p.Y - centre_y) / std::max(radius_y, 1e-9), (p.X - centre_x) / std::max(radius_x, 1e-9));
  };
  const double from = angle_towards(start);
  double sweep = angle_towards(end) - from;
  while (sweep <= 0) sweep += 2 * std::numbers::pi;
  const int steps =
      std::max(2, static_cast<int>(std::ceil(4 * QuarterSteps(radius_x, radius_y) * sweep / (2 * std::numbers::pi))));
  std::vector<TPoint> points;
  for (int i = 0; i <= steps; ++i) {
    const double angle = from + sweep * i / steps;
    const TPoint point{TrueRound(centre_x + radius_x * std::cos(angle)),
                       TrueRound(centre_y - radius_y * std::sin(angle))};
    if (points.empty() || !(points.back() == point)) points.push_back(point);
  }
  return points;
}

}  // namespace ventrolo
