#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "spectra/twod/d2_areas.h"
#include "spectra/version_support.h"
#include "support/stored_bytes.h"

namespace ventrolo::test {
namespace {

class RecordingOwner final : public ISpObjCollOwner {
 public:
  int ItemsChanged(CollNotify action, int index, int extra) override {
    calls.push_back({static_cast<int>(action), index, extra});
    return 0;
  }
  std::vector<std::array<int, 3>> calls;
};

std::unique_ptr<TD2DarkRegion> Region(float lo2, std::string name, bool enabled = true) {
  auto region = std::make_unique<TD2DarkRegion>(TRange{5, 1}, TRange{lo2, lo2 + 1}, std::move(name), 3, enabled);
  region->ColumnRange = {2, 4};
  region->RowRange = {10, 20};
  return region;
}

TEST(DarkRegionsTest, OwnerNoticesCommitAndEqualRegions) {
  RecordingOwner owner;
  TD2DarkRegionsColl regions(&owner);
  regions.Insert(Region(1, "first"));
  regions.Insert(Region(1, "second"));
  ASSERT_EQ(owner.calls.size(), 2u);
  EXPECT_EQ(owner.calls[1], (std::array<int, 3>{1, 0, 0}));
  // Equal keys are both kept, the later one first.
  EXPECT_EQ(regions.At(0)->Name, "second");
  regions.NotifyOff = true;
  regions.Insert(Region(0, "third"));
  EXPECT_EQ(owner.calls.size(), 2u);
  regions.NotifyOff = false;
  EXPECT_EQ(regions.At(0)->State, kRegionNew);
  for (TBaseDarkRegion* region : regions) region->State |= kRegionDeleted;
  regions.Commit();
  EXPECT_TRUE(regions.IsEmpty());
  EXPECT_EQ(owner.calls.size(), 2u);
}

TEST(DarkRegionsTest, PointTestsAndTheStoredForm) {
  const auto region = Region(1, "water");
  EXPECT_EQ(region->Range1.Lo, 1);
  EXPECT_TRUE(region->ContainsPoint({3, 15}, false));
  EXPECT_FALSE(region->ContainsPoint({3, 15}, true));
  EXPECT_TRUE(region->ContainsPoint({15, 3}, true));
  EXPECT_FALSE(Region(1, "off", false)->ContainsPoint({3, 15}, false));

  TD2DarkRegionsColl regions;
  regions.Insert(Region(2, "b"));
  regions.Insert(Region(1, "a", false));
  TMemStream stream;
  regions.Store(stream);
  stream.WriteByte(0x42);
  stream.SeekTo(0);
  TD2DarkRegionsColl read;
  read.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.ReadByte(), 0x42);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.At(0)->Name, "a");
  EXPECT_TRUE(read.AnyContains({2, 10}, false));
  const auto clone = read.CloneRegions();
  EXPECT_EQ(Stored(*clone), Stored(read));

  // An empty body: no regions.
  TMemStream empty;
  empty.WriteByte(0);
  empty.WriteDWord(0);
  empty.SeekTo(0);
  read.Load(empty);
  EXPECT_TRUE(empty.IsOK());
  EXPECT_TRUE(read.IsEmpty());
}

TEST(AreaTest, PolygonsRectanglesAndTheirOrder) {
  TD2RPointCollection polygon;
  polygon.AddVertex(0, 0);
  polygon.AddVertex(10, 0);
  polygon.AddVertex(10, 5);
  EXPECT_EQ(polygon.Values(), (std::vector<TRPoint>{{0, 0}, {10, 0}, {10, 5}, {0, 0}}));
  EXPECT_EQ(polygon.Bounds, (TRRect{0, 0, 10, 5}));
  TD2RPointCollection rectangle(static_cast<std::uint8_t>(D2AreaKind::Rectangle));
  rectangle.AddVertex(4, 4);
  rectangle.AddVertex(1, 2);
  EXPECT_EQ(rectangle.Values(), (std::vector<TRPoint>{{4, 4}, {1, 4}, {1, 2}, {4, 2}, {4, 4}}));
  EXPECT_EQ(rectangle.Bounds, (TRRect{1, 2, 4, 4}));

  TD2Area area;
  area.Insert(polygon.Clone());
  EXPECT_EQ(area.Insert(polygon.Clone()), -1);
  area.Insert(rectangle.Clone());
  EXPECT_EQ(area.At(0)->Count(), 4);
  area.Transpose();
  EXPECT_EQ(area.At(0)->Bounds, (TRRect{0, 0, 5, 10}));
  TMemStream stream;
  area.Store(stream);
  stream.SeekTo(0);
  TD2Area read;
  read.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(Stored(read), Stored(area));
  EXPECT_EQ(read.At(1)->Kind, static_cast<std::uint8_t>(D2AreaKind::Rectangle));
}

