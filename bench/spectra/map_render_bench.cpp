// A 1024 x 1024 map of Gaussian cross peaks rendered into 2000 x 2000 pixels, as a colour map and as
// contours of 20 levels on each side.

#include <benchmark/benchmark.h>

#include <cmath>

#include "spectra/twod_view/d2_spectrum_bitmap.h"

namespace ventrolo {
namespace {

constexpr int kSide = 1024;
constexpr int kPixels = 2000;

std::shared_ptr<TD2ShortIntMatrix> CrossPeaks() {
  auto m = std::make_shared<TD2ShortIntMatrix>();
  m->SetSize(kSide, kSide);
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      double value = 0;
      for (int k = 0; k < 12; ++k) {
        const double dc = (c - 80.0 * k - 40) / 6.0, dr = (r - 70.0 * k - 90) / 8.0;
        value += (k % 3 == 2 ? -1 : 1) * 2.0e8 * std::exp(-(dc * dc + dr * dr));
      }
      m->Put(r, c, static_cast<std::int32_t>(value));
    }
  }
  return m;
}

void Render(benchmark::State& state, std::uint8_t style) {
  static const auto matrix = CrossPeaks();
  auto env = std::make_shared<TD2EnvParams>(kPreferencesSection, false);
  env->PlotStyle = style;
  env->Contours = env->NegativeContours = 20;
  TD2ThresholdParams threshold;
  threshold.SetLowerFactor(0.02f);
  threshold.SetUpperFactor(1);
  for (auto _ : state) {
    TD2SpectrumBitmap bitmap(env);
    bitmap.AddView(matrix, threshold);
    bitmap.RenderAt(kPixels, kPixels);
    benchmark::DoNotOptimize(bitmap.Pixels().Bits().data());
  }
}

void BM_ColourMap2000(benchmark::State& state) { Render(state, 1); }
void BM_Contours20Levels2000(benchmark::State& state) { Render(state, 2); }

BENCHMARK(BM_ColourMap2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Contours20Levels2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
