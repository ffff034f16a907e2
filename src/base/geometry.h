// Plane geometry: integer and single-precision points and rectangles, bounds, mappings between rectangles,
// lines, segments, angles and rotations.
//
// The y axis points down, as on the page. An integer `TRect` as an area is right and bottom exclusive: it holds
// the points with Left <= x < Right and Top <= y < Bottom, and it is empty when either extent is not positive.
// The bounds helpers (`ResetBounds`, `ExtendBoundsPt`, ...) instead keep the extreme coordinates of what they
// met, so a bounds rectangle reaches its right and bottom edge. Single-precision rectangles include their edges
// and count as inverted (empty) when Left > Right or Top > Bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ventrolo {

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  /// Right and bottom exclusive; nothing lies in an empty rectangle.
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TRPoint {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TRPoint&, const TRPoint&) = default;
  friend TRPoint operator+(TRPoint a, TRPoint b) { return {a.X + b.X, a.Y + b.Y}; }
  friend TRPoint operator-(TRPoint a, TRPoint b) { return {a.X - b.X, a.Y - b.Y}; }
  friend TRPoint operator*(TRPoint a, float f) { return {a.X * f, a.Y * f}; }
};

struct TRRect {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  bool IsInverted() const { return Left > Right || Top > Bottom; }
  friend bool operator==(const TRRect&, const TRRect&) = default;
};

/// A pair of singles; empty when Lo > Hi.
struct TRange {
  float Lo = 1.0f;
  float Hi = -1.0f;
  bool IsEmpty() const { return Lo > Hi; }
  friend bool operator==(const TRange&, const TRange&) = default;
};

// ---- Integer rectangles -------------------------------------------------------------------------------------

/// Left <= Right and Top <= Bottom, exchanging where needed.
void NormalizeRect(TRect& r);
TRect OrderedRectCopy(TRect r);

/// The union of two areas; an empty one is ignored.
TRect UnionRect(const TRect& a, const TRect& b);

/// The common area; an empty rectangle (all zero) when the two do not overlap.
TRect IntersectRect(const TRect& a, const TRect& b);

/// The rectangle with corners a and b, ordered.
TRect RectFromPoints(TPoint a, TPoint b);
inline TPoint RectTopRight(const TRect& r) { return {r.Right, r.Top}; }
inline TPoint RectBottomLeft(const TRect& r) { return {r.Left, r.Bottom}; }
std::int32_t RectCenterX(const TRect& r);

/// Moves by dx, dy.
void OffsetRectTo(TRect& r, std::int32_t dx, std::int32_t dy);
void OffsetPointTo(TPoint& p, std::int32_t dx, std::int32_t dy);
void OffsetPoints(std::span<TPoint> points, std::int32_t dx, std::int32_t dy);

/// Grows by dx and dy along the rectangle's own orientation (an inverted rectangle grows inverted). The
/// edges stop at the ends of the 32-bit range.
void InflateRectSigned(TRect& r, std::int32_t dx, std::int32_t dy);

/// a + b, held to the 32-bit range: the edges of bounds far off the page never wrap round.
std::int32_t SaturatedAdd(std::int32_t a, std::int32_t b);

/// Exchanges x and y of both corners.
void TransposeRect(TRect& r);

/// The five points (Left, Top), (Left, Bottom), (Right, Bottom), (Right, Top), (Left, Top).
std::vector<TPoint> RectToPolygon(const TRect& r);

// ---- Bounds -------------------------------------------------------------------------------------------------

/// The empty marker for unions: Left and Top 2147483647, Right and Bottom -2147483647.
void ResetBounds(TRect& r);
/// Widens r to include other, with no test for empty rectangles.
void UnionRectangles(TRect& r, const TRect& other);
void ExtendBoundsPt(TRect& r, TPoint p);
/// The point rounded (`RoundSingleClamped`) first.
void ExtendBoundsRPt(TRect& r, float x, float y);
/// The bounds of the points; r is left unchanged for none.
void PointsBounds(std::span<const TPoint> points, TRect& r);
inline bool ZeroWidthRect(const TRect& r) { return r.Right == r.Left; }
TRPoint BoundsCenter(const TRect& r);

/// The inverted (empty) single-precision bounds.
void ResetRBounds(TRRect& r);
/// Widen r to include the other rectangle or point; an inverted other is ignored, an inverted r is replaced.
void ExtendRBounds(TRRect& r, const TRRect& other);
void ExtendRBoundsPt(TRRect& r, float x, float y);
void ExtendRBoundsByRect(TRRect& r, const TRect& other);

// ---- Single-precision points and rectangles ----------------------------------------------------------------

