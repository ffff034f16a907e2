#include <gtest/gtest.h>

#include <cmath>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/stream_errors.h"
#include "document/shapes/geom_shape.h"
#include "support/stored_bytes.h"

namespace ventrolo {
namespace {

using test::Stored;

TEST(GeomShape, EmptyAndSingleVertexShapes) {
  TGeomShape shape;
  EXPECT_EQ(shape.Count(), 0);
  EXPECT_TRUE(shape.IsEmpty());
  EXPECT_FALSE(shape.IsClosed());
  EXPECT_TRUE(shape.GetPointArray().empty());
  EXPECT_EQ(shape.GetBounds(), (TRRect{0, 0, -1, -1}));
  shape.AddPoint(10, 20);
  shape.Close();
  EXPECT_EQ(shape.Count(), 1);
  EXPECT_FALSE(shape.IsClosed()) << "closing a single vertex does nothing";
  EXPECT_EQ(shape.GetPointArray(), (std::vector<TPoint>{{10, 20}}));
}

TEST(GeomShape, RingEndsWithItsFirstPointAndAddPointStraightensTheCurve) {
  TGeomShape shape;
  shape.AddPoint(0, 0);
  shape.AddBezierPoint(100, 0, 30, -30, 30, 30);
  shape.AddPoint(100, 100);
  EXPECT_FALSE(shape.VertexAt(1)->IsCurve());
  EXPECT_TRUE(shape.First()->IsCurve());
  TGeomShape straight;
  straight.AddPoint(0, 0);
  straight.AddBezierPoint(100, 0, 30, -30, 30, 30);
  straight.AddPoint(200, 0);
  straight.VertexAt(0)->SetLine();
  EXPECT_EQ(straight.VertexAt(1)->InHandle, TRPoint{}) << "a straight segment has no handles";
  shape.Close();
  const auto points = shape.GetPointArray();
  ASSERT_GE(points.size(), 4u);
  EXPECT_EQ(points.front(), points.back());
}

TEST(GeomShape, RoundRectRadiusIsLimitedToHalfTheShorterSide) {
  TGeomShape shape;
  shape.SetRoundRect(0, 0, 100, 40, 500);
  ASSERT_EQ(shape.Count(), 8);
  EXPECT_FLOAT_EQ(shape.VertexAt(0)->X, 20);
  EXPECT_FLOAT_EQ(shape.VertexAt(1)->X, 80);
  EXPECT_EQ(shape.GetBounds(), (TRRect{0, 0, 100, 40}));
}

TEST(GeomShape, EllipseBoundsAndSplitAtTheMiddleOfAQuarter) {
  TGeomShape shape;
  shape.SetEllipse(0, 0, 200, 200);
  const TRRect bounds = shape.GetBounds();
  EXPECT_NEAR(bounds.Left, 0, 0.01);
  EXPECT_NEAR(bounds.Bottom, 200, 0.01);
  TVertex* split = shape.SplitVertexAt(shape.First(), 0.5f);
  ASSERT_TRUE(split);
  EXPECT_EQ(shape.Count(), 5);
  // 45 degrees from the centre, on the circle.
  EXPECT_NEAR(split->X - 100, 100 / std::sqrt(2.0f), 0.2);
  EXPECT_NEAR(100 - split->Y, 100 / std::sqrt(2.0f), 0.2);
  EXPECT_NEAR(split->InHandle.X, split->OutHandle.X, 1e-3);
  EXPECT_NEAR(split->InHandle.Y, split->OutHandle.Y, 1e-3);
}

TEST(GeomShape, FlatteningACurveStaysNearItAndACollapsedCurveIsOnePoint) {
  TGeomShape circle;
  circle.SetEllipse(0, 0, 1000, 1000);
  for (TPoint p : circle.GetPointArray()) {
    EXPECT_NEAR(std::hypot(p.X - 500.0, p.Y - 500.0), 500.0, 5.0);
  }
  TVertex a(10, 10);
  TVertex b(10, 10);
  a.Next = &b;
  a.Kind = kVertexCurve;
  std::vector<TPoint> points;
  EXPECT_EQ(a.Flatten(points, false), 1);
  EXPECT_EQ(points.size(), 1u);
}

TEST(GeomShape, CutArcKeepsTheClockwisePartAndSameDirectionsKeepTheRing) {
  TGeomShape shape;
  shape.SetEllipse(0, 0, 200, 200);
  TGeomShape same;
  same.Assign(shape);
  same.CutArc(300, 100, 300, 100);
  EXPECT_TRUE(same.IsClosed());
  // From the right (3 o'clock) clockwise to the bottom (6 o'clock).
  shape.CutArc(300, 100, 100, 300);
  EXPECT_FALSE(shape.IsClosed());
  EXPECT_NEAR(shape.First()->X, 200, 0.5);
  EXPECT_NEAR(shape.Last()->Y, 200, 0.5);
  const TRRect bounds = shape.GetBounds();
  EXPECT_GT(bounds.Left, 95);
  EXPECT_LT(bounds.Top, 100.5);
}

TEST(GeomShape, StoredFormRoundTripsAndReadsOnlyTheHandlesItHolds) {
  TGeomShape shape;
  shape.AddPoint(1, 2);
  shape.AddBezierPoint(50, 60, 3, 4, 5, 6);
  shape.AddPoint(70, 80);
  shape.Link();
  const std::string bytes = Stored(shape);
  TMemStream stream(bytes);
  const auto loaded = TGeomShape::Load(stream);
  EXPECT_TRUE(loaded->IsClosed());
  EXPECT_EQ(Stored(*loaded), bytes);

  // A vertex whose predecessor is a curve, itself straight: one handle, the in-handle.
  TMemStream record;
  record.WriteByte(kVertexLine | kVertexStoredInHandle);
  for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) record.WriteSingle(v);
  record.WriteByte(kVertexLine);
  record.SeekTo(0);
  const TVertex vertex(record);
  EXPECT_EQ(vertex.InHandle, (TRPoint{3, 4}));
  EXPECT_EQ(vertex.OutHandle, TRPoint{});
  EXPECT_EQ(record.GetPos(), 1 + 8 + 8);
}

TEST(GeomShape, DamagedStreamsRaiseAndTooManyVerticesFailTheStream) {
  TGeomShape shape;
  shape.SetEllipse(0, 0, 10, 10);
  const std::string bytes = Stored(shape);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TMemStream stream(bytes.substr(0, cut));
    EXPECT_THROW(TGeomShape::Load(stream), EFail) << cut;
  }
  TGeomShape big;
  for (int i = 0; i < 40000; ++i) big.AddPoint(static_cast<float>(i), 0);
  TMemStream stream;
  big.Store(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);
}

TEST(GeomShape, JoinShapeDropsTheVertexAtTheJointAndReversesWhenAsked) {
  TGeomShape a;
  a.SetLine(0, 0, 100, 0);
  TGeomShape b;
  b.SetLine(200, 50, 100.5f, 0);
  a.JoinShape(b, true, false);
  ASSERT_EQ(a.Count(), 3);
  EXPECT_FLOAT_EQ(a.Last()->X, 200);
}

TEST(GeomShape, TiedHandlesFollowEachOther) {
  TGeomShape shape;
  shape.AddPoint(0, 0);
  shape.AddBezierPoint(100, 0, 20, 20, 20, -20);
  shape.AddBezierPoint(200, 0, 20, 20, 20, 20);
  TVertex* middle = shape.VertexAt(1);
  middle->Kind |= kVertexAligned | kVertexMatched;
  middle->SetInHandlePoint({70, 10});
  EXPECT_EQ(middle->OutHandle, middle->InHandle);
  middle->UpdateSmoothing();
  EXPECT_TRUE(middle->Kind & kVertexAligned);
}

}  // namespace
}  // namespace ventrolo
