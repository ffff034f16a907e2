// PCX: a 128-byte header, the rows from the top with each plane line packed by itself, and for 8-bit
// pictures a 256-colour palette block at the end.

#include <vector>

#include "base/numbers.h"
#include "base/stream.h"
#include "ports/bitmap/picture_rows.h"
#include "ports/bitmap/picture_writers.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kVersion = 5;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr std::uint16_t kPaletteInfoColor = 1;
constexpr std::size_t kHeaderFillerBytes = 58;
constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::int32_t kMaxRun = 63;
constexpr std::uint8_t kPaletteBlockMark = 12;

// One plane line, packed: runs of 2 to 63 equal bytes as 0xC0 + count and the byte, a single byte as itself
// unless it looks like a count.
void PackLine(TBaseStream& stream, std::span<const std::uint8_t> line) {
  std::vector<std::uint8_t> out;
  out.reserve(line.size() * 2);
  auto flush = [&](std::uint8_t byte, std::int32_t count) {
    if (count >= 2 || byte >= kRunMark) out.push_back(static_cast<std::uint8_t>(kRunMark + count));
    out.push_back(byte);
  };
  std::uint8_t previous = line[0];
  std::int32_t count = 1;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == previous) {
      if (++count == kMaxRun + 1) {
        flush(previous, kMaxRun);
        count = 1;
      }
      continue;
    }
    flush(previous, count);
    previous = line[i];
    count = 1;
  }
  flush(previous, count);
  stream.Write(out.data(), out.size());
}

void WriteHeader(TBaseStream& stream, const TDib& dib, bool three_planes, std::uint16_t line_bytes) {
  stream.WriteByte(kManufacturer);
  stream.WriteByte(kVersion);
  stream.WriteByte(kRunLengthEncoding);
  stream.WriteByte(static_cast<std::uint8_t>(three_planes ? 8 : dib.BitCount()));
  stream.WriteWord(0);
  stream.WriteWord(0);
  stream.WriteWord(static_cast<std::uint16_t>(dib.Width() - 1));
  stream.WriteWord(static_cast<std::uint16_t>(dib.Height() - 1));
  stream.WriteWord(static_cast<std::uint16_t>(dib.Width()));
  stream.WriteWord(static_cast<std::uint16_t>(dib.Height()));
  for (const TDibColor& color : StandardPalette16()) WriteRgb(stream, color);
  stream.WriteByte(0);
  stream.WriteByte(three_planes ? 3 : 1);
  stream.WriteWord(line_bytes);
  stream.WriteWord(kPaletteInfoColor);
  stream.WriteZeros(kHeaderFillerBytes);
}

}  // namespace

void WritePcxFile(const TDib& dib, TBaseStream& stream) {
  if (!dib.IsValid() || dib.BitCount() < 4 || !FitsPictureForm(dib, stream)) return;
  const bool three_planes = dib.TrueColor();
  const std::int32_t width = dib.Width();
  const std::int32_t used = dib.BitCount() == 4 ? TrueRound(width / 2.0) : width;
  const std::int32_t line_bytes = dib.BitCount() == 4 && !three_planes ? used : (width + 1) / 2 * 2;
  WriteHeader(stream, dib, three_planes, static_cast<std::uint16_t>(line_bytes));

  std::vector<std::uint8_t> planes(static_cast<std::size_t>(line_bytes) * (three_planes ? 3 : 1), 0);
  for (std::int32_t y = 0; y < dib.Height(); ++y) {
    const std::span<const std::uint8_t> row = dib.PictureRow(y);
    std::fill(planes.begin(), planes.end(), 0);
    if (three_planes) {
      for (std::int32_t x = 0; x < width; ++x) {
        const TDibColor color = PixelColor(dib, row, x);
        planes[static_cast<std::size_t>(x)] = color.Red;
        planes[static_cast<std::size_t>(line_bytes + x)] = color.Green;
        planes[static_cast<std::size_t>(2 * line_bytes + x)] = color.Blue;
      }
    } else {
      std::copy_n(row.begin(), used, planes.begin());
    }
    for (std::size_t plane = 0; plane < planes.size(); plane += static_cast<std::size_t>(line_bytes)) {
      PackLine(stream, std::span<const std::uint8_t>(planes).subspan(plane, static_cast<std::size_t>(line_bytes)));
    }
  }

  // No filler records follow the last row: readers that look for the palette right after the pixels, as
  // ImageMagick does, would read the filler in its place.
  if (dib.BitCount() == 8) {
    stream.WriteByte(kPaletteBlockMark);
    WriteRgbColorTable(stream, dib);
  }
  stream.Truncate();
}

}  // namespace ventrolo
