// A drawn molecule of 500 and of 5,000 atoms: loading, refreshing, copying and storing must follow the
// number of atoms, so that ten times the atoms cost at most fifteen times as much.
#include <benchmark/benchmark.h>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/register_edmol.h"

namespace ventrolo {
namespace {

constexpr float kBond = 83.0f;

TEdMol* AddLattice(TPicture& picture, int n) {
  // Rows of zigzag chains joined by vertical bonds at every other atom: a honeycomb.
  const int perRow = 50;
  const int rows = (n + perRow - 1) / perRow;
  TEdMol* mol = nullptr;
  std::vector<TEdAtom*> above;
  for (int r = 0; r < rows; ++r) {
    std::vector<TEdAtom*> row;
    for (int i = 0; i < perRow && r * perRow + i < n; ++i) {
      const float x = 100.0f + static_cast<float>(i) * kBond * 0.866f;
      const float y = 100.0f + static_cast<float>(r) * kBond * 1.5f + ((i + r) % 2 == 0 ? 0.0f : kBond * 0.5f);
      TEdAtom* atom = AddEdAtom(picture, ElementTable().At(kCarbonPosition), mol, x, y, 0, 1);
      mol = atom->Owner;
      if (!row.empty()) AddEdSingleBond(row.back(), atom, 1);
      if (r > 0 && (i + r) % 2 == 0 && i < static_cast<int>(above.size())) AddEdSingleBond(above[i], atom, 1);
      row.push_back(atom);
    }
    above = std::move(row);
  }
  return mol;
}

void RegisterKinds() {
  static const bool registered = [] {
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
}

struct TLatticePicture {
  explicit TLatticePicture(int atoms) : picture(nullptr, 300) {
    RegisterKinds();
    mol = AddLattice(picture, atoms);
    TMemStream stream;
    mol->Store(stream);
    bytes = stream.ToString();
  }
  TPicture picture;
  TEdMol* mol;
  std::string bytes;
};

void BM_Load(benchmark::State& state) {
  TLatticePicture lattice(static_cast<int>(state.range(0)));
  TPicture target(nullptr, 300);
  for (auto _ : state) {
    TFixedMemStream stream(lattice.bytes);
    auto mol = TEdMol::Load(stream, &target);
    benchmark::DoNotOptimize(mol.get());
    // As with copying, freeing what was loaded is measured on its own.
    state.PauseTiming();
    mol.reset();
    state.ResumeTiming();
  }
}

void BM_Store(benchmark::State& state) {
  TLatticePicture lattice(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TMemStream stream;
    lattice.mol->Store(stream);
    benchmark::DoNotOptimize(stream.GetSize());
  }
}

void BM_Copy(benchmark::State& state) {
  TLatticePicture lattice(static_cast<int>(state.range(0)));
  TPicture target(nullptr, 300);
  for (auto _ : state) {
    auto copy = TEdMol::CreateCopy(*lattice.mol, &target, true);
    benchmark::DoNotOptimize(copy.get());
    // Freeing the copy is no part of copying; it is measured on its own below.
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
}

void BM_Free(benchmark::State& state) {
  TLatticePicture lattice(static_cast<int>(state.range(0)));
  TPicture target(nullptr, 300);
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = TEdMol::CreateCopy(*lattice.mol, &target, true);
    state.ResumeTiming();
    copy.reset();
  }
}

void BM_Refresh(benchmark::State& state) {
  TLatticePicture lattice(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lattice.mol->RefreshAtoms();
    lattice.mol->PlaceDoubleBonds();
    lattice.mol->MarkRingBonds();
  }
}

void BM_CrossingSearch(benchmark::State& state) {
  TLatticePicture lattice(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lattice.mol->CrossingStyle->UpdateCrossings(lattice.mol, nullptr);
    lattice.mol->RecomputeBondOutlines(nullptr);
  }
}

BENCHMARK(BM_CrossingSearch)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Free)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
