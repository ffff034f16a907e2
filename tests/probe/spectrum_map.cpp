// probe spectrum map | make2d and the 2D part of describe: an off-centre Gaussian rendered as a colour map or
// as contours into a PNG, with the pixel at which the peak must show; a document with a 2D spectrum of
// Gaussian peaks; every field of a 2D spectrum object as one JSON line.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "commands.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "filters/framework/vt2_filter.h"
#include "graphics/raster_image.h"
#include "json_line.h"
#include "spectra/register_spectra.h"
#include "spectra/twod_view/d2_annotate.h"
#include "spectra/twod_view/d2_calc_view.h"
#include "spectra/twod_view/d2_show_bits.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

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

/// Gaussian peaks, the first of full height at (gx, gy), the others at fixed spots with falling heights.
std::shared_ptr<TD2ShortIntMatrix> GaussianPeaks(int columns, int rows, double gx, double gy, int peaks,
                                                 std::vector<std::array<double, 3>>& centres) {
  auto matrix = std::make_shared<TD2ShortIntMatrix>();
  matrix->SetSize(rows, columns);
  const double sx = std::max(1.0, columns / 24.0), sy = std::max(1.0, rows / 32.0);
  centres = {{gx, gy, 1.0}};
  for (int k = 1; k < peaks; ++k) {
    // A golden-ratio walk spreads the further peaks evenly over the map.
    const double u = std::fmod(0.618034 * k, 1.0), v = std::fmod(0.381966 * k + 0.5 / peaks, 1.0);
    centres.push_back({u * (columns - 1), v * (rows - 1), 0.9 / (1 + 0.1 * k)});
  }
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      double value = 0;
      for (const auto& [cx, cy, height] : centres) {
        const double d2 = (col - cx) * (col - cx) / (2 * sx * sx) + (row - cy) * (row - cy) / (2 * sy * sy);
        if (d2 < 30) value += height * std::exp(-d2);
      }
      matrix->Put(row, col, static_cast<std::int32_t>(std::min(value, 1.0) * kPeak));
    }
  }
  return matrix;
}

}  // namespace

int SpectrumMake2D(std::span<const std::string_view> args) {
  double columns = 0, rows = 0, gx = -1, gy = -1, peaks = 1;
  bool contours = false, transposed = false, grid = false, homonuclear = false, calculated = false;
  std::optional<std::pair<double, double>> slices;
  std::vector<TSpectrum2DSource::TBand> bands;
  std::string_view out, annotation;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    double ignored = 0;
    if (args[i] == "--size" && hasValue && ReadPair(args[i + 1], 'x', columns, rows)) {
      ++i;
    } else if (args[i] == "--gauss" && hasValue && ReadPair(args[i + 1], ',', gx, gy)) {
      ++i;
    } else if (args[i] == "--peaks" && hasValue && ReadNumber(args[i + 1], peaks) && peaks >= 1 && peaks <= 100) {
      ++i;
    } else if (args[i] == "--contours") {
      contours = true;
    } else if (args[i] == "--transposed") {
      transposed = true;
    } else if (args[i] == "--grid") {
      grid = true;
    } else if (args[i] == "--homonuclear") {
      homonuclear = true;
    } else if (args[i] == "--calculated") {
      calculated = true;
    } else if (double f2 = 0, f1 = 0; args[i] == "--slices" && hasValue && ReadPair(args[i + 1], ',', f2, f1)) {
      slices = {f2, f1};
      ++i;
    } else if (double from = 0, to = 0; args[i] == "--band" && hasValue && ReadPair(args[i + 1], ',', from, to)) {
      bands.push_back({.F2From = static_cast<float>(from), .F2To = static_cast<float>(to)});
      ++i;
    } else if (args[i] == "--annotate" && hasValue) {
      annotation = args[++i];
    } else if (out.empty() && !args[i].starts_with("--") && !ReadNumber(args[i], ignored)) {
      out = args[i];
    } else {
      return Fail("cannot use " + std::string(args[i]));
    }
  }
  if (out.empty() || columns < 2 || rows < 2 || columns > 1024 || rows > 1024)
    return Fail(
        "usage: spectrum make2d --size CxR [--gauss X,Y] [--peaks 1..100] [--contours] [--transposed] [--grid] "
        "[--homonuclear] [--band F2,F2] [--annotate TEXT] [--calculated] [--slices F2,F1] OUT");
  if (gx < 0) gx = columns * 0.7, gy = rows * 0.3;
  RegisterDocument();
  RegisterSpectra();
  const std::filesystem::path output(out);
  std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed(output.filename().string());
  TPicture& picture = *document->CurrentPicture();
  TSpectrum2DSource source;
  std::vector<std::array<double, 3>> centres;
  source.Matrix =
      GaussianPeaks(static_cast<int>(columns), static_cast<int>(rows), gx, gy, static_cast<int>(peaks), centres);
  for (std::size_t k = 0; k < centres.size(); ++k) {
    source.Peaks.push_back({.Column = static_cast<float>(centres[k][0]),
                            .Row = static_cast<float>(centres[k][1]),
                            .Intensity = static_cast<float>(centres[k][2]),
                            .Name = "P" + std::to_string(k + 1)});
  }
  // A proton axis across; down a carbon axis, or the proton axis again for a homonuclear spectrum.
  source.F2From = 10;
  source.F2To = 0;
  source.F1From = 0;
  source.F1To = homonuclear ? 10 : 200;
  source.F2Frequency = 400;
  source.F1Frequency = homonuclear ? 400 : 100;
  source.PeakGrid = grid;
  for (TSpectrum2DSource::TBand& band : bands) {
    band.F1From = source.F1From;
    band.F1To = source.F1To;
  }
  source.Bands = bands;
  if (!annotation.empty()) source.PeakAnnotations = {std::string(annotation)};
  source.Contours = contours;
  source.Transposed = transposed;
  // A calculated spectrum picks its own peaks from the data and labels them.
  if (calculated) {
    source.Peaks.clear();
    source.PickPeaks = true;
  }
  std::unique_ptr<TD2GraphSpectrum> spectrum =
      CreateSpectrum2D(picture, source, {300, 300, 300 + 6 * 300, 300 + 5 * 300});
  if (calculated) {
    spectrum->SharedShowParams->Mask |= 1u << kLabelsBit;
    spectrum->UpdateLabelHandler();
    // The note goes on the peak picked nearest the first one made.
    const auto along = [](double cell, double cells, double from, double to) {
      return static_cast<float>(from + (to - from) * cell / (cells - 1));
    };
    if (!annotation.empty() && !AnnotateNearestPeak2D(*spectrum, along(gx, columns, source.F2From, source.F2To),
                                                      along(gy, rows, source.F1From, source.F1To), annotation)) {
      return Fail("no peak was picked near the first one");
    }
  }
  if (slices && !ShowSlices2D(*spectrum, static_cast<float>(slices->first), static_cast<float>(slices->second))) {
    return Fail("the slices' point lies outside the data");
  }
  picture.Insert(std::move(spectrum));
  if (!TVt2Filter().Export(output, document.get(), {.quiet = true})) return Fail(output.string() + " was not written");
  return 0;
}

