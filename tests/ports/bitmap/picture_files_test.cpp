// Writes every picture form of a few bitmaps together with a PNG of the pixels they hold, for
// picture_files_check.py to compare through an independent reader. Set VENTROLO_PICTURE_DIR to keep them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/buf_stream.h"
#include "graphics/raster_image.h"
#include "ports/bitmap/dib.h"
#include "ports/bitmap/picture_rows.h"
#include "ports/bitmap/picture_writers.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

// Pseudo-random pixels, so that the GIF coder fills its table and starts afresh.
void FillNoise(TDib& dib, std::uint32_t modulo) {
  std::uint32_t state = 12345;
  for (std::int32_t y = 0; y < dib.Height(); ++y) {
    for (std::int32_t x = 0; x < dib.Width(); ++x) {
      state = state * 1103515245u + 12345u;
      const std::uint32_t value = (x / 7 + y / 5) % 3 == 0 ? (state >> 16) % modulo : (x + y) % modulo;
      const std::span<std::uint8_t> row = dib.PictureRow(y);
      switch (dib.BitCount()) {
        case 4:
          row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(value << (x % 2 ? 0 : 4));
          break;
        case 1:
          row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8));
          break;
        case 24:
          row[3 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(value);
          row[3 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(255 - value);
          row[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>(x * 3);
          break;
        default:
          row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(value);
      }
    }
  }
}

void SaveReference(const TDib& dib, const std::filesystem::path& path) {
  TRasterImage image(dib.Width(), dib.Height());
  for (std::int32_t y = 0; y < dib.Height(); ++y) {
    for (std::int32_t x = 0; x < dib.Width(); ++x) {
      const TDibColor color = PixelColor(dib, dib.PictureRow(y), x);
      image.SetPixel(x, y, RGBColor(color.Red, color.Green, color.Blue));
    }
  }
  ASSERT_TRUE(image.SavePng(path));
}

void Write(const std::filesystem::path& path, const std::function<void(TBaseStream&)>& write) {
  TBufStream file(path, FileOpenMode::Create);
  write(file);
  EXPECT_TRUE(file.Flush() && file.IsOK()) << path;
}

TEST(PictureFiles, WritesEveryFormWithItsReference) {
  const test::TempFolder temporary;
  const char* kept = std::getenv("VENTROLO_PICTURE_DIR");
  const std::filesystem::path folder = kept ? std::filesystem::path(kept) : temporary.Path();
  struct TSample {
    std::string name;
    TDib dib;
  };
  std::vector<TSample> samples;
  samples.push_back({"palette8", TDib(37, 13, 256)});
  samples.push_back({"cube8", TDib(41, 9, 0)});
  samples.push_back({"sixteen", TDib(21, 10, 16)});
  samples.push_back({"mono", TDib(35, 6, 2)});
  samples.push_back({"noise", TDib(401, 301, 256)});
  samples.push_back({"direct24", *TDib::CreateDirect(19, 9, 24)});
  for (TSample& sample : samples) {
    FillNoise(sample.dib, static_cast<std::uint32_t>(sample.dib.ColorCount() ? sample.dib.ColorCount() : 256));
    SaveReference(sample.dib, folder / (sample.name + ".png"));
    Write(folder / (sample.name + ".bmp"), [&](TBaseStream& s) { WriteBmpFile(sample.dib, s); });
    Write(folder / (sample.name + ".tif"), [&](TBaseStream& s) { WriteTiffFile(sample.dib, s, 150); });
    if (sample.dib.BitCount() >= 4) {
      Write(folder / (sample.name + ".pcx"), [&](TBaseStream& s) { WritePcxFile(sample.dib, s); });
    }
    if (sample.dib.ColorCount() == 256) {
      Write(folder / (sample.name + ".gif"), [&](TBaseStream& s) { WriteGifFile(sample.dib, s); });
    }
  }
}

}  // namespace
}  // namespace ventrolo
