// Triangle marks of a 1D spectrum: small filled triangles in one colour whose apex sits on a point of the
// spectrum and whose base, a tenth of an inch wide, lies a tenth of an inch below it.
//
// Stored form: version byte (0); colour: uint32; count: int16; per mark a version byte (0), x, y: Single
// in the world frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;

struct TGrTriangle {
  TRPoint At;
  TPoint Dev{0, 0};
};

class TGrTriangles : public TBaseObject {
 public:
  /// The most marks that the record's 16-bit count holds.
  static constexpr std::size_t kMaxStored = 32767;

  TGrTriangles() = default;
  /// Keeps the marks read before the stream failed.
  static std::unique_ptr<TGrTriangles> Load(TBaseStream& stream);
  /// Raises EFail for more marks than the count holds.
  void Store(TBaseStream& stream) const;

  void Add(float x, float y) { Marks.push_back({{x, y}, {0, 0}}); }
  void Layout(const TRRect& rect);
  /// Draws the marks whose point lies inside the plot rectangle; the port's pen and brush are restored.
  void Paint(TGraphPort& port) const;
  /// The closed outline of a mark at the device point for the resolution.
  static std::vector<TPoint> Outline(TPoint apex, std::int32_t resolution);

  std::vector<TGrTriangle> Marks;
  TRRect PlotRect{0, 0, 10, 10};
  TColor Colour = 0;
};

}  // namespace ventrolo
