// A 24-bit bitmap in memory, painted pixel by pixel and stretched onto a port in one call. Its pixel write
// keeps, of the old and the new colour, the one farther from the reference colour it was filled with, so
// that lines drawn over one another never wash a more visible colour out with a paler one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "graphics/colors.h"

namespace ventrolo {

class TGraphPort;

class TExtBitmap : public TBaseObject {
 public:
  TExtBitmap() = default;
  TExtBitmap(const TExtBitmap& source);
  TExtBitmap& operator=(const TExtBitmap& source);

  /// Resizes (the pixels are lost) and sets the reference colour; negative sizes become 0, and a size that
  /// cannot be held leaves an empty bitmap of 0 by 0.
  void SetSize(std::int32_t width, std::int32_t height, TColor reference, bool fill);
  /// Every pixel in the reference colour.
  void Fill();

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t RowSize() const { return row_size_; }
  std::span<const std::uint8_t> Bits() const { return bits_; }

  /// The three bytes (blue, green, red) of a pixel; row counts memory rows, bottom-up. No bounds check:
  /// callers keep to 0 <= x < Width and 0 <= row < Height.
  std::uint8_t* PixelPtr(std::int32_t x, std::int32_t row);
  TColor PixelColor(std::int32_t x, std::int32_t row) const;
  /// Squared distance of a colour from the reference colour.
  std::int32_t ColorDistance(TColor color) const;
  /// Stores the colour only when it lies farther from the reference colour than the present one.
  void SetPixelNearest(std::int32_t x, std::int32_t row, TColor color);
  /// A line between two pixels in picture coordinates (y down from the top row), both ends drawn; points
  /// outside the bitmap are skipped.
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColor color);
  /// The whole bitmap stretched over the rectangle.
  void DrawOnPort(TGraphPort& port, const TRect& rect) const;

 private:
  std::vector<std::uint8_t> bits_;
  std::int32_t row_size_ = 0;
  std::uint8_t reference_[3] = {0, 0, 0};  // blue, green, red
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

void ColorToBGR(TColor color, std::uint8_t* destination);
TColor BGRToColor(const std::uint8_t* bytes);

}  // namespace ventrolo
