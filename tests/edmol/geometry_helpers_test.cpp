// The molecule's pure helpers: the common part of atoms and bonds, the charge text, the typical bond length
// and the circle of an aromatic ring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/mem_stream.h"
#include "edmol/molecule/ed_object.h"
#include "edmol/molecule/typical_bond.h"
#include "edmol/objects/ring_circle.h"

namespace ventrolo::test {
namespace {

TEST(EdObjectState, ChangeMarksRecordWhichBitsWereTouched) {
  TEdObject object(nullptr);
  EXPECT_EQ(object.State, kNewObjectState);
  object.IncludeState(kStateSelected);
  EXPECT_EQ(object.State, 0x66);
  object.IncludeState(kStateSelected);
  EXPECT_EQ(object.State, 0x66) << "an unchanged byte records nothing";
  object.ExcludeState(kStateSelected);
  EXPECT_EQ(object.State, 0x64) << "the bit goes, its change mark stays";
  EXPECT_TRUE(object.HasState(kStateLayoutDue));
  EXPECT_FALSE(object.IsFlagged());
}

TEST(EdObjectStream, SizeFactorRoundTripsAndATinyOneReadsAsOne) {
  for (const auto& [stored, loaded] : std::vector<std::pair<float, float>>{
           {2.5f, 2.5f}, {0.0f, 1.0f}, {1e-7f, 1.0f}, {-1e-7f, 1.0f}, {-2.0f, -2.0f}, {NAN, 1.0f}}) {
    TMemStream stream;
    TEdObject object(nullptr);
    object.SizeFactor = stored;
    object.Store(stream);
    stream.SeekTo(0);
    TEdObject read(stream, nullptr);
    EXPECT_EQ(read.SizeFactor, loaded) << stored;
    EXPECT_EQ(read.State, kNewObjectState);
  }
}

TEST(ChargeText, MagnitudeFromTwoThenSign) {
  EXPECT_EQ(FormatChargeText(0), "0");
  EXPECT_EQ(FormatChargeText(1), "+");
  EXPECT_EQ(FormatChargeText(-1), "-");
  EXPECT_EQ(FormatChargeText(2), "2+");
  EXPECT_EQ(FormatChargeText(-3), "3-");
}

TEST(TypicalLength, TheCrowdedLengthWinsOverTheMean) {
  EXPECT_EQ(FindTypicalLength({}), -1);
  const std::vector<float> same{83.0f, 83.0f, 83.000001f};
  EXPECT_EQ(FindTypicalLength(same), 0);
  // Six ring bonds near 83 and two long stretched bonds: the mean would be about 105.
  const std::vector<float> ring{82.5f, 82.9f, 83.0f, 83.0f, 83.1f, 83.4f, 170.0f, 180.0f};
  const std::ptrdiff_t typical = FindTypicalLength(ring);
  ASSERT_GE(typical, 0);
  EXPECT_NEAR(ring[static_cast<std::size_t>(typical)], 83.0f, 0.5f);
}

TEST(TypicalLength, LongListsCutTheirSumsAndStillFindTheCrowd) {
  std::vector<float> lengths;
  for (int i = 0; i < 200; ++i) lengths.push_back(80.0f + static_cast<float>(i % 7) * 0.5f);
  for (int i = 0; i < 20; ++i) lengths.push_back(300.0f + static_cast<float>(i));
  std::sort(lengths.begin(), lengths.end());
  const std::ptrdiff_t typical = FindTypicalLength(lengths);
  EXPECT_LT(lengths[static_cast<std::size_t>(typical)], 90.0f);
}

std::vector<TRPoint> RegularPolygon(int n, float radius, bool clockwise) {
  std::vector<TRPoint> points;
  for (int i = 0; i < n; ++i) {
    const float angle = (clockwise ? -1.0f : 1.0f) * 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    points.push_back({500.0f + radius * std::cos(angle), 400.0f + radius * std::sin(angle)});
  }
  return points;
}

TEST(RingCircle, ARegularRingGetsACircleAtThreeQuartersOfItsApothemEitherWay) {
  for (const int n : {5, 6, 7}) {
    const float radius = 83.0f;
    const float apothem = radius * std::cos(3.14159265f / static_cast<float>(n));
    for (const bool clockwise : {false, true}) {
      const auto circle = CalcRingCircle(RegularPolygon(n, radius, clockwise));
      ASSERT_TRUE(circle) << n;
      EXPECT_NEAR(circle->Centre.X, 500.0f, 0.01f);
      EXPECT_NEAR(circle->Centre.Y, 400.0f, 0.01f);
      EXPECT_NEAR(circle->Rect.Width() / 2.0f, 0.75f * apothem, 0.05f) << n << " clockwise " << clockwise;
      EXPECT_NEAR(circle->Rect.Height(), circle->Rect.Width(), 0.05f);
    }
  }
}

TEST(RingCircle, AStretchedRingGetsAnEllipseInsideIt) {
  std::vector<TRPoint> hexagon = RegularPolygon(6, 83.0f, false);
  for (TRPoint& point : hexagon) point.X = 500.0f + (point.X - 500.0f) * 1.6f;
  const auto circle = CalcRingCircle(hexagon);
  ASSERT_TRUE(circle);
  const float r1 = circle->Rect.Width() / 2.0f;
  const float r2 = circle->Rect.Height() / 2.0f;
  EXPECT_GT(std::max(r1, r2), std::min(r1, r2) * 1.2f) << "an ellipse, not a circle";
  EXPECT_LT(std::max(r1, r2), 1.6f * 83.0f) << "inside the ring";
}

TEST(RingCircle, FewerThanThreeAtomsOrCoincidentOnesGiveNoUsefulCircle) {
  EXPECT_FALSE(CalcRingCircle(std::vector<TRPoint>{{0, 0}, {10, 0}}));
  const auto degenerate = CalcRingCircle(std::vector<TRPoint>{{5, 5}, {5, 5}, {5, 5}});
  if (degenerate) {
    EXPECT_EQ(degenerate->Rect.Width(), 0.0f);
  }
}

}  // namespace
}  // namespace ventrolo::test
