#include "base/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "base/numbers.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kBoundsEmptyLow = 2147483647;
constexpr std::int32_t kBoundsEmptyHigh = -2147483647;
/// The single-precision bounds and the unset point use the most negative 32-bit value as a marker.
constexpr float kUnsetCoordinate = -2147483648.0f;
constexpr float kSetThreshold = -2147483547.0f;
constexpr float kRBoundsEmpty = std::numeric_limits<float>::max();

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

TRPoint Lerp(TRPoint a, TRPoint b, double t) {
  return {static_cast<float>(a.X + (b.X - a.X) * t), static_cast<float>(a.Y + (b.Y - a.Y) * t)};
}

bool Within(double value, double a, double b, double tolerance) {
  return value >= std::min(a, b) - tolerance && value <= std::max(a, b) + tolerance;
}

/// A tolerance for "lies within the extent" that grows with the coordinates, so that a crossing computed in
/// floats is not lost at an end point.
double ExtentTolerance(TRPoint a, TRPoint b) {
  return 1e-5 * std::max({1.0f, std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y)});
}

template <typename Rect>
void OrderCorners(Rect& r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
}

template <typename Rect, typename Coordinate>
void Shift(Rect& r, Coordinate dx, Coordinate dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}

}  // namespace

// ---- Integer rectangles -------------------------------------------------------------------------------------

void NormalizeRect(TRect& r) { OrderCorners(r); }

TRect OrderedRectCopy(TRect r) {
  OrderCorners(r);
  return r;
}

TRect UnionRect(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

TRect IntersectRect(const TRect& a, const TRect& b) {
  const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                     std::min(a.Bottom, b.Bottom)};
  return common.IsEmpty() ? TRect{} : common;
}

TRect RectFromPoints(TPoint a, TPoint b) { return OrderedRectCopy({a.X, a.Y, b.X, b.Y}); }

std::int32_t RectCenterX(const TRect& r) {
  return TrueRound((static_cast<double>(r.Left) + static_cast<double>(r.Right)) / 2);
}

void OffsetRectTo(TRect& r, std::int32_t dx, std::int32_t dy) { Shift(r, dx, dy); }

void OffsetPointTo(TPoint& p, std::int32_t dx, std::int32_t dy) {
  p.X = SaturatedAdd(p.X, dx);
  p.Y = SaturatedAdd(p.Y, dy);
}

void OffsetPoints(std::span<TPoint> points, std::int32_t dx, std::int32_t dy) {
  for (TPoint& p : points) OffsetPointTo(p, dx, dy);
}