void DescribeSpectrum2D(const TGraphObject& object) {
  const auto* spectrum = dynamic_cast<const TD2GraphSpectrum*>(&object);
  if (!spectrum) return;
  JsonLine line;
  line.Int("kind", spectrum->Kind).Bool("transposed", spectrum->Transposed);
  line.Int("f1_axis", spectrum->F1AxisKind).Int("f2_axis", spectrum->F2AxisKind);
  if (spectrum->Bitmap) {
    std::vector<JsonLine> views;
    for (int i = 0; i < spectrum->Bitmap->ViewCount(); ++i) {
      const TD2ShortIntMatrix& m = *spectrum->Bitmap->View(i).Matrix;
      views.push_back(JsonLine().Int("columns", m.ColCount()).Int("rows", m.RowCount()).Int("max", m.MaxAbs()));
    }
    line.Array("views", views).Int("schemes", static_cast<std::int64_t>(spectrum->Bitmap->ColorSchemes().size()));
  }
  if (spectrum->EnvParams)
    line.Int("plot_style", spectrum->EnvParams->PlotStyle).Int("contours", spectrum->EnvParams->Contours);
  if (spectrum->Ruller) {
    const TSpRuller& ruler = *spectrum->Ruller;
    line.Object("ruler", JsonLine()
                             .Int("flags", ruler.GetFlags())
                             .Number("x_from", ruler.XFrom, 4)
                             .Number("x_to", ruler.XTo, 4)
                             .Number("y_from", ruler.YFrom, 4)
                             .Number("y_to", ruler.YTo, 4)
                             .Text("x_title", ruler.XTitle().value_or(""))
                             .Text("y_title", ruler.YTitle().value_or("")));
  }
  const auto nodes = [](const std::unique_ptr<TD2Projection>& p) {
    return p && p->Nodes ? static_cast<std::int64_t>(p->Nodes->Count()) : 0;
  };
  line.Int("top_projection", nodes(spectrum->HorzProjection)).Int("left_projection", nodes(spectrum->VertProjection));
  line.Int("label_sets", spectrum->LabelHandler ? spectrum->LabelHandler->SetCount() : 0);
  line.Int("contour_pens", static_cast<std::int64_t>(spectrum->ContourPens.size()));
  line.Int("styles", spectrum->StyleCount()).Int("background_pen", spectrum->BackgroundPen);
  line.Bool("coloured_background", spectrum->HasColouredBackground());
  std::puts(line.Finish().c_str());
}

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
