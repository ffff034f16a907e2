// Full-width-at-half-height marks of a 1D spectrum: a horizontal line at half a peak's height between the
// two points where the curve crosses it, with end bars, and a vertical line through the peak with a tick at
// one end. The list is mapped and drawn only while one of the four low bits of its flags is set.
//
// Stored form: version byte (1); flags: word; count: int16; per mark a version byte (0), flags: word, then
// peak x, x1, y1, x2, y2 and half-height y: Single in the world frame. Marks are kept sorted by a key that
// is -1 after reading, and a mark goes before those of an equal key, so a load gives them back in reverse.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;

struct TGraphFWHH {
  std::uint16_t Flags = 0;
  std::int32_t Key = -1;
  float PeakX = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float HalfY = 0;
  std::int32_t DevX = 0;
  TRect DevRect{0, 0, 0, 0};
  std::int32_t DevY = 0;
};

class TGraphFWHHList : public TBaseObject {
 public:
  static constexpr std::uint16_t kShownBits = 0x000F;
  static constexpr std::size_t kMaxStored = 32767;

  TGraphFWHHList() = default;
  static std::unique_ptr<TGraphFWHHList> Load(TBaseStream& stream);
  /// Raises EFail for more marks than the count holds.
  void Store(TBaseStream& stream) const;

  /// Inserts before the marks of an equal key.
  void Insert(const TGraphFWHH& mark);
  std::uint16_t GetFlags() const { return Flags; }
  /// Every mark takes the flags and forgets its device position.
  void SetFlags(std::uint16_t flags);
  void Layout(const TRRect& rect);
  /// Draws every mark with the port's pen; a mark whose box lies wholly outside the plot draws nothing.
  void Paint(TGraphPort& port) const;

  std::vector<TGraphFWHH> Marks;
  std::uint16_t Flags = 0;
  TRRect PlotRect{0, 0, 10, 10};
  TRRect MapRect{0, 0, 10, 10};
};

}  // namespace ventrolo
