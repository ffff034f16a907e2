#include "base/polygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numbers.h"

namespace ventrolo {

namespace {

template <typename Point>
bool EvenOddInside(double px, double py, std::span<const Point> points) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const double yi = points[i].Y, yj = points[j].Y;
    if (yi == yj || (yi > py) == (yj > py)) continue;
    const double x = points[i].X + (py - yi) * (static_cast<double>(points[j].X) - points[i].X) / (yj - yi);
    if (px < x) inside = !inside;
  }
  return inside;
}

/// Enough points on a curve of this radius that no chord strays more than half a unit from it.
int StepsForFullTurn(double radius) {
  constexpr double kMaxDeviation = 0.5;
  constexpr int kMinSteps = 8;
  constexpr int kMaxSteps = 720;
  if (radius <= kMaxDeviation) return kMinSteps;
  const double step = 2 * std::acos(1 - kMaxDeviation / radius);
  return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / step)), kMinSteps, kMaxSteps);
}

void AppendDistinct(std::vector<TPoint>& outline, TPoint p) {
  if (outline.empty() || !(outline.back() == p)) outline.push_back(p);
}

void Close(std::vector<TPoint>& outline) {
  if (!outline.empty()) outline.push_back(outline.front());
}

/// The quarter arc of a corner, from angle `from` to `from` + 90 degrees, on the page (y down).
void AppendArc(std::vector<TPoint>& outline, double cx, double cy, double rx, double ry, double from, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const double t = (from + 90.0 * i / steps) * std::numbers::pi / 180;
    AppendDistinct(outline, {TrueRound(cx + rx * std::cos(t)), TrueRound(cy - ry * std::sin(t))});
  }
}

TRPoint LeftNormal(TRPoint from, TRPoint to) {
  const TRPoint d = RPointDirection(from, to);
  return {d.Y, -d.X};
}

/// The corner point where the offset lines of the edges before and after `vertex` meet, the mitre cut to
/// four times the distance.
TRPoint MitreJoin(TRPoint before, TRPoint vertex, TRPoint after, float distance) {
  constexpr float kMitreLimit = 4.0f;
  const TRPoint n1 = LeftNormal(before, vertex);
  const TRPoint n2 = LeftNormal(vertex, after);
  TRPoint sum = n1 + n2;
  const float sumLength = std::hypot(sum.X, sum.Y);
  if (sumLength < kGeometryEpsilon) return vertex + n1 * distance;  // the path turns back on itself
  const TRPoint bisector = sum * (1.0f / sumLength);
  const float cosHalf = bisector.X * n1.X + bisector.Y * n1.Y;
  const float mitre = std::min(1.0f / std::max(cosHalf, 1.0f / kMitreLimit), kMitreLimit);
  return vertex + bisector * (distance * mitre);
}

}  // namespace

bool PtInPolygon(TPoint p, std::span<const TPoint> points) {
  return points.size() >= 3 && EvenOddInside(p.X, p.Y, points);
}

bool PtInPolygon(TRPoint p, std::span<const TRPoint> points) {
  return points.size() >= 3 && EvenOddInside(p.X, p.Y, points);
}

bool PtInEllipse(TPoint p, const TRect& r) {
  const double a = std::max(std::fabs(static_cast<double>(r.Right) - r.Left) / 2, 1.0);
  const double b = std::max(std::fabs(static_cast<double>(r.Bottom) - r.Top) / 2, 1.0);
  const double dx = (p.X - (static_cast<double>(r.Left) + r.Right) / 2) / a;
  const double dy = (p.Y - (static_cast<double>(r.Top) + r.Bottom) / 2) / b;
  return dx * dx + dy * dy <= 1;
}

bool PtNearEllipse(const TRect& r, TPoint p, TPoint tolerance) {
  const double a = std::fabs(static_cast<double>(r.Right) - r.Left) / 2;
  const double b = std::fabs(static_cast<double>(r.Bottom) - r.Top) / 2;
  const double dx = p.X - (static_cast<double>(r.Left) + r.Right) / 2;
  const double dy = p.Y - (static_cast<double>(r.Top) + r.Bottom) / 2;
  auto inside = [&](double ha, double hb) {
    if (ha <= 0 || hb <= 0) return false;
    return (dx / ha) * (dx / ha) + (dy / hb) * (dy / hb) <= 1;
  };
  return inside(a + std::abs(tolerance.X), b + std::abs(tolerance.Y)) &&
         !inside(a - std::abs(tolerance.X), b - std::abs(tolerance.Y));
}

