#include "edmol/objects/ring_circle.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace ventrolo {

namespace {

constexpr float kPi = 3.14159f;
/// The angle sum of a polygon walked the wrong way misses (n - 2) pi by far more than this.
constexpr float kAngleSumTolerance = 0.1745327777777778f;
/// Angles closer than two degrees count as equal.
constexpr float kSameAngle = 0.03490655555555556f;
constexpr float kRadiusShare = 0.75f;
constexpr float kNoCandidate = 2147483648.0f;
constexpr float kCandidateLimit = 2147483637.0f;
constexpr float kParallel = 1e-6f;
constexpr float kMinSideLength = 1.0f;
constexpr float kSideLengthTolerance = 0.05f;
/// A point far to the right, whose direction from a vertex is the horizontal.
constexpr float kHorizontalReach = 1000.0f;

std::size_t Wrap(std::ptrdiff_t i, std::size_t n) {
  const auto m = static_cast<std::ptrdiff_t>(n);
  return static_cast<std::size_t>(((i % m) + m) % m);
}

std::vector<float> VertexAngles(std::span<const TRPoint> p) {
  const std::size_t n = p.size();
  std::vector<float> angles(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TRPoint& a = p[Wrap(static_cast<std::ptrdiff_t>(i) - 1, n)];
    const TRPoint& c = p[(i + 1) % n];
    angles[i] = VertexAngle(a.X, a.Y, p[i].X, p[i].Y, c.X, c.Y);
  }
  return angles;
}

/// The free distance from the centre along the line through it with normal (nx, ny).
float FreeDistance(std::span<const TRPoint> p, TRPoint centre, float nx, float ny) {
  const float c0 = -nx * centre.X - ny * centre.Y;
  float best = kNoCandidate;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const TRPoint& s = p[i];
    const TRPoint& e = p[(i + 1) % p.size()];
    float a = 0, b = 0, c = 0;
    if (!LineCoefficients(a, b, c, s.X, s.Y, e.X, e.Y)) continue;
    const float det = a * ny - nx * b;
    if (std::fabs(det) < kParallel) continue;
    const TRPoint hit{(b * c0 - ny * c) / det, (c * nx - c0 * a) / det};
    if (PtInSegmentBox1(hit, s, e)) best = std::min(best, RPointDist(hit, centre));
  }
  if (best > kCandidateLimit) {
    for (const TRPoint& point : p) best = std::min(best, RPointDist(point, centre));
  }
  return best;
}

/// Half-axes along a line through the centre with coefficients (a, b) and across it.
void AxesAlong(std::span<const TRPoint> p, TRPoint centre, float a, float b, float& d1, float& d2) {
  d1 = FreeDistance(p, centre, a, b);
  d2 = FreeDistance(p, centre, b, -a);
}

}  // namespace

std::optional<TRingCircle> CalcRingCircle(std::span<const TRPoint> polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return std::nullopt;
  std::vector<TRPoint> p(polygon.begin(), polygon.end());
  TRPoint centre{};
  for (const TRPoint& point : p) centre = centre + point;
  centre = centre * (1.0f / static_cast<float>(n));

  std::vector<float> angles = VertexAngles(p);
  const float sum = std::accumulate(angles.begin(), angles.end(), 0.0f);
  if (std::fabs(sum - kPi * static_cast<float>(n - 2)) > kAngleSumTolerance) {
    std::reverse(p.begin(), p.end());
    angles = VertexAngles(p);
  }
  const std::size_t k = static_cast<std::size_t>(std::max_element(angles.begin(), angles.end()) - angles.begin());
  const float largest = angles[k];

  std::size_t j = (k + n - 1) % n;
  for (std::size_t m = 1; m < n; ++m) {
    const std::size_t at = (k + m) % n;
    if (std::fabs(angles[at] - largest) > kSameAngle) {
      j = at;
      break;
    }
  }
  TRingCircle circle{};
  float d1 = 0, d2 = 0;
  if ((j + 1) % n == k) {
    d1 = d2 = std::fabs(SignedDistToLine(centre.X, centre.Y, p[0].X, p[0].Y, p[1].X, p[1].Y));
  } else {
    bool found = false;
    for (std::size_t i = 0; i < n && !found; ++i) {
      const std::size_t before = Wrap(static_cast<std::ptrdiff_t>(i) - 1, n);
      const std::size_t after = (i + 1) % n;
      const TRPoint& q = p[before];
      const TRPoint& r = p[i];
      const TRPoint& s = p[after];
      const float rs = RPointDist(r, s);
      float a = 0, b = 0, c = 0;
      if (std::fabs(angles[before] - angles[after]) < kSameAngle && rs >= kMinSideLength &&
          std::fabs(RPointDist(r, q) - rs) <= kSideLengthTolerance * rs &&
          LineCoefficients(a, b, c, r.X, r.Y, centre.X, centre.Y)) {
        AxesAlong(p, centre, a, b, d1, d2);
        circle.Angle = VertexAngle(r.X + kHorizontalReach, r.Y, r.X, r.Y, centre.X, centre.Y);
        found = true;
      }
    }
    if (!found) {
      std::size_t j2 = (k + 1) % n;
      for (std::size_t m = 1; m < n; ++m) {
        const std::size_t at = (k + n - m) % n;
        if (std::fabs(angles[at] - largest) > kSameAngle) {
          j2 = at;
          break;
        }
      }
      float a = 0, b = 0, c = 0;
      if (LineCoefficients(a, b, c, p[j2].X, p[j2].Y, p[j].X, p[j].Y)) {
        AxesAlong(p, centre, a, b, d1, d2);
        circle.Angle = VertexAngle(p[j2].X + kHorizontalReach, p[j2].Y, p[j2].X, p[j2].Y, p[j].X, p[j].Y);
      }
    }
  }
  const float r1 = kRadiusShare * d1;
  const float r2 = kRadiusShare * d2;
  circle.Centre = centre;
  circle.Rect = {centre.X - r1, centre.Y - r2, centre.X + r1, centre.Y + r2};
  return circle;
}

}  // namespace ventrolo