std::int32_t SaturatedAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void InflateRectSigned(TRect& r, std::int32_t dx, std::int32_t dy) {
  const std::int64_t sx = r.Left <= r.Right ? std::int64_t{dx} : -std::int64_t{dx};
  const std::int64_t sy = r.Top <= r.Bottom ? std::int64_t{dy} : -std::int64_t{dy};
  auto grow = [](std::int32_t& edge, std::int64_t by) {
    edge = static_cast<std::int32_t>(std::clamp<std::int64_t>(edge + by, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  grow(r.Left, -sx);
  grow(r.Right, sx);
  grow(r.Top, -sy);
  grow(r.Bottom, sy);
}

void TransposeRect(TRect& r) {
  std::swap(r.Left, r.Top);
  std::swap(r.Right, r.Bottom);
}

std::vector<TPoint> RectToPolygon(const TRect& r) {
  return {{r.Left, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}, {r.Right, r.Top}, {r.Left, r.Top}};
}

// ---- Bounds -------------------------------------------------------------------------------------------------

void ResetBounds(TRect& r) { r = {kBoundsEmptyLow, kBoundsEmptyLow, kBoundsEmptyHigh, kBoundsEmptyHigh}; }

void UnionRectangles(TRect& r, const TRect& other) {
  r.Left = std::min(r.Left, other.Left);
  r.Top = std::min(r.Top, other.Top);
  r.Right = std::max(r.Right, other.Right);
  r.Bottom = std::max(r.Bottom, other.Bottom);
}

void ExtendBoundsPt(TRect& r, TPoint p) { UnionRectangles(r, {p.X, p.Y, p.X, p.Y}); }

void ExtendBoundsRPt(TRect& r, float x, float y) { ExtendBoundsPt(r, {RoundSingleClamped(x), RoundSingleClamped(y)}); }

void PointsBounds(std::span<const TPoint> points, TRect& r) {
  if (points.empty()) return;
  ResetBounds(r);
  for (TPoint p : points) ExtendBoundsPt(r, p);
}

TRPoint BoundsCenter(const TRect& r) {
  return {static_cast<float>((static_cast<double>(r.Left) + r.Right) / 2),
          static_cast<float>((static_cast<double>(r.Top) + r.Bottom) / 2)};
}

void ResetRBounds(TRRect& r) { r = {kRBoundsEmpty, kRBoundsEmpty, -kRBoundsEmpty, -kRBoundsEmpty}; }

void ExtendRBounds(TRRect& r, const TRRect& other) {
  if (other.IsInverted()) return;
  if (r.IsInverted()) {
    r = other;
    return;
  }
  r.Left = std::min(r.Left, other.Left);
  r.Top = std::min(r.Top, other.Top);
  r.Right = std::max(r.Right, other.Right);
  r.Bottom = std::max(r.Bottom, other.Bottom);
}

void ExtendRBoundsPt(TRRect& r, float x, float y) { ExtendRBounds(r, {x, y, x, y}); }

void ExtendRBoundsByRect(TRRect& r, const TRect& other) { ExtendRBounds(r, RectToRRect(OrderedRectCopy(other))); }

// ---- Single-precision points and rectangles ----------------------------------------------------------------

void NormalizeRRect(TRRect& r) { OrderCorners(r); }

TRRect OrderedRRectCopy(TRRect r) {
  OrderCorners(r);
  return r;
}

void OffsetRRect(TRRect& r, float dx, float dy) { Shift(r, dx, dy); }

void InflateRRect(TRRect& r, float dx, float dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
}

TRRect UnionRRect(const TRRect& a, const TRRect& b) {
  if (a.IsInverted() && b.IsInverted()) return {0, 0, -1, -1};
  if (a.IsInverted()) return b;
  if (b.IsInverted()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

bool IntersectRRect(const TRRect& a, const TRRect& b, TRRect& result) {
  const TRRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                      std::min(a.Bottom, b.Bottom)};
  if (common.Left >= common.Right || common.Top >= common.Bottom) return false;
  result = common;
  return true;
}

bool PtInRRect(const TRRect& r, TRPoint p) {
  return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}

TRPoint RMidPoint(TRPoint a, TRPoint b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

TRPoint RBoundsCenter(const TRRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TRect RRectToRect(const TRRect& r) {
  return {RoundSingleClamped(r.Left), RoundSingleClamped(r.Top), RoundSingleClamped(r.Right),
          RoundSingleClamped(r.Bottom)};
}

TRRect RectToRRect(const TRect& r) {
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
          static_cast<float>(r.Bottom)};
}

TPoint RPointToPoint(TRPoint p) { return {RoundSingleClamped(p.X), RoundSingleClamped(p.Y)}; }

std::vector<TRPoint> PointsToRPoints(std::span<const TPoint> points) {
  std::vector<TRPoint> result;
  result.reserve(points.size());
  for (TPoint p : points) result.push_back(PointToRPoint(p));
  return result;
}

std::vector<TPoint> RPointsToPoints(std::span<const TRPoint> points) {
  std::vector<TPoint> result;
  result.reserve(points.size());
  for (TRPoint p : points) result.push_back(RPointToPoint(p));
  return result;
}

void ResetRPoint(TRPoint& p) { p = {kUnsetCoordinate, kUnsetCoordinate}; }

bool RPointIsSet(TRPoint p) { return p.X > kSetThreshold; }

std::size_t FirstUnsetRPoint(std::span<const TRPoint> points) {
  const auto unset = std::find_if(points.begin(), points.end(), [](TRPoint p) { return !RPointIsSet(p); });
  return static_cast<std::size_t>(unset - points.begin());
}

void OrderRange(TRange& r) {
  if (r.Lo > r.Hi) std::swap(r.Lo, r.Hi);
}

std::uint32_t PointToLong(TPoint p) {
  return static_cast<std::uint16_t>(p.X) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.Y)) << 16);
}

TPoint LongToPoint(std::uint32_t value) {
  return {static_cast<std::int16_t>(value & 0xFFFF), static_cast<std::int16_t>(value >> 16)};
}

// ---- Mappings -------------------------------------------------------------------------------------------------

void CalcRangeMapping(const TRange& source, const TRange& destination, float& scale, float& offset) {
  const float extent = source.Hi - source.Lo;
  scale = (destination.Hi - destination.Lo) / (extent == 0 ? 1.0f : extent);
  offset = destination.Lo - source.Lo * scale;
}

void CalcRRectMapping(const TRRect& source, const TRRect& destination, TRPoint& scale, TRPoint& offset) {
  CalcRangeMapping({source.Left, source.Right}, {destination.Left, destination.Right}, scale.X, offset.X);
  CalcRangeMapping({source.Top, source.Bottom}, {destination.Top, destination.Bottom}, scale.Y, offset.Y);
}

void CalcRectMapping(const TRect& source, const TRect& destination, TRPoint& scale, TRPoint& offset) {
  CalcRRectMapping(RectToRRect(source), RectToRRect(destination), scale, offset);
}

void CalcFitMapping(const TRRect& source, const TRRect& destination, float& scale, TRPoint& offset) {
  const float sw = std::fabs(source.Width());
  const float sh = std::fabs(source.Height());
  const float fx = sw > 0 ? std::fabs(destination.Width()) / sw : std::numeric_limits<float>::infinity();
  const float fy = sh > 0 ? std::fabs(destination.Height()) / sh : std::numeric_limits<float>::infinity();
  scale = std::min(fx, fy);
  if (!std::isfinite(scale)) scale = 1.0f;
  const TRPoint sourceCentre = RBoundsCenter(source);
  const TRPoint destinationCentre = RBoundsCenter(destination);
  offset = destinationCentre - sourceCentre * scale;
}

void CalcPointMapping(TRPoint& scale, TRPoint& offset, TRPoint source, TRPoint target, float factor) {
  scale = {factor, factor};
  offset = target - source * factor;
}

TRPoint MapRPoint(TRPoint p, TRPoint scale, TRPoint offset) {
  return {p.X * scale.X + offset.X, p.Y * scale.Y + offset.Y};
}

void MapRPoints(std::span<TRPoint> points, TRPoint scale, TRPoint offset) {
  for (TRPoint& p : points) p = MapRPoint(p, scale, offset);
}

void MapRRect(TRRect& r, TRPoint scale, TRPoint offset) {
  const TRPoint a = MapRPoint({r.Left, r.Top}, scale, offset);
  const TRPoint b = MapRPoint({r.Right, r.Bottom}, scale, offset);
  r = {a.X, a.Y, b.X, b.Y};
}

void MapPoints(std::span<TPoint> points, TRPoint scale, TRPoint offset) {
  for (TPoint& p : points) p = RPointToPoint(MapRPoint(PointToRPoint(p), scale, offset));
}

void MapRect(TRect& r, TRPoint scale, TRPoint offset) {
  TRRect mapped = RectToRRect(r);
  MapRRect(mapped, scale, offset);
  r = RRectToRect(mapped);
}

// ---- Distances and directions -------------------------------------------------------------------------------

float PointDistance(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
}

float RPointDist(TRPoint a, TRPoint b) { return PointDistance(a.X, a.Y, b.X, b.Y); }

float PointDist(TPoint a, TPoint b) {
  return static_cast<float>(std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y));
}

TRPoint RPointDirection(TRPoint a, TRPoint b, float* length) {
  const float distance = RPointDist(a, b);
  if (length) *length = distance;
  if (distance == 0) return {0, 0};
  return {(b.X - a.X) / distance, (b.Y - a.Y) / distance};
}

TRPoint PointDirection(TPoint a, TPoint b) { return RPointDirection(PointToRPoint(a), PointToRPoint(b)); }

// ---- Lines and segments ---------------------------------------------------------------------------------------

int PointSideOfLine(float px, float py, float x1, float y1, float x2, float y2) {
  return Cross(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1, static_cast<double>(px) - x1,
               static_cast<double>(py) - y1) >= 0
             ? 1
             : -1;
}

float SignedDistToLine(float px, float py, float x1, float y1, float x2, float y2) {
  const double length = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  if (length < kGeometryEpsilon) return 0;
  const double cross = Cross(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1, static_cast<double>(px) - x1,
                             static_cast<double>(py) - y1);
  return static_cast<float>(cross / length);
}

bool PointsOnOppositeSides(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const double dx = static_cast<double>(x4) - x3;
  const double dy = static_cast<double>(y4) - y3;
  const double side1 = Cross(dx, dy, static_cast<double>(x1) - x3, static_cast<double>(y1) - y3);
  const double side2 = Cross(dx, dy, static_cast<double>(x2) - x3, static_cast<double>(y2) - y3);
  return (side1 < 0 && side2 > 0) || (side1 > 0 && side2 < 0);
}

bool LineCoefficients(float& a, float& b, float& c, float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double length = std::hypot(dx, dy);
  if (length < kGeometryEpsilon) return false;
  a = static_cast<float>(dy / length);
  b = static_cast<float>(-dx / length);
  c = static_cast<float>((dx * y1 - dy * x1) / length);
  return true;
}

TRPoint PerpendicularFoot(float x, float y, float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double lengthSquared = dx * dx + dy * dy;
  if (lengthSquared < kGeometryEpsilon * kGeometryEpsilon) return {x1, y1};
  const double t = ((static_cast<double>(x) - x1) * dx + (static_cast<double>(y) - y1) * dy) / lengthSquared;
  return {static_cast<float>(x1 + t * dx), static_cast<float>(y1 + t * dy)};
}

void MirrorPointAcrossLine(float& x, float& y, float x1, float y1, float x2, float y2) {
  if (PointDistance(x1, y1, x2, y2) < kGeometryEpsilon) return;
  const TRPoint foot = PerpendicularFoot(x, y, x1, y1, x2, y2);
  x = 2 * foot.X - x;
  y = 2 * foot.Y - y;
}

bool SegmentsIntersect(TRPoint a1, TRPoint a2, TRPoint b1, TRPoint b2, TRPoint& hit, bool onSegments) {
  const double ax = static_cast<double>(a2.X) - a1.X, ay = static_cast<double>(a2.Y) - a1.Y;
  const double bx = static_cast<double>(b2.X) - b1.X, by = static_cast<double>(b2.Y) - b1.Y;
  const double denominator = Cross(ax, ay, bx, by);
  if (std::fabs(denominator) < kGeometryEpsilon * std::max(1.0, std::hypot(ax, ay) * std::hypot(bx, by))) return false;
  const double cx = static_cast<double>(b1.X) - a1.X, cy = static_cast<double>(b1.Y) - a1.Y;
  const double t = Cross(cx, cy, bx, by) / denominator;
  const double u = Cross(cx, cy, ax, ay) / denominator;
  constexpr double kOnSegment = 1e-9;
  if (onSegments && (t < -kOnSegment || t > 1 + kOnSegment || u < -kOnSegment || u > 1 + kOnSegment)) return false;
  hit = Lerp(a1, a2, t);
  return true;
}

bool SegmentLineIntersect(TRPoint s1, TRPoint s2, TRPoint p, TRPoint d, TRPoint& hit) {
  TRPoint crossing;
  if (!SegmentsIntersect(s1, s2, p, p + d, crossing, false)) return false;
  const double tolerance = ExtentTolerance(s1, s2);
  if (!Within(crossing.X, s1.X, s2.X, tolerance) || !Within(crossing.Y, s1.Y, s2.Y, tolerance)) return false;
  if ((static_cast<double>(crossing.X) - p.X) * d.X < 0 || (static_cast<double>(crossing.Y) - p.Y) * d.Y < 0)
    return false;
  hit = crossing;
  return true;
}

bool IntSegmentsIntersect(TPoint a1, TPoint a2, TPoint b1, TPoint b2, TPoint& hit) {
  TRPoint crossing;
  if (!SegmentsIntersect(PointToRPoint(a1), PointToRPoint(a2), PointToRPoint(b1), PointToRPoint(b2), crossing, false))
    return false;
  const TPoint rounded = RPointToPoint(crossing);
  if (!Within(rounded.X, a1.X, a2.X, 0) || !Within(rounded.Y, a1.Y, a2.Y, 0) || !Within(rounded.X, b1.X, b2.X, 0) ||
      !Within(rounded.Y, b1.Y, b2.Y, 0))
    return false;
  hit = rounded;
  return true;
}

bool ClipSegmentToRect(const TRect& r, TPoint& a, TPoint& b) {
  // Liang and Barsky: the part of a + t (b - a), 0 <= t <= 1, inside each of the four edges.
  const TRect box = OrderedRectCopy(r);
  const double dx = static_cast<double>(b.X) - a.X;
  const double dy = static_cast<double>(b.Y) - a.Y;
  double enter = 0, leave = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.X) - box.Left, static_cast<double>(box.Right) - a.X,
                       static_cast<double>(a.Y) - box.Top, static_cast<double>(box.Bottom) - a.Y};
  for (int edge = 0; edge < 4; ++edge) {
    if (p[edge] == 0) {
      if (q[edge] < 0) return false;
      continue;
    }
    const double t = q[edge] / p[edge];
    if (p[edge] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  const TRPoint start = PointToRPoint(a);
  const TRPoint end = PointToRPoint(b);
  if (enter > 0) a = RPointToPoint(Lerp(start, end, enter));
  if (leave < 1) b = RPointToPoint(Lerp(start, end, leave));
  return true;
}

int CrossSegmentWithRRect(const TRRect& r, TRPoint a, TRPoint b, TRPoint& p1, TRPoint& p2) {
  const TRRect box = OrderedRRectCopy(r);
  const TRPoint corners[4][2] = {{{box.Left, box.Top}, {box.Right, box.Top}},
                                 {{box.Right, box.Top}, {box.Right, box.Bottom}},
                                 {{box.Right, box.Bottom}, {box.Left, box.Bottom}},
                                 {{box.Left, box.Bottom}, {box.Left, box.Top}}};
  std::vector<TRPoint> crossings;
  for (const auto& edge : corners) {
    TRPoint hit;
    if (!SegmentsIntersect(a, b, edge[0], edge[1], hit, true)) continue;
    // A crossing through a corner meets two edges; it counts once.
    const bool seen = std::any_of(crossings.begin(), crossings.end(),
                                  [&](TRPoint other) { return RPointDist(other, hit) < kGeometryEpsilon; });
    if (!seen && crossings.size() < 2) crossings.push_back(hit);
  }
  switch (crossings.size()) {
    case 0:
      p1 = a;
      p2 = b;
      return 0;
    case 1:
      if (PtInRRect(box, a)) {
        p1 = a;
        p2 = crossings[0];
      } else {
        // A segment that only touches the rectangle keeps the touching point alone.
        p1 = crossings[0];
        p2 = PtInRRect(box, b) ? b : crossings[0];
      }
      return 1;
    default:
      if (RPointDist(a, crossings[1]) < RPointDist(a, crossings[0])) std::swap(crossings[0], crossings[1]);
      p1 = crossings[0];
      p2 = crossings[1];
      return 2;
  }
}

bool PtNearSegment(TRPoint p, TRPoint a, TRPoint b, float tolerance) {
  const double dx = static_cast<double>(b.X) - a.X;
  const double dy = static_cast<double>(b.Y) - a.Y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0;
  if (lengthSquared > 0) t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSquared, 0.0, 1.0);
  return std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y) <= tolerance;
}

