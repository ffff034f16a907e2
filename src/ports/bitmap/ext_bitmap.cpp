#include "ports/bitmap/ext_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "ports/bitmap/dib.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kBitsPerPixel = 24;
constexpr std::int32_t kBytesPerPixel = 3;

}  // namespace

void ColorToBGR(TColor color, std::uint8_t* destination) {
  destination[0] = BlueOf(color);
  destination[1] = GreenOf(color);
  destination[2] = RedOf(color);
}

TColor BGRToColor(const std::uint8_t* bytes) { return RGBColor(bytes[2], bytes[1], bytes[0]); }

TExtBitmap::TExtBitmap(const TExtBitmap& source) = default;
TExtBitmap& TExtBitmap::operator=(const TExtBitmap& source) = default;

void TExtBitmap::SetSize(std::int32_t width, std::int32_t height, TColor reference, bool fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  ColorToBGR(reference, reference_);
  bits_.clear();
  const std::int64_t row_size = DibRowBytes(width, kBitsPerPixel);
  const std::int64_t image_size = row_size * height;
  width_ = height_ = row_size_ = 0;
  if (image_size > std::numeric_limits<std::int32_t>::max()) return;
  try {
    bits_.assign(static_cast<std::size_t>(image_size), 0);
  } catch (const std::bad_alloc&) {
    bits_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  row_size_ = static_cast<std::int32_t>(row_size);
  if (fill) Fill();
}

void TExtBitmap::Fill() {
  for (std::int32_t row = 0; row < height_; ++row) {
    for (std::int32_t x = 0; x < width_; ++x) std::copy_n(reference_, kBytesPerPixel, PixelPtr(x, row));
  }
}

std::uint8_t* TExtBitmap::PixelPtr(std::int32_t x, std::int32_t row) {
  return bits_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(row_size_) +
         static_cast<std::size_t>(kBytesPerPixel) * static_cast<std::size_t>(x);
}

TColor TExtBitmap::PixelColor(std::int32_t x, std::int32_t row) const {
  return BGRToColor(bits_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(row_size_) +
                    static_cast<std::size_t>(kBytesPerPixel) * static_cast<std::size_t>(x));
}

std::int32_t TExtBitmap::ColorDistance(TColor color) const {
  const std::int32_t red = RedOf(color) - reference_[2];
  const std::int32_t green = GreenOf(color) - reference_[1];
  const std::int32_t blue = BlueOf(color) - reference_[0];
  return red * red + green * green + blue * blue;
}

void TExtBitmap::SetPixelNearest(std::int32_t x, std::int32_t row, TColor color) {
  std::uint8_t* pixel = PixelPtr(x, row);
  if (ColorDistance(BGRToColor(pixel)) < ColorDistance(color)) ColorToBGR(color, pixel);
}

void TExtBitmap::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColor color) {
  const std::int32_t dx = std::abs(x2 - x1);
  const std::int32_t dy = std::abs(y1 - y2);
  const bool x_major = dx > dy;
  const std::int32_t major = x_major ? dx : dy;
  const std::int32_t minor = x_major ? dy : dx;
  const std::int32_t step_x = x2 > x1 ? 1 : -1;
  const std::int32_t step_row = y1 > y2 ? 1 : -1;
  std::int32_t x = x1;
  std::int32_t row = height_ - y1 - 1;
  std::int32_t error = 0;
  for (std::int32_t i = 0; i <= major; ++i) {
    if (x >= 0 && x < width_ && row >= 0 && row < height_) SetPixelNearest(x, row, color);
    (x_major ? x : row) += x_major ? step_x : step_row;
    error += minor;
    if (error >= major && major > 0) {
      error -= major;
      (x_major ? row : x) += x_major ? step_row : step_x;
    }
  }
}

void TExtBitmap::DrawOnPort(TGraphPort& port, const TRect& rect) const {
  if (bits_.empty()) return;
  port.StretchDib(rect, {.Width = width_, .Height = height_, .BitsPerPixel = kBitsPerPixel, .Pixels = bits_});
}

}  // namespace ventrolo
