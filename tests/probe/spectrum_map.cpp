// probe spectrum map: an off-centre Gaussian rendered as a colour map or as contours into a PNG, with the
// pixel at which the peak must show.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "commands.h"
#include "json_line.h"
#include "platform/graphics/raster_image.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"

namespace ventrolo::probe {

namespace {

constexpr int kMaxSide = 4096;
constexpr double kPeak = 214748364;

bool ReadNumber(std::string_view text, double& value) {
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && rest == text.data() + text.size();
}

bool ReadPair(std::string_view text, char separator, double& a, double& b) {
  const std::size_t at = text.find(separator);
  return at != std::string_view::npos && ReadNumber(text.substr(0, at), a) && ReadNumber(text.substr(at + 1), b);
}

}  // namespace

int SpectrumMap(std::span<const std::string_view> args) {
  double columns = 0, rows = 0, gx = -1, gy = -1, scale = 4;
  bool contours = false, transposed = false;
  std::string_view out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--size" && hasValue && ReadPair(args[i + 1], 'x', columns, rows)) {
      ++i;
    } else if (args[i] == "--gauss" && hasValue && ReadPair(args[i + 1], ',', gx, gy)) {
      ++i;
    } else if (args[i] == "--contours") {
      contours = true;
    } else if (args[i] == "--transposed") {
      transposed = true;
    } else if (out.empty() && !args[i].starts_with("--")) {
      out = args[i];
    } else {
      return Fail("cannot use " + std::string(args[i]));
    }
  }
  if (out.empty() || columns < 2 || rows < 2 || columns * scale > kMaxSide || rows * scale > kMaxSide)
    return Fail("usage: spectrum map --size CxR [--gauss X,Y] [--contours] [--transposed] OUT.png (2 to 1024 a side)");
  if (gx < 0) gx = columns * 0.7, gy = rows * 0.3;
  if (transposed) std::swap(columns, rows), std::swap(gx, gy);
  const int c = static_cast<int>(columns), r = static_cast<int>(rows);
  auto matrix = std::make_shared<TD2ShortIntMatrix>();
  matrix->SetSize(r, c);
  const double sx = std::max(1.0, columns / 12), sy = std::max(1.0, rows / 16);
  for (int row = 0; row < r; ++row) {
    for (int col = 0; col < c; ++col) {
      const double d2 = (col - gx) * (col - gx) / (2 * sx * sx) + (row - gy) * (row - gy) / (2 * sy * sy);
      matrix->Put(row, col, static_cast<std::int32_t>(kPeak * std::exp(-d2)));
    }
  }
  auto env = std::make_shared<TD2EnvParams>(kPreferencesSection, false);
  env->PlotStyle = contours ? 2 : 1;
  env->Contours = env->NegativeContours = 8;
  TD2ThresholdParams threshold;
  threshold.SetLowerFactor(0.05f);
  threshold.SetUpperFactor(1);
  TD2SpectrumBitmap bitmap(env);
  bitmap.AddView(matrix, threshold);
  const int width = static_cast<int>((c - 1) * scale), height = static_cast<int>((r - 1) * scale);
  bitmap.RenderAt(width, height);
  TRasterImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, bitmap.Pixels().PixelColor(x, height - 1 - y));
  }
  if (!image.SavePng(std::filesystem::path(out))) return Fail("cannot write " + std::string(out));
  std::puts(JsonLine()
                .Int("width", width)
                .Int("height", height)
                .Number("peak_x", gx * width / (c - 1), 1)
                .Number("peak_y", gy * height / (r - 1), 1)
                .Finish()
                .c_str());
  return 0;
}

}  // namespace ventrolo::probe