bool PtInSegmentBox1(TRPoint p, TRPoint a, TRPoint b) {
  return Within(p.X, a.X, b.X, 1.0) && Within(p.Y, a.Y, b.Y, 1.0);
}

// ---- Angles and rotations -----------------------------------------------------------------------------------

float VertexAngle(float x1, float y1, float x2, float y2, float x3, float y3) {
  const double ax = static_cast<double>(x1) - x2, ay = static_cast<double>(y1) - y2;
  const double bx = static_cast<double>(x3) - x2, by = static_cast<double>(y3) - y2;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la < kGeometryEpsilon || lb < kGeometryEpsilon) return 0;
  double angle = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
  if (Cross(ax, ay, bx, by) > 0) angle = 2 * std::numbers::pi - angle;
  return angle >= 2 * std::numbers::pi ? 0.0f : static_cast<float>(angle);
}

float NormalizeAngle2Pi(float angle) {
  constexpr float kTwoPi = 6.28318f;
  constexpr float kRelativeTolerance = 1e-7f;
  if (!std::isfinite(angle)) return 0;
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0) angle += kTwoPi;
  if (std::fabs(angle) < kGeometryEpsilon) return 0;
  if (std::fabs(angle - kTwoPi) <= kRelativeTolerance * kTwoPi) return 0;
  return angle;
}

