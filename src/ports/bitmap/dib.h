// A device-independent bitmap in the packed form of bitmap files: a 40-byte info header, a colour table and
// the pixel rows, bottom row first, each padded to 32 bits. It is the picture type of bitmaps embedded in
// documents and taken from metafiles, and the canvas of the bitmap export filters, which draw a page into a
// 256-colour bitmap of the fixed palette and hand it to the picture writers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/base_object.h"
#include "graphics/device_context.h"

namespace ventrolo {

class TBaseStream;

inline constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
inline constexpr std::uint16_t kBitmapFileType = 0x4D42;  // "BM" in file order
inline constexpr std::uint32_t kBitmapFileHeaderSize = 14;
inline constexpr std::uint32_t kDibColorBytes = 4;

/// The fields of the 40-byte info header, each little-endian in the stored form.
struct TBitmapInfoHeader {
  std::uint32_t biSize = kBitmapInfoHeaderSize;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

/// One colour-table entry as stored: blue, green, red, reserved.
struct TDibColor {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  std::uint8_t Reserved = 0;
  friend bool operator==(const TDibColor&, const TDibColor&) = default;
};

/// An entry of a palette handed to CreateFrom.
struct TPaletteEntry {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
};

/// The bytes of one pixel row: the bits rounded up to whole 32-bit words.
std::int64_t DibRowBytes(std::int64_t width, std::int64_t bits);
/// Colour-table entries of a bit depth: 2, 16, 256, 0 for 24 and 32 bits, -1 for any other depth.
std::int32_t DibColorsForBits(std::int32_t bits);
/// 40 + 4 x biClrUsed + row size x biHeight; the image size goes to image_size.
std::int64_t DibSize(const TBitmapInfoHeader& header, std::int64_t& image_size);

/// The fixed 256 colours: a 6 x 6 x 6 cube (index 36 b + 6 g + r, levels 0, 51, ... 255), then 40 greys.
const std::array<TDibColor, 256>& CubePalette();
/// The standard 16 colours of 4-bit bitmaps and of the PCX header palette.
const std::array<TDibColor, 16>& StandardPalette16();

class TDib : public TBaseObject {
 public:
  /// An empty bitmap.
  TDib();
  /// A zero-filled bitmap of 0 (8-bit indices into the fixed palette, written as true colour), 2, 16 or 256
  /// colours, the first palette entries replacing the default table. Raises EFail for a width or height
  /// below 1, another colour count, or a size beyond 2 GB.
  TDib(std::int32_t width, std::int32_t height, std::int32_t colors, std::span<const TPaletteEntry> palette = {});
  TDib(const TDib& source);
  TDib& operator=(const TDib& source);
  ~TDib() override;

  /// A bitmap of 24 or 32 bits a pixel (blue, green, red), zero-filled; for pictures of direct colour.
  static std::unique_ptr<TDib> CreateDirect(std::int32_t width, std::int32_t height, std::int32_t bits);
  /// A bitmap from a packed bitmap in memory (header, colour table, rows) of the given length, as metafile
  /// records hold them. Raises EFail when the header is unusable or claims more than the data holds.
  static std::unique_ptr<TDib> CreateFromInfo(std::span<const std::uint8_t> packed);

  /// Replaces the bitmap by a BMP file read at the stream's position: the stream's status (0 for success),
  /// or -1 when the data is no usable BMP; the bitmap is then empty.
  std::int32_t ReadFromStream(TBaseStream& stream);
  void FreeMemory();

  bool IsValid() const { return !pixels_.empty(); }
  std::int32_t Width() const { return header_.biWidth; }
  std::int32_t Height() const { return header_.biHeight; }
  std::int32_t ColorCount() const { return static_cast<std::int32_t>(table_.size() / kDibColorBytes); }
  std::int32_t BitCount() const { return header_.biBitCount; }
  bool TrueColor() const { return true_color_; }
  const TBitmapInfoHeader& Header() const { return header_; }
  /// Colour-table entry i; black outside the table.
  TDibColor ColorAt(std::int32_t index) const;
  void SetColorAt(std::int32_t index, TDibColor color);
  /// The colour table as stored: four bytes an entry.
  std::span<const std::uint8_t> ColorTable() const { return table_; }
  std::span<const std::uint8_t> Bits() const { return pixels_; }
  std::span<std::uint8_t> Bits() { return pixels_; }
  /// The image size: row size x height.
  std::int64_t RowBytes() const { return static_cast<std::int64_t>(pixels_.size()); }
  std::int64_t RowSize() const { return DibRowBytes(header_.biWidth, header_.biBitCount); }
  /// Memory row of a picture row counted from the top.
  std::span<const std::uint8_t> PictureRow(std::int32_t y) const;
  std::span<std::uint8_t> PictureRow(std::int32_t y);
  /// The bitmap as drawing layers take it; it stays valid while the bitmap is unchanged.
  TPackedImage Packed() const;
  /// CRC-32 of the colour table and the pixels, from 0 and not inverted.
  std::uint32_t Crc() const;

 private:
  /// Takes a header read from a file or memory: false for a size, depth or form that the bitmap cannot hold.
  bool TakeHeader(const TBitmapInfoHeader& header);

  TBitmapInfoHeader header_;
  std::vector<std::uint8_t> table_;
  std::vector<std::uint8_t> pixels_;
  bool true_color_ = false;
};

/// Writes the bitmap as a BMP file at the stream's position and cuts the stream there; the stream's status.
/// An empty bitmap writes nothing.
std::int32_t WriteBmpFile(const TDib& dib, TBaseStream& stream);

}  // namespace ventrolo
