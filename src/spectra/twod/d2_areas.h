// Regions of a 2D map. A point collection is a closed polygon or rectangle of Single points (its last point
// repeats its first); an area is a sorted set of them; a dark region is a band of the map, in spectrum
// units and in data points, whose cells the matrix analysis replaces by the mean.
//
// Stored forms (marked blocks; an empty block is its length 4):
//   sub-area      block { empty block; kind: u8; left, top, right, bottom: f32 } points (the collection form,
//                 X and Y as f32); the bounds are computed again from the points on reading
//   area          block { empty block; area flag: u8 } the sorted collection form of its sub-areas
//   dark region   version header, flag 1 for the point ranges { range 1 lo, hi, range 2 lo, hi: 6-byte reals;
//                 name: 16-bit length text; kind: sized value of 1 byte; enabled: bool; with flag 1 the row
//                 range lo, hi and the column range lo, hi: 6-byte reals }
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "base/point_colls.h"
#include "spectra/spectral_objects.h"
#include "spectra/twod/d2_collections.h"

namespace ventrolo {

enum class D2AreaKind : std::uint8_t { Rectangle = 1, Polygon = 2 };

class TD2RPointCollection : public TRPointColl {
 public:
  explicit TD2RPointCollection(std::uint8_t kind = static_cast<std::uint8_t>(D2AreaKind::Polygon))
      : TRPointColl(10, 10), Kind(kind) {}
  TD2RPointCollection(const TD2RPointCollection& source);
  /// A polygon through the integer points, in their order.
  static std::unique_ptr<TD2RPointCollection> CreateFromPoints(const TColl<TPoint>& points);

  std::unique_ptr<TD2RPointCollection> Clone() const { return std::make_unique<TD2RPointCollection>(*this); }
  void Assign(const TD2RPointCollection& source);

  void AddVertex(float x, float y);
  /// Ignored at Count or beyond; the bounds stay.
  void SetVertex(int index, float x, float y);
  void TransposePoints();
  void MapPoints(TRPoint scale, TRPoint offset);
  void RecalcBounds();

  /// The collection form; the kind becomes a polygon and the bounds follow the points.
  void Load(TBaseStream& stream) override;
  /// The sub-area form.
  void StoreSubArea(TBaseStream& stream) const;
  static std::unique_ptr<TD2RPointCollection> LoadSubArea(TBaseStream& stream);

  std::uint8_t Kind;
  TRRect Bounds;
};

/// A sorted set of sub-areas: more points is greater, then the points in order, X before Y.
class TD2Area : public TD2SortedCollection<TD2RPointCollection> {
 public:
  TD2Area() = default;
  TD2Area(const TD2Area& source);

  int Compare(const TD2RPointCollection& a, const TD2RPointCollection& b) const override;
  std::unique_ptr<TD2SortedCollection> NewEmpty() const override { return std::make_unique<TD2Area>(); }
  std::unique_ptr<TD2RPointCollection> CloneItem(const TD2RPointCollection& item) const override {
    return item.Clone();
  }
  void TransposeItem(TD2RPointCollection& item) const override { item.TransposePoints(); }
  std::unique_ptr<TD2Area> Clone() const { return std::make_unique<TD2Area>(*this); }

  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;

  std::uint8_t AreaFlag = 1;

 protected:
  Slot GetItem(TBaseStream& stream) override { return TD2RPointCollection::LoadSubArea(stream); }
  void PutItem(TBaseStream& stream, const TD2RPointCollection* item) const override;
};

class TD2DarkRegion : public TBaseDarkRegion {
 public:
  /// The flag of the point ranges in the version header.
  static constexpr std::uint16_t kFlagPointRanges = 0x0001;

  TD2DarkRegion(TRange range1, TRange range2, std::string name, std::uint8_t kind, bool enabled);
  std::unique_ptr<TBaseDarkRegion> Clone() const override;

  TRange GetRange(int index) const { return index == 1 ? Range1 : Range2; }
  /// Columns across, rows down; with transposed the axes exchanged.
  TRRect GetRect(bool transposed) const;
  /// Edges included; a disabled region contains nothing.
  bool ContainsPoint(TRPoint p, bool transposed) const;

  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2DarkRegion> Load(TBaseStream& stream);

  TRange Range1{0, 0};
  TRange Range2{0, 0};
  TRange RowRange{0, 0};
  TRange ColumnRange{0, 0};
};

/// Ordered by the low end of range 2, then of range 1; equal regions are all kept.
class TD2DarkRegionsColl : public TBaseDarkRegionsColl {
 public:
  using TBaseDarkRegionsColl::TBaseDarkRegionsColl;

  int Compare(const TBaseDarkRegion& a, const TBaseDarkRegion& b) const override;
  std::unique_ptr<TBaseDarkRegionsColl> CreateEmpty() const override { return std::make_unique<TD2DarkRegionsColl>(); }
  std::unique_ptr<TD2DarkRegionsColl> CloneRegions() const;
  bool AnyContains(TRPoint p, bool transposed) const;

 protected:
  Slot GetItem(TBaseStream& stream) override { return TD2DarkRegion::Load(stream); }
  void PutItem(TBaseStream& stream, const TBaseDarkRegion* item) const override;
};

}  // namespace ventrolo
