// A picture in memory of 32-bit pixels, the target of raster drawing: an off-screen buffer, a window's retained
// image, a page rendered for a picture file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "graphics/colors.h"

namespace ventrolo {

class TRasterImage {
 public:
  /// Width and height below 1 give an empty image.
  TRasterImage(int width, int height);
  ~TRasterImage();
  TRasterImage(const TRasterImage& other);
  TRasterImage& operator=(const TRasterImage& other);
  TRasterImage(TRasterImage&&) noexcept;
  TRasterImage& operator=(TRasterImage&&) noexcept;

  int Width() const;
  int Height() const;
  bool IsEmpty() const { return Width() == 0 || Height() == 0; }

  void Fill(TColor color);
  /// Replaces the colour of every pixel through the function; a pixel's transparency stays as it is.
  void MapColors(const std::function<TColor(TColor)>& map);
  /// True for an image with transparent parts, such as a drawn icon.
  bool HasAlpha() const;
  /// The RGB colour of a pixel; black outside the image.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  /// One row of pixels, 0xAARRGGBB each, top row first.
  std::span<const std::uint32_t> Row(int y) const;
  std::span<std::uint32_t> Row(int y);

  /// Writes a PNG file; false when it cannot be written.
  bool SavePng(const std::filesystem::path& path) const;
  friend bool operator==(const TRasterImage& a, const TRasterImage& b);

  struct TImpl;
  TImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<TImpl> impl_;
};

}  // namespace ventrolo
