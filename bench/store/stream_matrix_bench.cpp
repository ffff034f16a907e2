// The block matrix of a 2D spectrum: 2,000 x 2,000 cells of 8 bytes (32 MB) kept in a temporary file,
// filled column by column and read back row by row, which touches every block once per row of blocks.
// The cache holds at most 2 x 16 blocks of 128 x 128 cells (4 MB), so the memory the process gains while
// it works must stay under a ceiling well below the matrix itself: the run fails when it does not.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>

#include "store/stream_matrix.h"

namespace ventrolo {
namespace {

constexpr int kSide = 2000;
/// The cache's 4 MB, the stream's buffer and the allocator's slack, with room to spare.
constexpr double kCeilingMB = 16.0;

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void FillAndReadALargeMatrix(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    const double before = ResidentMB();
    TDoubleStreamMatrix matrix;
    matrix.SetSize(kSide, kSide);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) matrix.SetValue(x, y, x * 0.5 + y);
    }
    peak = std::max(peak, ResidentMB() - before);
    double sum = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) sum += matrix.GetValue(x, y);
    }
    benchmark::DoNotOptimize(sum);
    peak = std::max(peak, ResidentMB() - before);
    if (!matrix.IsOK()) state.SkipWithError("the temporary file of the matrix failed");
  }
  state.counters["gained_MB"] = peak;
  state.counters["ceiling_MB"] = kCeilingMB;
  state.SetItemsProcessed(state.iterations() * 2 * kSide * kSide);
  if (peak > kCeilingMB) state.SkipWithError("the matrix kept more in memory than its cache may");
}
BENCHMARK(FillAndReadALargeMatrix)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace ventrolo