void NormalizeRRect(TRRect& r);
TRRect OrderedRRectCopy(TRRect r);
void OffsetRRect(TRRect& r, float dx, float dy);
/// Widens by dx left and right and by dy top and bottom; negative values shrink.
void InflateRRect(TRRect& r, float dx, float dy);
/// The union; an inverted rectangle is ignored, and both inverted give (0, 0, -1, -1).
TRRect UnionRRect(const TRRect& a, const TRRect& b);
/// True when the overlap is not empty; it goes to result.
bool IntersectRRect(const TRRect& a, const TRRect& b, TRRect& result);
/// Edges included; False for an inverted rectangle.
bool PtInRRect(const TRRect& r, TRPoint p);
TRPoint RMidPoint(TRPoint a, TRPoint b);
TRPoint RBoundsCenter(const TRRect& r);

/// Each coordinate through `RoundSingleClamped`.
TRect RRectToRect(const TRRect& r);
TRRect RectToRRect(const TRect& r);
TPoint RPointToPoint(TRPoint p);
inline TRPoint PointToRPoint(TPoint p) { return {static_cast<float>(p.X), static_cast<float>(p.Y)}; }
std::vector<TRPoint> PointsToRPoints(std::span<const TPoint> points);
std::vector<TPoint> RPointsToPoints(std::span<const TRPoint> points);

/// The marker of a point not yet placed: both coordinates -2147483648.0.
void ResetRPoint(TRPoint& p);
bool RPointIsSet(TRPoint p);
/// The index of the first unset point; the count when all are set.
std::size_t FirstUnsetRPoint(std::span<const TRPoint> points);

/// The empty range (1, -1), and a range with its smaller bound first.
inline void ResetRange(TRange& r) { r = TRange{}; }
void OrderRange(TRange& r);

/// A 16-bit pair packed into 32 bits: x in the low word, y in the high word, each signed.
std::uint32_t PointToLong(TPoint p);
TPoint LongToPoint(std::uint32_t value);

// ---- Mappings between rectangles ------------------------------------------------------------------------------

/// Per axis: scale = destination extent / source extent (a zero source extent counts as 1.0) and
/// offset = destination start - source start * scale, so that x' = x * scale + offset.
void CalcRRectMapping(const TRRect& source, const TRRect& destination, TRPoint& scale, TRPoint& offset);
void CalcRectMapping(const TRect& source, const TRect& destination, TRPoint& scale, TRPoint& offset);
void CalcRangeMapping(const TRange& source, const TRange& destination, float& scale, float& offset);

/// One scale for both axes, the largest at which the source fits the destination, and the offset that
/// centres it there.
void CalcFitMapping(const TRRect& source, const TRRect& destination, float& scale, TRPoint& offset);

/// Scale (factor, factor) and the offset that takes the source point to the target point.
void CalcPointMapping(TRPoint& scale, TRPoint& offset, TRPoint source, TRPoint target, float factor);

TRPoint MapRPoint(TRPoint p, TRPoint scale, TRPoint offset);
void MapRPoints(std::span<TRPoint> points, TRPoint scale, TRPoint offset);
void MapRRect(TRRect& r, TRPoint scale, TRPoint offset);
/// Integer forms, rounded with `RoundSingleClamped`.
void MapPoints(std::span<TPoint> points, TRPoint scale, TRPoint offset);
void MapRect(TRect& r, TRPoint scale, TRPoint offset);

// ---- Distances and directions -------------------------------------------------------------------------------

float PointDistance(float x1, float y1, float x2, float y2);
float RPointDist(TRPoint a, TRPoint b);
float PointDist(TPoint a, TPoint b);

/// The unit direction from a to b; (0, 0) when they coincide. The length goes to `length` when asked.
TRPoint RPointDirection(TRPoint a, TRPoint b, float* length = nullptr);
TRPoint PointDirection(TPoint a, TPoint b);

// ---- Lines and segments ---------------------------------------------------------------------------------------

/// 1 when (x2 - x1)(py - y1) - (px - x1)(y2 - y1) >= 0, else -1.
int PointSideOfLine(float px, float py, float x1, float y1, float x2, float y2);

/// The distance of (px, py) from the line through the two points, signed by `PointSideOfLine`; 0 when the
/// points coincide. The point comes first, as everywhere in this file.
float SignedDistToLine(float px, float py, float x1, float y1, float x2, float y2);

