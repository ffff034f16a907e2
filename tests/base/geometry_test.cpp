#include "base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/affine.h"
#include "base/polygons.h"

namespace ventrolo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(Rectangles, AreasAreRightAndBottomExclusiveAndEmptyOnesAreIgnored) {
  const TRect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({30, 25}));
  EXPECT_FALSE(r.Contains({15, 40}));
  EXPECT_EQ(r.Width(), 20);
  EXPECT_FALSE(TRect({5, 5, 5, 9}).Contains({5, 5}));
  EXPECT_EQ(UnionRect(r, {0, 0, 0, 100}), r);
  EXPECT_EQ(UnionRect(r, {0, 0, 12, 21}), (TRect{0, 0, 30, 40}));
  EXPECT_EQ(IntersectRect(r, {25, 35, 50, 50}), (TRect{25, 35, 30, 40}));
  EXPECT_TRUE(IntersectRect(r, {30, 20, 40, 40}).IsEmpty());
  TRect inverted{30, 40, 10, 20};
  NormalizeRect(inverted);
  EXPECT_EQ(inverted, r);
  InflateRectSigned(inverted, 1, 2);
  EXPECT_EQ(inverted, (TRect{9, 18, 31, 42}));
  TRect reversed{30, 40, 10, 20};
  InflateRectSigned(reversed, 1, 2);
  EXPECT_EQ(reversed, (TRect{31, 42, 9, 18}));
}

TEST(Rectangles, BoundsAndSinglePrecisionUnions) {
  TRect bounds;
  ResetBounds(bounds);
  ExtendBoundsPt(bounds, {3, -2});
  ExtendBoundsRPt(bounds, 7.5f, 4.4f);
  EXPECT_EQ(bounds, (TRect{3, -2, 8, 4}));
  TRect untouched{1, 2, 3, 4};
  PointsBounds({}, untouched);
  EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));

  const TRRect inverted{0, 0, -1, -1};
  EXPECT_EQ(UnionRRect(inverted, inverted), (TRRect{0, 0, -1, -1}));
  EXPECT_EQ(UnionRRect(inverted, {1, 1, 2, 2}), (TRRect{1, 1, 2, 2}));
  TRRect grown;
  ResetRBounds(grown);
  ExtendRBoundsPt(grown, 1, 5);
  ExtendRBounds(grown, inverted);
  ExtendRBoundsPt(grown, -1, 2);
  EXPECT_EQ(grown, (TRRect{-1, 2, 1, 5}));
  EXPECT_TRUE(PtInRRect({0, 0, 2, 2}, {2, 2}));
  EXPECT_FALSE(PtInRRect({2, 2, 0, 0}, {1, 1}));
  EXPECT_EQ(RRectToRect({0.5f, -0.5f, 3e9f, -3e9f}), (TRect{1, -1, 2147483647, -2147483647}));

  TRPoint unset;
  ResetRPoint(unset);
  EXPECT_FALSE(RPointIsSet(unset));
  const std::vector<TRPoint> points = {{1, 1}, unset, {2, 2}};
  EXPECT_EQ(FirstUnsetRPoint(points), 1u);
  EXPECT_EQ(LongToPoint(PointToLong({-5, 300})), (TPoint{-5, 300}));
}

TEST(Mappings, RectangleOntoRectangle) {
  TRPoint scale, offset;
  CalcRRectMapping({0, 0, 10, 20}, {100, 100, 120, 110}, scale, offset);
  EXPECT_EQ(MapRPoint({10, 20}, scale, offset), (TRPoint{120, 110}));
  CalcRRectMapping({5, 5, 5, 5}, {0, 0, 3, 3}, scale, offset);
  EXPECT_EQ(scale, (TRPoint{3, 3}));  // a zero source extent counts as 1
  float fit = 0;
  CalcFitMapping({0, 0, 10, 20}, {0, 0, 100, 100}, fit, offset);
  EXPECT_FLOAT_EQ(fit, 5);
  EXPECT_EQ(MapRPoint({5, 10}, {fit, fit}, offset), (TRPoint{50, 50}));
  CalcPointMapping(scale, offset, {1, 2}, {10, 10}, 2);
  EXPECT_EQ(MapRPoint({1, 2}, scale, offset), (TRPoint{10, 10}));
}

