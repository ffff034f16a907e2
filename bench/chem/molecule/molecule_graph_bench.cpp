// The graph services must cost what the molecule's size asks, not its square: compare the 500 and 5,000
// atom rows of each benchmark.
#include <benchmark/benchmark.h>

#include "chem/molecule/graph.h"
#include "sample_molecules.h"

namespace ventrolo {
namespace {

/// Residues that give about the asked number of atoms.
int ResiduesFor(std::int64_t atoms) { return static_cast<int>(atoms * 2 / 13); }

void BM_RecodeBondsByRing(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(molecule->RecodeBondsByRing({.recheckRingKinds = true}));
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_RecodeBondsByRing)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_NumberFragments(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) NumberFragments(*molecule, true);
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_NumberFragments)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ShortestPathEndToEnd(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FindShortestPath(*molecule, 1, molecule->Count()));
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_ShortestPathEndToEnd)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ConnectionMatrix(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) {
    molecule->ReleaseConnMatrix();
    benchmark::DoNotOptimize(&molecule->GetConnMatrix());
  }
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_ConnectionMatrix)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Clone(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(molecule->Clone());
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_Clone)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_CloneAndDeleteHalf(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) {
    auto copy = molecule->Clone();
    for (int a = 2; a <= copy->Count(); a += 2) copy->Atom(a)->AtomNo = 0;
    copy->DeleteMarkedAtoms(false);
    benchmark::DoNotOptimize(copy->Count());
  }
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_CloneAndDeleteHalf)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RingSheetRecode(benchmark::State& state) {
  auto sheet = bench::RingSheet(10, 24);
  for (auto _ : state) benchmark::DoNotOptimize(sheet->RecodeBondsByRing({.recheckRingKinds = true}));
  state.counters["atoms"] = sheet->Count();
}
BENCHMARK(BM_RingSheetRecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ventrolo
