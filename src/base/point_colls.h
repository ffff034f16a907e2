// Collections of Single points (X, Y): outlines of regions and polygons. Each point is stored as its X and
// Y Singles inside the collection's stream form.
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/value_coll.h"

namespace ventrolo {

template <>
struct ValueStreamForm<TRPoint> {
  static constexpr int kMinBytes = 8;
  static void Put(TBaseStream& stream, TRPoint value) {
    stream.WriteSingle(value.X);
    stream.WriteSingle(value.Y);
  }
  static TRPoint Get(TBaseStream& stream) {
    TRPoint point;
    point.X = stream.ReadSingle();
    point.Y = stream.ReadSingle();
    return point;
  }
};

class TRPointColl : public TValueColl<TRPoint> {
 public:
  /// The most points that a contiguous copy for drawing holds.
  static constexpr int kMaxPointArray = 8189;

  using TValueColl::TValueColl;

  void AddXY(float x, float y) { Insert(TRPoint{x, y}); }
  void InsertXY(int index, float x, float y) { AtInsert(index, TRPoint{x, y}); }
  /// A contiguous copy of the points; none for more than kMaxPointArray points.
  std::optional<std::vector<TRPoint>> GetPointArray() const {
    if (Count() > kMaxPointArray) return std::nullopt;
    return Values();
  }

 protected:
  std::vector<TRPoint>& Points() { return Items(); }
};

}  // namespace ventrolo