TEST(Angles, VertexAngleCarriesTheFirstArmOntoTheSecond) {
  // The first arm points right; the second straight down on the page (y grows downward).
  EXPECT_NEAR(VertexAngle(1, 0, 0, 0, 0, 1), 3 * kPi / 2, 1e-6);
  EXPECT_NEAR(VertexAngle(1, 0, 0, 0, 0, -1), kPi / 2, 1e-6);
  EXPECT_NEAR(VertexAngle(1, 0, 0, 0, -1, 0), kPi, 1e-6);
  EXPECT_EQ(VertexAngle(1, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(VertexAngle(0, 0, 0, 0, 1, 0), 0);  // an arm of length 0
  for (const TRPoint second : {TRPoint{0, 1}, TRPoint{-3, -4}, TRPoint{2, 0.5f}, TRPoint{-1, 0.01f}}) {
    const TRPoint vertex{5, 5}, first{9, 7};
    const float angle = VertexAngle(first.X, first.Y, vertex.X, vertex.Y, vertex.X + second.X, vertex.Y + second.Y);
    float x = 0, y = 0;
    PointAtDistanceAngle(x, y, first.X, first.Y, vertex.X, vertex.Y, angle, 1);
    const TRPoint expected = RPointDirection({0, 0}, second);
    EXPECT_NEAR(x - vertex.X, expected.X, 1e-5);
    EXPECT_NEAR(y - vertex.Y, expected.Y, 1e-5);
  }
}

TEST(Angles, NormalisingAndDegrees) {
  EXPECT_NEAR(NormalizeAngle2Pi(-kPi / 2), 6.28318f - kPi / 2, 1e-5);
  EXPECT_EQ(NormalizeAngle2Pi(6.28318f), 0);
  EXPECT_EQ(NormalizeAngle2Pi(5e-7f), 0);
  EXPECT_NEAR(NormalizeAngle2Pi(20), 20 - 3 * 6.28318f, 1e-4);
  EXPECT_DOUBLE_EQ(RadToDegSigned(std::numbers::pi), 180);
  EXPECT_DOUBLE_EQ(RadToDegSigned(-std::numbers::pi), 180);
  EXPECT_NEAR(RadToDegSigned(3 * std::numbers::pi / 2), -90, 1e-9);
  EXPECT_NEAR(DirectionAngleDeg({1, 0}, {0, -1}), 90, 1e-5);  // up on the page: counter-clockwise
  EXPECT_NEAR(SegmentAngleDeg({0, 0}, {2, 0}, {0, 0}, {0, 3}), -90, 1e-5);
}

TEST(Rotations, QuartersAndSinCosTurnTheSameWay) {
  float x = 3, y = 1;
  RotatePointQuarters(QuarterTurn::One, x, y, 1, 1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, -1);
  float rx = 3, ry = 1;
  RotatePointSinCos(rx, ry, 1, 1, 0, 1);
  EXPECT_NEAR(rx, x, 1e-6);
  EXPECT_NEAR(ry, y, 1e-6);
  RotatePointQuarters(QuarterTurn::Half, x, y, 1, 1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 3);
  RotatePointQuarters(QuarterTurn::None, x, y, 1, 1);
  EXPECT_EQ(y, 3);
  float dx = 1, dy = 0;
  RotateQuarter(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 1);
  PointAtDistanceQuarter(QuarterTurn::One, x, y, 10, 0, 0, 0, 2);
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, -2, 1e-6);
  PointAtDistance(x, y, 7, 7, 7, 7, 3);
  EXPECT_EQ(x, 7);
}

TEST(Lines, SideDistanceAndFeet) {
  // The line runs right along y = 0; y grows downward, so (0, 2) lies to the right of travel as seen.
  EXPECT_EQ(PointSideOfLine(0, 2, -1, 0, 1, 0), 1);
  EXPECT_EQ(PointSideOfLine(0, -2, -1, 0, 1, 0), -1);
  EXPECT_FLOAT_EQ(SignedDistToLine(0, 2, -1, 0, 1, 0), 2);
  EXPECT_FLOAT_EQ(SignedDistToLine(0, -2, -1, 0, 1, 0), -2);
  EXPECT_EQ(SignedDistToLine(3, 3, 1, 1, 1, 1), 0);
  EXPECT_TRUE(PointsOnOppositeSides(0, 1, 0, -1, -1, 0, 1, 0));
  EXPECT_FALSE(PointsOnOppositeSides(0, 1, 0, 0, -1, 0, 1, 0));
  float a, b, c;
  ASSERT_TRUE(LineCoefficients(a, b, c, 0, 1, 2, 1));
  EXPECT_NEAR(a * 5 + b * 1 + c, 0, 1e-6);
  EXPECT_FALSE(LineCoefficients(a, b, c, 1, 1, 1, 1));
  EXPECT_EQ(PerpendicularFoot(3, 4, 0, 0, 10, 0), (TRPoint{3, 0}));
  float mx = 3, my = 4;
  MirrorPointAcrossLine(mx, my, 0, 0, 10, 0);
  EXPECT_EQ(my, -4);
}

TEST(Segments, CrossingsAndClipping) {
  TRPoint hit;
  ASSERT_TRUE(SegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}, hit, true));
  EXPECT_EQ(hit, (TRPoint{1, 1}));
  EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 1}, {3, 0}, {4, -1}, hit, true));
  EXPECT_TRUE(SegmentsIntersect({0, 0}, {1, 1}, {3, 0}, {4, -1}, hit, false));
  EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}, hit, false));
  EXPECT_TRUE(SegmentLineIntersect({0, -1}, {0, 1}, {-5, 0}, {1, 0}, hit));
  EXPECT_FALSE(SegmentLineIntersect({0, -1}, {0, 1}, {-5, 0}, {-1, 0}, hit));  // behind the ray

  TPoint a{-10, 5}, b{20, 5};
  ASSERT_TRUE(ClipSegmentToRect({0, 0, 10, 10}, a, b));
  EXPECT_EQ(a, (TPoint{0, 5}));
  EXPECT_EQ(b, (TPoint{10, 5}));
  TPoint c{-10, -5}, d{-1, -1};
  EXPECT_FALSE(ClipSegmentToRect({0, 0, 10, 10}, c, d));

  TRPoint p1, p2;
  EXPECT_EQ(CrossSegmentWithRRect({0, 0, 10, 10}, {5, -5}, {5, 15}, p1, p2), 2);
  EXPECT_EQ(p1, (TRPoint{5, 0}));
  EXPECT_EQ(p2, (TRPoint{5, 10}));
  EXPECT_EQ(CrossSegmentWithRRect({0, 0, 10, 10}, {5, 15}, {5, -5}, p1, p2), 2);
  EXPECT_EQ(p1, (TRPoint{5, 10}));
  EXPECT_EQ(CrossSegmentWithRRect({0, 0, 10, 10}, {5, 5}, {5, 15}, p1, p2), 1);
  EXPECT_EQ(p1, (TRPoint{5, 5}));
  EXPECT_EQ(p2, (TRPoint{5, 10}));
  EXPECT_EQ(CrossSegmentWithRRect({0, 0, 10, 10}, {-5, 0}, {0, 0}, p1, p2), 1);  // a corner counts once
  EXPECT_EQ(CrossSegmentWithRRect({0, 0, 10, 10}, {2, 2}, {3, 3}, p1, p2), 0);
  EXPECT_EQ(p2, (TRPoint{3, 3}));

  TPoint crossing;
  EXPECT_TRUE(IntSegmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}, crossing));
  EXPECT_EQ(crossing, (TPoint{5, 5}));
  EXPECT_TRUE(PtNearSegment({5, 1}, {0, 0}, {10, 0}, 1));
  EXPECT_FALSE(PtNearSegment({12, 0}, {0, 0}, {10, 0}, 1.5f));
  EXPECT_TRUE(PtInSegmentBox1({11, 0.5f}, {0, 0}, {10, 0}));
}

