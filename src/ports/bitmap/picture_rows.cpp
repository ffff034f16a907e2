#include "ports/bitmap/picture_rows.h"

#include "base/stream.h"
#include "ports/bitmap/picture_writers.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kFullColorTable = 256;

}  // namespace

void WriteRgb(TBaseStream& stream, const TDibColor& color) {
  stream.WriteByte(color.Red);
  stream.WriteByte(color.Green);
  stream.WriteByte(color.Blue);
}

void WriteRgbColorTable(TBaseStream& stream, const TDib& dib) {
  for (std::int32_t i = 0; i < kFullColorTable; ++i) WriteRgb(stream, dib.ColorAt(i));
}

TDibColor PixelColor(const TDib& dib, std::span<const std::uint8_t> row, std::int32_t x) {
  const auto at = static_cast<std::size_t>(x);
  switch (dib.BitCount()) {
    case 24:
      return {row[3 * at], row[3 * at + 1], row[3 * at + 2], 0};
    case 32:
      return {row[4 * at], row[4 * at + 1], row[4 * at + 2], 0};
    case 8:
      return dib.ColorAt(row[at]);
    case 4:
      return dib.ColorAt((row[at / 2] >> (at % 2 ? 0 : 4)) & 0x0F);
    default:
      return dib.ColorAt((row[at / 8] >> (7 - at % 8)) & 1);
  }
}

bool FitsPictureForm(const TDib& dib, TBaseStream& stream) {
  if (dib.Width() <= kMaxPictureSide && dib.Height() <= kMaxPictureSide) return true;
  stream.Error(kStreamBadData, dib.Width() > kMaxPictureSide ? dib.Width() : dib.Height());
  return false;
}

}  // namespace ventrolo
