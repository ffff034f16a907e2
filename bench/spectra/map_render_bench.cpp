// A 1024 x 1024 map of Gaussian cross peaks rendered into 2000 x 2000 pixels, as a colour map and as
// contours of 20 levels on each side; and 5,000 peaks labelled on a plot of 2000 and of 8000 pixels a side,
// strongest first, with the number placed and tried as counters.

#include <benchmark/benchmark.h>

#include <cmath>

#include <random>

#include "spectra/twod_view/d2_label_handler.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"
#include "system/clock.h"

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

void BM_Label5000Peaks(benchmark::State& state) {
  TD2RealPeaksList peaks;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> at(0, 1000), height(1, 1000);
  for (int i = 0; i < 5000; ++i) {
    auto peak = std::make_unique<TD2ExtRealPeakInfo>();
    peak->X = peak->AnchorX = at(random);
    peak->Y = peak->AnchorY = at(random);
    peak->Intensity = height(random);
    peak->Name = "P" + std::to_string(i);
    peaks.Insert(std::move(peak));
  }
  TD2OneSetLabelParams params(300);
  params.SetRect = {0, 0, 1000, 1000};
  int tried = 0, placed = 0;
  for (auto _ : state) {
    TD2AllLabels labels(300);
    labels.Enabled = true;
    const auto side = static_cast<std::int32_t>(state.range(0));
    labels.Area = {0, 0, side, side};
    labels.AddSet(0, &peaks, params, nullptr, nullptr);
    tried = labels.PlaceAll([] { return static_cast<std::int64_t>(sys::TickCountMs()); });
    placed = static_cast<int>(std::count_if(labels.Labels().begin(), labels.Labels().end(),
                                            [](const TD2Label& label) { return label.TextRect.has_value(); }));
  }
  state.counters["tried"] = tried;
  state.counters["placed"] = placed;
}

BENCHMARK(BM_ColourMap2000)->Unit(benchmark::kMillisecond);
// On 2000 pixels a side the peaks lie 28 pixels apart and most texts would cover another marker.
BENCHMARK(BM_Label5000Peaks)->Arg(kPixels)->Arg(4 * kPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Contours20Levels2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
