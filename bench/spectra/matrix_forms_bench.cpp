// A 1024 x 1024 processed 2D matrix of Lorentzian cross peaks on noise: its store and load in each compact
// form, and the analysis that finds its noise level.

#include <benchmark/benchmark.h>

#include <cmath>

#include "base/mem_stream.h"
#include "spectra/twod/d2_matrices.h"

namespace ventrolo {
namespace {

constexpr int kSide = 1024;

void FillPeaks(TD2ProcessedMatrix& matrix) {
  matrix.SetMatrixSize(kSide, kSide);
  TD2MRealArray line;
  line.SetCount(kSide);
  std::uint32_t noise = 12345;
  for (int c = 0; c < kSide; ++c) {
    for (int r = 0; r < kSide; ++r) {
      noise = noise * 1664525u + 1013904223u;
      float value = static_cast<float>(noise >> 16) / 65536.0f - 0.5f;
      for (int k = 0; k < 12; ++k) {
        const float dc = (c - 80.0f * k - 40) / 3.0f, dr = (r - 70.0f * k - 90) / 4.0f;
        value += 1000.0f / (1 + dc * dc) / (1 + dr * dr);
      }
      line.Put(r, value);
    }
    matrix.PutColumn(c, line);
  }
}

TD2ProcessedMatrix& Matrix() {
  static TD2ProcessedMatrix* matrix = [] {
    auto* made = new TD2ProcessedMatrix;
    FillPeaks(*made);
    made->Analyse(false, false);
    return made;
  }();
  return *matrix;
}

void BM_MatrixStore(benchmark::State& state) {
  const auto form = static_cast<D2MatrixForm>(state.range(0));
  TD2ProcessedMatrix& matrix = Matrix();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    TMemStream stream;
    matrix.Store(form, stream);
    bytes = stream.GetSize();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MatrixStore)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MatrixLoad(benchmark::State& state) {
  const auto form = static_cast<D2MatrixForm>(state.range(0));
  TMemStream stored;
  Matrix().Store(form, stored);
  for (auto _ : state) {
    stored.SeekTo(0);
    TD2ProcessedMatrix copy;
    copy.Load(stored);
    benchmark::DoNotOptimize(copy.Columns());
  }
}
BENCHMARK(BM_MatrixLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MatrixAnalyse(benchmark::State& state) {
  TD2ProcessedMatrix& matrix = Matrix();
  for (auto _ : state) {
    matrix.Analysed = false;
    matrix.Analyse(true, true);
    benchmark::DoNotOptimize(matrix.Results.NoiseStdDev);
  }
}
BENCHMARK(BM_MatrixAnalyse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