TEST(AreaTest, StoredBoundsGiveWayToThePointsAndOlderRegionsLackPointRanges) {
  // A sub-area whose stored bounds no longer fit its points reads with the bounds of its points.
  TD2RPointCollection polygon;
  for (const TRPoint p : {TRPoint{0, 0}, TRPoint{6, 0}, TRPoint{6, 3}}) polygon.AddVertex(p.X, p.Y);
  polygon.SetVertex(2, 8, 9);
  polygon.SetVertex(polygon.Count(), 50, 50);  // beyond the end: ignored
  EXPECT_EQ(polygon.Bounds, (TRRect{0, 0, 6, 3}));
  TMemStream stream;
  polygon.StoreSubArea(stream);
  stream.SeekTo(0);
  const auto read = TD2RPointCollection::LoadSubArea(stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Kind, static_cast<std::uint8_t>(D2AreaKind::Polygon));
  EXPECT_EQ(read->Bounds, (TRRect{0, 0, 8, 9}));

  // Mapping moves the points and both corners of the bounds, without ordering them again.
  read->MapPoints({-1, 2}, {10, 1});
  EXPECT_EQ(read->At(2), (TRPoint{2, 19}));
  EXPECT_EQ(read->Bounds, (TRRect{10, 1, 2, 19}));

  // A region written before the point ranges existed covers only row and column 0.
  TMemStream older;
  TVersionSupportInfo header;
  header.BeginWrite(older);
  for (const double end : {1.0, 2.0, 3.0, 4.0}) older.WriteReal48(end);
  older.WriteStr("old");
  const std::uint8_t kind = 1;
  older.WriteSized(&kind, sizeof kind);
  older.WriteBool(true);
  header.EndWrite(older);
  older.SeekTo(0);
  const auto region = TD2DarkRegion::Load(older);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->Name, "old");
  EXPECT_EQ(region->Range2, (TRange{3, 4}));
  EXPECT_TRUE(region->ContainsPoint({0, 0}, false));
  EXPECT_FALSE(region->ContainsPoint({1, 0}, false));
}

TEST(PointSetTest, OrderTransposeAndMarkedPeakSets) {
  TD2SortedPointColl points;
  points.AddPoint(1, 5);
  EXPECT_TRUE(points.AddPoint(1, 5));
  points.AddPoint(1, 2);
  EXPECT_EQ(*points.At(0), (TPoint{1, 2}));
  points.Transpose();
  EXPECT_EQ(*points.At(0), (TPoint{2, 1}));
  EXPECT_EQ(*points.At(1), (TPoint{5, 1}));

  TD2SortedMRealCollection reals;
  reals.AddValue(1.24f);
  EXPECT_EQ(reals.AddValue(1.21f), -1);
  reals.AddValue(0.25f);
  EXPECT_EQ(reals.AddValue(0.2f), -1);
  reals.AddValue(0.75f);
  EXPECT_EQ(reals.AddValue(0.8f), -1);

  TD2SortedIntegerColl peaks;
  EXPECT_EQ(Stored(peaks).substr(0, 4), std::string("\x04\x00\x00\x00", 4));
  peaks.AddMarked(7, "a");
  peaks.AddMarked(7, "b");
  EXPECT_EQ(peaks.Count(), 2);
  TMemStream stream;
  peaks.Store(stream);
  stream.SeekTo(0);
  TD2SortedIntegerColl read;
  read.Load(stream);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.At(0)->Value, 7);
  EXPECT_EQ(read.At(0)->Text, "");
}

}  // namespace
}  // namespace ventrolo::test