double RadToDegSigned(double angle) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  angle = std::fmod(angle, kTwoPi);
  if (angle <= -std::numbers::pi) angle += kTwoPi;
  if (angle > std::numbers::pi) angle -= kTwoPi;
  return angle * 180 / std::numbers::pi;
}

float DirectionAngleDeg(TRPoint a, TRPoint b) {
  // The page's y axis points down, so counter-clockwise as seen is the negative cross product.
  const double cross = Cross(a.X, a.Y, b.X, b.Y);
  const double dot = static_cast<double>(a.X) * b.X + static_cast<double>(a.Y) * b.Y;
  return static_cast<float>(std::atan2(-cross, dot) * 180 / std::numbers::pi);
}

float SegmentAngleDeg(TRPoint a1, TRPoint a2, TRPoint b1, TRPoint b2) {
  return DirectionAngleDeg(RPointDirection(a1, a2), RPointDirection(b1, b2));
}

void RotatePointSinCos(float& x, float& y, float cx, float cy, float cos, float sin) {
  const double dx = static_cast<double>(x) - cx;
  const double dy = static_cast<double>(y) - cy;
  x = static_cast<float>(cx + dx * cos + dy * sin);
  y = static_cast<float>(cy - dx * sin + dy * cos);
}

TRPoint PointsCentroid(std::span<const TRPoint> points) {
  if (points.empty()) return {};
  double x = 0.0;
  double y = 0.0;
  for (const TRPoint& p : points) {
    x += p.X;
    y += p.Y;
  }
  const auto n = static_cast<double>(points.size());
  return {static_cast<float>(x / n), static_cast<float>(y / n)};
}