TEST(Polygons, PointTestsAndOutlines) {
  const std::vector<TPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(PtInPolygon(TPoint{5, 5}, square));
  EXPECT_FALSE(PtInPolygon(TPoint{15, 5}, square));
  const std::vector<TRPoint> ring = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                                     {3, 3}, {3, 7},  {7, 7},   {7, 3},  {3, 3}};
  EXPECT_FALSE(PtInPolygon(TRPoint{5, 5}, ring));  // even-odd: the hole
  EXPECT_TRUE(PtInPolygon(TRPoint{1, 5}, ring));
  EXPECT_TRUE(PtInEllipse({10, 5}, {0, 0, 20, 10}));
  EXPECT_FALSE(PtInEllipse({19, 9}, {0, 0, 20, 10}));
  EXPECT_TRUE(PtNearEllipse({0, 0, 20, 10}, {20, 5}, {1, 1}));
  EXPECT_FALSE(PtNearEllipse({0, 0, 20, 10}, {10, 5}, {1, 1}));
  EXPECT_TRUE(PtNearPolyline({5, 1}, square, 1.5f));

  const std::vector<TPoint> ellipse = EllipsePolygon({0, 0, 200, 100});
  ASSERT_GT(ellipse.size(), 8u);
  EXPECT_EQ(ellipse.front(), ellipse.back());
  for (const TPoint p : ellipse) {
    const double u = (p.X - 100) / 100.0, v = (p.Y - 50) / 50.0;
    EXPECT_NEAR(u * u + v * v, 1, 0.03);
  }
  const std::vector<TPoint> rounded = RoundRectPolygon({0, 0, 100, 50}, 10, 400);
  EXPECT_EQ(rounded.front(), rounded.back());
  TRect box;
  PointsBounds(rounded, box);
  EXPECT_EQ(box, (TRect{0, 0, 100, 50}));
  EXPECT_EQ(RoundRectPolygon({0, 0, 100, 50}, 0, 0), RectToPolygon({0, 0, 100, 50}));
}

