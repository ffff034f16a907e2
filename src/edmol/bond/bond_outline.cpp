#include "edmol/bond/bond_outline.h"

#include <algorithm>
#include <cmath>

namespace ventrolo {

namespace {

float Cross(TRPoint o, TRPoint a, TRPoint b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

}  // namespace

void ConvexHullInPlace(std::vector<TRPoint>& points) {
  if (points.empty()) return;
  std::sort(points.begin(), points.end(), [](TRPoint a, TRPoint b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return;
  std::vector<TRPoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const TRPoint& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  points = std::move(hull);
}

void OffsetPolygonInPlace(std::vector<TRPoint>& points, float distance) {
  ConvexHullInPlace(points);
  const std::size_t n = points.size();
  if (n == 0) return;
  if (n < 3) {
    // A line (the outline of a single bond) widens into the rectangle around it, a point into a square.
    const TRPoint a = points.front();
    const TRPoint b = points.back();
    const float length = std::hypot(b.X - a.X, b.Y - a.Y);
    const TRPoint u = length > 1e-6f ? TRPoint{(b.X - a.X) / length, (b.Y - a.Y) / length} : TRPoint{1.0f, 0.0f};
    const TRPoint side{-u.Y * distance, u.X * distance};
    const TRPoint along = u * distance;
    points = {a - along - side, b + along - side, b + along + side, a - along + side};
    return;
  }
  // Each vertex moves along the bisector of its two edges' outward normals, far enough that both edges move
  // by the distance.
  std::vector<TRPoint> moved(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TRPoint prev = points[(i + n - 1) % n];
    const TRPoint cur = points[i];
    const TRPoint next = points[(i + 1) % n];
    const auto outward = [](TRPoint a, TRPoint b) {
      const float dx = b.X - a.X;
      const float dy = b.Y - a.Y;
      const float len = std::max(std::hypot(dx, dy), 1e-6f);
      return TRPoint{dy / len, -dx / len};
    };
    const TRPoint n1 = outward(prev, cur);
    const TRPoint n2 = outward(cur, next);
    TRPoint bisector{n1.X + n2.X, n1.Y + n2.Y};
    const float len = std::hypot(bisector.X, bisector.Y);
    if (len < 1e-6f) {
      moved[i] = cur + n1 * distance;
      continue;
    }
    bisector = bisector * (1.0f / len);
    const float cosine = std::max(bisector.X * n1.X + bisector.Y * n1.Y, 0.2f);
    moved[i] = cur + bisector * (distance / cosine);
  }
  points = std::move(moved);
}

std::vector<TRPoint> IntersectPolygons(std::span<const TRPoint> a, std::span<const TRPoint> b) {
  std::vector<TRPoint> subject(a.begin(), a.end());
  std::vector<TRPoint> clip(b.begin(), b.end());
  ConvexHullInPlace(subject);
  ConvexHullInPlace(clip);
  if (subject.size() < 3 || clip.size() < 3) return {};
  // Clipping the one convex outline by each edge of the other, keeping the inner side.
  for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
    const TRPoint p1 = clip[e];
    const TRPoint p2 = clip[(e + 1) % clip.size()];
    std::vector<TRPoint> kept;
    for (std::size_t i = 0; i < subject.size(); ++i) {
      const TRPoint cur = subject[i];
      const TRPoint next = subject[(i + 1) % subject.size()];
      const float c1 = Cross(p1, p2, cur);
      const float c2 = Cross(p1, p2, next);
      if (c1 >= 0) kept.push_back(cur);
      if ((c1 >= 0) != (c2 >= 0)) {
        const float t = c1 / (c1 - c2);
        kept.push_back({cur.X + (next.X - cur.X) * t, cur.Y + (next.Y - cur.Y) * t});
      }
    }
    subject = std::move(kept);
  }
  return subject;
}

std::optional<TLineSpan> LineInsidePolygon(TRPoint origin, TRPoint direction, std::span<const TRPoint> points) {
  std::vector<TRPoint> hull(points.begin(), points.end());
  ConvexHullInPlace(hull);
  if (hull.size() < 3) return std::nullopt;
  // Each edge that the line passes through gives one distance; for a convex outline the nearest and the
  // farthest bound the part inside.
  const auto side = [&](TRPoint p) { return direction.X * (p.Y - origin.Y) - direction.Y * (p.X - origin.X); };
  const auto along = [&](TRPoint p) { return direction.X * (p.X - origin.X) + direction.Y * (p.Y - origin.Y); };
  std::optional<TLineSpan> inside;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const TRPoint p = hull[i];
    const TRPoint q = hull[(i + 1) % hull.size()];
    const float sp = side(p);
    const float sq = side(q);
    if ((sp > 0 && sq > 0) || (sp < 0 && sq < 0) || sp == sq) continue;
    const float s = sp / (sp - sq);
    const float t = along(p + (q - p) * s);
    if (!inside) inside = TLineSpan{t, t};
    inside->From = std::min(inside->From, t);
    inside->To = std::max(inside->To, t);
  }
  if (!inside || inside->Length() <= 0) return std::nullopt;
  return inside;
}

}  // namespace ventrolo
