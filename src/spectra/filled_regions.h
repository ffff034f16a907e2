// Filled regions of a spectrum: plain coloured rectangles over a range of the x axis, each optionally limited
// to a range of y, all in one colour and drawn behind the curves. Positions are in the world frame.
//
// Stored form: version byte 0; the colour XOR 0xFFFFFF: int32; count: int16; then each region inside a
// block that starts with a 16-bit length of what follows { flags byte (0x01 a y range follows); x1, x2:
// Singles; y1, y2: Singles }.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry.h"
#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;

struct TFilledRegion {
  float X1 = 0, X2 = 0;
  /// An empty range covers the whole height of the area.
  TRange Y;
  std::int32_t DevX1 = 0, DevX2 = 0, DevY1 = 0, DevY2 = 0;
  TRect Rect{0, 0, 10, 10};

  void Map(const TRPoint& scale, const TRPoint& offset);
  void SetRect(const TRRect& area);
  void Paint(const TRect& clip, TGraphPort& port) const;
};

class TFilledRegionList {
 public:
  /// The most regions that the record's 16-bit count holds.
  static constexpr std::size_t kMaxStored = 32767;
  static constexpr TColor kDefaultColor = 0xFFFF00;

  /// Reads up to the first region that cannot be read and keeps those before it; raises EFail for a
  /// damaged list header.
  static std::unique_ptr<TFilledRegionList> Load(TBaseStream& stream);
  /// Raises EFail for more regions than the record can count.
  void Store(TBaseStream& stream) const;

  void Add(float x1, float x2, TRange y = {});
  /// Maps every region from the world frame onto the rectangle.
  void MapAll(const TRRect& rect);
  /// In the list's colour; with xorMode inverted over what lies below, so that a second painting removes it.
  void Paint(TGraphPort& port, bool xorMode) const;

  TColor Color = kDefaultColor;
  TRRect Area{10.0f, 10.0f, 0.0f, 0.0f};
  std::vector<TFilledRegion> Regions;
};

}  // namespace ventrolo