/// True when (x1, y1) and (x2, y2) lie strictly on different sides of the line through the other two.
bool PointsOnOppositeSides(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

/// a, b, c of the line a x + b y + c = 0 through the two points, normalised so that (a, b) is a unit vector;
/// False when the points coincide within 1e-6.
bool LineCoefficients(float& a, float& b, float& c, float x1, float y1, float x2, float y2);

/// The foot of the perpendicular from (x, y) on the line; the first point when the line cannot be formed.
TRPoint PerpendicularFoot(float x, float y, float x1, float y1, float x2, float y2);

/// Reflects the point across the line; unchanged when the line cannot be formed.
void MirrorPointAcrossLine(float& x, float& y, float x1, float y1, float x2, float y2);

/// The crossing of the lines a1-a2 and b1-b2; False for parallel lines and, with `onSegments`, when the
/// crossing lies outside either segment.
bool SegmentsIntersect(TRPoint a1, TRPoint a2, TRPoint b1, TRPoint b2, TRPoint& hit, bool onSegments);

/// True when the ray from p in direction d meets segment s1-s2: the lines are not parallel, the crossing lies
/// within the segment's extent in both coordinates, and (hit - p) * d is not negative in either coordinate.
bool SegmentLineIntersect(TRPoint s1, TRPoint s2, TRPoint p, TRPoint d, TRPoint& hit);

/// Integer segments: True when the lines are not parallel and the crossing, rounded, lies within both
/// segments' extents.
bool IntSegmentsIntersect(TPoint a1, TPoint a2, TPoint b1, TPoint b2, TPoint& hit);

/// Clips segment a-b to the rectangle (edges included), replacing the ends; False when none of it is inside.
bool ClipSegmentToRect(const TRect& r, TPoint& a, TPoint& b);

/// The crossings of segment a-b with the rectangle's edges, taken top, right, bottom, left: the first goes to
/// p1, the next to p2. With one crossing the end inside is kept (p1 := a when a is inside, else p2 := b), and a
/// segment that only touches the rectangle gives the touching point twice; with two, the one nearer a comes
/// first; with none p1 := a and p2 := b. Answers the number of crossings.
int CrossSegmentWithRRect(const TRRect& r, TRPoint a, TRPoint b, TRPoint& p1, TRPoint& p2);

/// True when p lies within the tolerance of segment a-b.
bool PtNearSegment(TRPoint p, TRPoint a, TRPoint b, float tolerance);

/// True when the point lies in the segment's bounding box widened by 1.0 on every side.
bool PtInSegmentBox1(TRPoint p, TRPoint a, TRPoint b);

// ---- Angles and rotations -----------------------------------------------------------------------------------

/// The angle (0 to 2 pi) at the vertex (x2, y2) from the arm toward (x1, y1) to the arm toward (x3, y3): the
/// arccos of the normalised dot product, negated when the cross product of the arms is positive, then brought
/// into 0 .. 2 pi. 0 when an arm is shorter than 1e-6. With this sign, `PointAtDistanceAngle` turned by the
/// result carries the first arm onto the second.
float VertexAngle(float x1, float y1, float x2, float y2, float x3, float y3);

/// Brings an angle into 0 .. 6.28318 by steps of 6.28318, then makes it 0 when it is within 1e-6 of 0 or
/// equals 6.28318 within a relative 1e-7.
float NormalizeAngle2Pi(float angle);

/// The angle brought into (-pi, pi], in degrees.
double RadToDegSigned(double angle);

/// The signed angle in degrees from direction a to direction b, positive counter-clockwise on the page.
float DirectionAngleDeg(TRPoint a, TRPoint b);

/// The signed angle in degrees from segment a to segment b.
float SegmentAngleDeg(TRPoint a1, TRPoint a2, TRPoint b1, TRPoint b2);

/// Rotates about (cx, cy): with dx = x - cx, dy = y - cy, x' = cx + dx cos + dy sin, y' = cy - dx sin + dy cos,
/// so that a positive angle turns counter-clockwise on the page.
void RotatePointSinCos(float& x, float& y, float cx, float cy, float cos, float sin);

/// Turns a direction by a quarter: x becomes -y and y the old x.
void RotateQuarter(float& x, float& y);

/// How `RotatePointQuarters` turns.
enum class QuarterTurn : std::uint8_t { One = 0, Half = 1, ThreeQuarters = 2, None = 3 };

/// Turns about (cx, cy): one quarter maps (x, y) to (cx + (y - cy), cy - (x - cx)).
void RotatePointQuarters(QuarterTurn turn, float& x, float& y, float cx, float cy);

/// The point at distance `dist` from (x0, y0) toward (x1, y1); (x1, y1) itself when the two are closer
/// than 1e-6.
void PointAtDistance(float& x, float& y, float x1, float y1, float x0, float y0, float dist);

/// `PointAtDistance`, then turned about (x0, y0) by the angle (as `RotatePointSinCos`).
void PointAtDistanceAngle(float& x, float& y, float x1, float y1, float x0, float y0, float angle, float dist);

/// The mean of the points; the origin for none.
TRPoint PointsCentroid(std::span<const TRPoint> points);

/// The angle in radians that turns the points of `from`, about their centroid, best onto those of `to`, about
/// theirs, in the least-squares sense: x' = x cos - y sin, y' = x sin + y cos. The spans are of one length.
double BestTurnAngle(std::span<const TRPoint> from, std::span<const TRPoint> to);

/// `PointAtDistance`, then turned about (x0, y0) as `RotatePointQuarters`.
void PointAtDistanceQuarter(QuarterTurn turn, float& x, float& y, float x1, float y1, float x0, float y0, float dist);

}  // namespace ventrolo
