// Delta items of a 1D spectrum: each marks the difference between two places with a line from one to the
// other, a tick across each end of a vertical or horizontal line, and the Greek capital delta followed by
// its text. Positions are in the world frame.
//
// Stored form: a value block with an empty header { count: int32; each item in a value block with an empty
// header { x1, x2, y1, y2: 80-bit floats; text: string with a 16-bit length } }. A reader skips to the end of
// each block whatever it read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;

struct TDeltaGraphItem {
  std::string Text;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  std::int32_t DevX1 = 0, DevX2 = 0, DevY1 = 0, DevY2 = 0;

  void Map(const TRPoint& scale, const TRPoint& offset);
  void Paint(TGraphPort& port) const;
};

class TDeltaGraphItems {
 public:
  /// Raises EFail for a damaged list.
  static std::unique_ptr<TDeltaGraphItems> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  void Layout(const TRRect& rect);
  /// The items whose two points both lie inside the plot rectangle of the last layout.
  void Paint(TGraphPort& port) const;

  std::vector<TDeltaGraphItem> Items;
  TRRect LayoutRect{0, 0, 0, 0};
};

}  // namespace ventrolo
