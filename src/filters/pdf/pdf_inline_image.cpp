#include "filters/pdf/pdf_inline_image.h"

#include <array>
#include <cstdlib>

namespace ventrolo {
namespace {

constexpr std::size_t kRunLimit = 128;
constexpr std::uint8_t kEndOfData = 128;
constexpr std::int32_t kPaletteEntrySize = 4;

std::array<std::uint8_t, 3> PaletteColor(const TPackedImage& image, std::size_t index) {
  const std::size_t at = index * kPaletteEntrySize;
  if (at + 3 > image.ColorTable.size()) return {0, 0, 0};
  return {image.ColorTable[at + 2], image.ColorTable[at + 1], image.ColorTable[at]};
}

std::uint8_t Widen5(unsigned value) { return static_cast<std::uint8_t>((value * 255 + 15) / 31); }

}  // namespace

std::vector<std::uint8_t> EncodeRunLength(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> literal;
  bool inRun = false;
  std::uint8_t runByte = 0;
  std::size_t runCount = 0;
  auto writeRun = [&] {
    out.push_back(static_cast<std::uint8_t>(257 - runCount));
    out.push_back(runByte);
    inRun = false;
  };
  auto writeLiteral = [&] {
    out.push_back(static_cast<std::uint8_t>(literal.size() - 1));
    out.insert(out.end(), literal.begin(), literal.end());
    literal.clear();
  };
  for (const std::uint8_t v : bytes) {
    if (inRun) {
      if (v == runByte) {
        if (++runCount == kRunLimit) writeRun();
      } else {
        writeRun();
        literal.push_back(v);
      }
      continue;
    }
    if (literal.size() < 2) {
      literal.push_back(v);
    } else if (literal[literal.size() - 1] == v && literal[literal.size() - 2] == v) {
      literal.resize(literal.size() - 2);
      if (!literal.empty()) writeLiteral();
      inRun = true;
      runByte = v;
      runCount = 3;
    } else {
      literal.push_back(v);
      if (literal.size() == kRunLimit) writeLiteral();
    }
  }
  if (inRun) {
    writeRun();
  } else if (!literal.empty()) {
    writeLiteral();
  }
  out.push_back(kEndOfData);
  return out;
}

std::optional<std::vector<std::uint8_t>> PackedImageToRgb(const TPackedImage& image) {
  const int bits = image.BitsPerPixel;
  if (image.Width <= 0 || image.Height == 0) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
  const auto width = static_cast<std::size_t>(image.Width);
  const std::size_t rows = static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(image.Height)));
  const std::size_t rowBytes = (width * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  if (rows > image.Pixels.size() / rowBytes) return std::nullopt;
  const bool bottomUp = image.Height > 0;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(width * rows * 3);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::uint8_t* row = image.Pixels.data() + (bottomUp ? rows - 1 - r : r) * rowBytes;
    for (std::size_t x = 0; x < width; ++x) {
      std::array<std::uint8_t, 3> pixel{};
      switch (bits) {
        case 1:
          pixel = PaletteColor(image, (row[x / 8] >> (7 - x % 8)) & 1);
          break;
        case 4:
          pixel = PaletteColor(image, x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
          break;
        case 8:
          pixel = PaletteColor(image, row[x]);
          break;
        case 16: {
          const unsigned value = row[2 * x] | (row[2 * x + 1] << 8);
          pixel = {Widen5((value >> 10) & 31), Widen5((value >> 5) & 31), Widen5(value & 31)};
          break;
        }
        default: {
          const std::size_t step = static_cast<std::size_t>(bits) / 8;
          pixel = {row[x * step + 2], row[x * step + 1], row[x * step]};
          break;
        }
      }
      rgb.insert(rgb.end(), pixel.begin(), pixel.end());
    }
  }
  return rgb;
}

}  // namespace ventrolo