bool PtNearPolyline(TPoint p, std::span<const TPoint> points, float tolerance) {
  if (points.size() == 1) return PointDist(p, points[0]) <= tolerance;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (PtNearSegment(PointToRPoint(p), PointToRPoint(points[i - 1]), PointToRPoint(points[i]), tolerance)) return true;
  }
  return false;
}

std::vector<TPoint> EllipsePolygon(const TRect& r) {
  const TRect box = OrderedRectCopy(r);
  const double a = (static_cast<double>(box.Right) - box.Left) / 2;
  const double b = (static_cast<double>(box.Bottom) - box.Top) / 2;
  const double cx = box.Left + a, cy = box.Top + b;
  const int steps = StepsForFullTurn(std::max(a, b));
  std::vector<TPoint> outline;
  outline.reserve(steps + 1);
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * std::numbers::pi * i / steps;
    AppendDistinct(outline, {TrueRound(cx + a * std::cos(t)), TrueRound(cy - b * std::sin(t))});
  }
  Close(outline);
  return outline;
}

std::vector<TPoint> RoundRectPolygon(const TRect& r, std::int32_t rx, std::int32_t ry) {
  const TRect box = OrderedRectCopy(r);
  const double hx = std::min(std::abs(static_cast<double>(rx)), (static_cast<double>(box.Right) - box.Left) / 2);
  const double hy = std::min(std::abs(static_cast<double>(ry)), (static_cast<double>(box.Bottom) - box.Top) / 2);
  if (hx <= 0 || hy <= 0) return RectToPolygon(box);
  const int steps = std::max(2, StepsForFullTurn(std::max(hx, hy)) / 4);
  std::vector<TPoint> outline;
  // The same turning sense as `RectToPolygon`: top left, bottom left, bottom right, top right.
  AppendArc(outline, box.Left + hx, box.Top + hy, hx, hy, 90, steps);
  AppendArc(outline, box.Left + hx, box.Bottom - hy, hx, hy, 180, steps);
  AppendArc(outline, box.Right - hx, box.Bottom - hy, hx, hy, 270, steps);
  AppendArc(outline, box.Right - hx, box.Top + hy, hx, hy, 0, steps);
  Close(outline);
  return outline;
}

std::vector<TRPoint> OffsetPolyline(std::span<const TRPoint> points, bool closed, float distance) {
  if (points.size() < 3) return {};
  const std::size_t n = points.size();
  std::vector<TRPoint> result;
  result.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!closed && i == 0) {
      result.push_back(points[0] + LeftNormal(points[0], points[1]) * distance);
    } else if (!closed && i == n - 1) {
      result.push_back(points[i] + LeftNormal(points[i - 1], points[i]) * distance);
    } else {
      result.push_back(MitreJoin(points[(i + n - 1) % n], points[i], points[(i + 1) % n], distance));
    }
  }
  return result;
}

TRPoint PolygonLabelPoint(std::span<const TRPoint> points) {
  if (points.empty()) return {0, 0};
  double area = 0, cx = 0, cy = 0;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const double cross =
        static_cast<double>(points[j].X) * points[i].Y - static_cast<double>(points[i].X) * points[j].Y;
    area += cross;
    cx += (static_cast<double>(points[j].X) + points[i].X) * cross;
    cy += (static_cast<double>(points[j].Y) + points[i].Y) * cross;
  }
  if (std::fabs(area) < kGeometryEpsilon) return points[0];
  const TRPoint centre{static_cast<float>(cx / (3 * area)), static_cast<float>(cy / (3 * area))};
  if (PtInPolygon(centre, points)) return centre;
  std::vector<double> crossings;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const double yi = points[i].Y, yj = points[j].Y;
    if (yi == yj || (yi > centre.Y) == (yj > centre.Y)) continue;
    crossings.push_back(points[i].X + (centre.Y - yi) * (static_cast<double>(points[j].X) - points[i].X) / (yj - yi));
  }
  std::sort(crossings.begin(), crossings.end());
  double bestWidth = -1, bestX = centre.X;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    if (crossings[i + 1] - crossings[i] > bestWidth) {
      bestWidth = crossings[i + 1] - crossings[i];
      bestX = (crossings[i] + crossings[i + 1]) / 2;
    }
  }
  return {static_cast<float>(bestX), centre.Y};
}

}  // namespace ventrolo