TEST(Polygons, OffsetOutlinesAndLabelPoints) {
  // Clockwise on the page: right along the top, down the right side.
  const std::vector<TRPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<TRPoint> outer = OffsetPolyline(square, true, 1);
  ASSERT_EQ(outer.size(), 4u);
  EXPECT_NEAR(outer[0].X, -1, 1e-5);
  EXPECT_NEAR(outer[0].Y, -1, 1e-5);
  EXPECT_NEAR(outer[2].X, 11, 1e-5);
  const std::vector<TRPoint> open = OffsetPolyline(square, false, 1);
  EXPECT_NEAR(open[0].X, 0, 1e-5);
  EXPECT_NEAR(open[0].Y, -1, 1e-5);
  EXPECT_TRUE(OffsetPolyline(std::vector<TRPoint>{{0, 0}, {1, 1}}, false, 1).empty());

  EXPECT_EQ(PolygonLabelPoint(square), (TRPoint{5, 5}));
  const std::vector<TRPoint> horseshoe = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  const TRPoint anchor = PolygonLabelPoint(horseshoe);
  EXPECT_TRUE(PtInPolygon(anchor, horseshoe));
}

TEST(Affine, MapsComposesAndInverts) {
  const TAffineMatrix shift = TranslationMatrix(5, -2);
  EXPECT_EQ(shift.Map({1, 1}), (TRPoint{6, -1}));
  const TAffineMatrix turn = RotationMatrix(kPi / 2, {1, 1});
  float x = 3, y = 1;
  RotatePointSinCos(x, y, 1, 1, 0, 1);
  const TRPoint turned = turn.Map({3, 1});
  EXPECT_NEAR(turned.X, x, 1e-5);
  EXPECT_NEAR(turned.Y, y, 1e-5);
  const TAffineMatrix both = ComposeMatrices(ScalingMatrix(2, 3), shift);
  EXPECT_EQ(both.Map({1, 1}), (TRPoint{7, 1}));
  TAffineMatrix inverse;
  ASSERT_TRUE(InvertMatrix(both, inverse));
  const TRPoint back = inverse.Map(both.Map({4, -7}));
  EXPECT_NEAR(back.X, 4, 1e-5);
  EXPECT_NEAR(back.Y, -7, 1e-5);
  EXPECT_FALSE(InvertMatrix(ScalingMatrix(0, 1), inverse));
  TAffineMatrix reset = both;
  InitIdentityMatrix(reset);
  EXPECT_TRUE(reset.IsIdentity());
}

}  // namespace
}  // namespace ventrolo
