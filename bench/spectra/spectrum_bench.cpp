// A 1D spectrum of 65,536 points, 6 by 3 inches at 300 dots an inch: its layout (every node mapped and the
// visible pieces cut, 30 peak labels placed, five integrals, a filled region and two marked regions kept in step) and
// its painting with the ruler into an image of that size.

#include <benchmark/benchmark.h>

#include <cmath>

#include <fmt/format.h>

#include "document/pages/picture.h"
#include "document/register_document.h"
#include "graphics/qt_raster_image.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"

namespace ventrolo {
namespace {

constexpr int kPoints = 65536;
constexpr int kDpi = 300;
constexpr int kWidth = 6 * kDpi;
constexpr int kHeight = 3 * kDpi;

std::unique_ptr<TGraphSpectrum> Spectrum(TPicture& picture) {
  TSpectrumSource source{
      .Caption = "1H NMR", .XTitle = "ppm", .YTitle = {}, .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  TSpectrumCurveSource curve{.Name = "curve", .X = {}, .Y = {}, .Sticks = false};
  for (int i = 0; i < kPoints; ++i) {
    const double x = 10.0 * i / (kPoints - 1);
    double y = 0;
    for (int k = 0; k < 30; ++k) {
      const double d = (x - 0.3 - k * 0.31) / 0.01;
      y += (1 + k % 4) / (1 + d * d);
    }
    curve.X.push_back(x);
    curve.Y.push_back(y);
  }
  source.Curves.push_back(std::move(curve));
  std::unique_ptr<TGraphSpectrum> spectrum = CreateSpectrum1D(picture, source, {0, 0, kWidth, kHeight});
  for (int k = 0; k < 30; ++k) {
    const double x = 0.3 + k * 0.31;
    spectrum->AddPeakLabel(x, 1 + k % 4, fmt::format("{:.2f}", x));
  }
  for (int k = 0; k < 5; ++k) spectrum->AddIntegral(0.25 + k * 0.31, 0.35 + k * 0.31);
  spectrum->AddFilledRegion(5.0, 6.0);
  spectrum->AddMarkedRegion(2.0, 3.0, 4, "CH2");
  spectrum->AddMarkedRegion(1.5, 4.0, 4, "aliphatic");
  return spectrum;
}

void BM_Layout65536(benchmark::State& state) {
  RegisterDocument();
  RegisterSpectra();
  TPicture picture(nullptr, kDpi);
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum(picture);
  for (auto _ : state) {
    spectrum->Relayout();
    benchmark::DoNotOptimize(spectrum->Curves[0]->Segments.data());
  }
}
BENCHMARK(BM_Layout65536)->Unit(benchmark::kMillisecond);

void BM_Paint65536(benchmark::State& state) {
  RegisterDocument();
  RegisterSpectra();
  TPicture picture(nullptr, kDpi);
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum(picture);
  TRasterImage image(kWidth, kHeight);
  auto dc = CreateRasterContext(image);
  TDCPort port;
  port.BeginDraw(dc.get());
  for (auto _ : state) spectrum->Paint(port);
  port.EndDraw();
}
BENCHMARK(BM_Paint65536)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