double BestTurnAngle(std::span<const TRPoint> from, std::span<const TRPoint> to) {
  const TRPoint a0 = PointsCentroid(from);
  const TRPoint b0 = PointsCentroid(to);
  double dot = 0.0;
  double cross = 0.0;
  for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
    const double ax = from[i].X - a0.X;
    const double ay = from[i].Y - a0.Y;
    const double bx = to[i].X - b0.X;
    const double by = to[i].Y - b0.Y;
    dot += ax * bx + ay * by;
    cross += ax * by - ay * bx;
  }
  return std::atan2(cross, dot);
}

void RotateQuarter(float& x, float& y) {
  const float oldX = x;
  x = -y;
  y = oldX;
}

void RotatePointQuarters(QuarterTurn turn, float& x, float& y, float cx, float cy) {
  const float dx = x - cx;
  const float dy = y - cy;
  switch (turn) {
    case QuarterTurn::One:
      x = cx + dy, y = cy - dx;
      break;
    case QuarterTurn::Half:
      x = cx - dx, y = cy - dy;
      break;
    case QuarterTurn::ThreeQuarters:
      x = cx - dy, y = cy + dx;
      break;
    case QuarterTurn::None:
      break;
  }
}

void PointAtDistance(float& x, float& y, float x1, float y1, float x0, float y0, float dist) {
  const double length = std::hypot(static_cast<double>(x1) - x0, static_cast<double>(y1) - y0);
  if (length < kGeometryEpsilon) {
    x = x1;
    y = y1;
    return;
  }
  x = static_cast<float>(x0 + (static_cast<double>(x1) - x0) * dist / length);
  y = static_cast<float>(y0 + (static_cast<double>(y1) - y0) * dist / length);
}

void PointAtDistanceAngle(float& x, float& y, float x1, float y1, float x0, float y0, float angle, float dist) {
  PointAtDistance(x, y, x1, y1, x0, y0, dist);
  RotatePointSinCos(x, y, x0, y0, static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
}

void PointAtDistanceQuarter(QuarterTurn turn, float& x, float& y, float x1, float y1, float x0, float y0, float dist) {
  PointAtDistance(x, y, x1, y1, x0, y0, dist);
  RotatePointQuarters(turn, x, y, x0, y0);
}

}  // namespace ventrolo
