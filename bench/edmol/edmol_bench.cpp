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

TEdMol* AddLattice(TPicture& picture, int n, float bond = kBond, TPoint origin = {100, 100}) {
  // Rows of zigzag chains joined by vertical bonds at every other atom: a honeycomb.
  const int perRow = 50;
  const int rows = (n + perRow - 1) / perRow;
  TEdMol* mol = nullptr;
  std::vector<TEdAtom*> above;
  for (int r = 0; r < rows; ++r) {
    std::vector<TEdAtom*> row;
    for (int i = 0; i < perRow && r * perRow + i < n; ++i) {
      const float x = static_cast<float>(origin.X) + static_cast<float>(i) * bond * 0.866f;
      const float y =
          static_cast<float>(origin.Y) + static_cast<float>(r) * bond * 1.5f + ((i + r) % 2 == 0 ? 0.0f : bond * 0.5f);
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

/// Vertical chains across the lattice's first rows, as one molecule: each bar crosses the lattice's slanted
/// bonds.
TEdMol* AddBars(TPicture& picture, int n) {
  constexpr int kPerBar = 12;
  constexpr float kBarGap = kBond * 1.1f;
  TEdMol* mol = nullptr;
  for (int bar = 0; bar * kPerBar < n; ++bar) {
    TEdAtom* previous = nullptr;
    for (int i = 0; i < kPerBar; ++i) {
      const float x = 140.0f + static_cast<float>(bar) * kBarGap;
      TEdAtom* atom = AddEdAtom(picture, ElementTable().At(kCarbonPosition), mol, x, 60.0f + kBond * i, 0, 1);
      mol = atom->Owner;
      if (previous != nullptr) AddEdSingleBond(previous, atom, 1);
      previous = atom;
    }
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
    lattice.mol->CrossingStyle->UpdateCrossings(lattice.mol);
    lattice.mol->RecomputeBondOutlines();
  }
}

/// The same search on a lattice drawn a hundred times as large, as after scaling up: the bond grid's cells
/// follow the bonds, so this costs what the lattice of standard bonds costs.
void BM_CrossingSearchDrawnLarge(benchmark::State& state) {
  constexpr float kLargeBond = kBond * 100.0f;
  RegisterKinds();
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddLattice(picture, static_cast<int>(state.range(0)), kLargeBond);
  for (auto _ : state) {
    mol->CrossingStyle->UpdateCrossings(mol);
    mol->RecomputeBondOutlines();
  }
}

/// Copying and freeing a small molecule on a page whose crossing style also holds the crossings of many kept
/// copies of two lattices laid over each other, as the history keeps them: the cost must not follow them.
void BM_CopyBesideKeptCopies(benchmark::State& state) {
  constexpr int kLatticeAtoms = 500;
  constexpr int kSmallAtoms = 20;
  RegisterKinds();
  TPicture picture(nullptr, 300);
  TEdMol* under = AddLattice(picture, kLatticeAtoms);
  TEdMol* over = AddBars(picture, kLatticeAtoms);
  under->RecomputeBondOutlines();
  over->RecomputeBondOutlines();
  under->CrossingStyle->BeginTransfer();
  std::vector<std::unique_ptr<TEdMol>> kept;
  for (int i = 0; i < state.range(0); ++i) {
    kept.push_back(TEdMol::CreateCopy(*under, &picture, true));
    kept.push_back(TEdMol::CreateCopy(*over, &picture, true));
  }
  under->CrossingStyle->EndTransfer();
  TEdMol* small = AddLattice(picture, kSmallAtoms, kBond, {6000, 6000});
  small->RecomputeBondOutlines();
  state.counters["crossings"] = static_cast<double>(under->CrossingStyle->Crossings.Count());
  for (auto _ : state) {
    auto copy = TEdMol::CreateCopy(*small, &picture, true);
    copy.reset();
  }
}

BENCHMARK(BM_CrossingSearch)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingSearchDrawnLarge)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBesideKeptCopies)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Free)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
