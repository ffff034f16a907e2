// Full perception (bond count, fragments, rings, aromaticity, ring systems) of large molecules: peptides of
// 500 and 5,000 atoms, a sheet of fused six-rings and fullerene C60.
#include <benchmark/benchmark.h>

#include <array>

#include "chem/molecule/molecule.h"
#include "chem/molecule/sample_molecules.h"

namespace ventrolo {
namespace {

struct BondRecord {
  int a, b, order;
};

// C60 with every double bond between two six-membered rings.
constexpr BondRecord kFullereneBonds[] = {
    {1, 2, 2},   {2, 3, 1},   {3, 4, 2},   {4, 5, 1},   {5, 6, 2},   {6, 7, 1},   {7, 8, 2},   {8, 9, 1},   {9, 10, 2},
    {10, 11, 1}, {11, 12, 2}, {12, 13, 1}, {13, 14, 2}, {14, 15, 1}, {15, 16, 2}, {16, 17, 1}, {17, 18, 2}, {18, 19, 1},
    {19, 20, 2}, {20, 21, 1}, {21, 22, 2}, {22, 23, 1}, {23, 24, 2}, {24, 25, 1}, {25, 26, 2}, {24, 27, 1}, {27, 28, 2},
    {28, 29, 1}, {29, 30, 2}, {30, 31, 1}, {31, 32, 2}, {32, 33, 1}, {33, 34, 2}, {34, 35, 1}, {35, 36, 2}, {34, 37, 1},
    {37, 38, 2}, {38, 39, 1}, {39, 40, 2}, {39, 41, 1}, {41, 42, 2}, {42, 43, 1}, {43, 44, 2}, {44, 45, 1}, {45, 46, 2},
    {46, 47, 1}, {47, 48, 2}, {48, 49, 1}, {49, 50, 2}, {50, 51, 1}, {51, 52, 2}, {52, 53, 1}, {53, 54, 2}, {54, 55, 1},
    {55, 56, 2}, {55, 57, 1}, {57, 58, 2}, {52, 59, 1}, {59, 60, 2}, {6, 1, 1},   {12, 7, 1},  {26, 14, 1}, {53, 28, 1},
    {13, 1, 1},  {20, 15, 1}, {26, 21, 1}, {59, 29, 1}, {16, 2, 1},  {40, 17, 1}, {46, 41, 1}, {60, 49, 1}, {40, 3, 1},
    {58, 43, 1}, {37, 4, 1},  {47, 38, 1}, {56, 51, 1}, {35, 5, 1},  {56, 44, 1}, {36, 8, 1},  {50, 45, 1}, {30, 9, 1},
    {36, 31, 1}, {27, 10, 1}, {60, 32, 1}, {25, 11, 1}, {48, 33, 1}, {42, 18, 1}, {58, 19, 1}, {57, 22, 1}, {54, 23, 1},
};
constexpr int kFullereneAtoms = 60;

std::unique_ptr<TMolecule> Fullerene() {
  auto molecule = std::make_unique<TMolecule>();
  for (int i = 0; i < kFullereneAtoms; ++i) molecule->AddAtom("C");
  for (const BondRecord& bond : kFullereneBonds)
    molecule->SetBondCode(bond.a, bond.b, BondWrite::Add, bond.order == 2 ? bond_code::kDouble : bond_code::kSingle);
  return molecule;
}

/// Residues for about the given number of atoms (6.5 heavy atoms a residue on average).
constexpr int ResiduesFor(int atoms) { return atoms * 2 / 13; }

void Perceive(benchmark::State& state, std::unique_ptr<TMolecule> molecule) {
  molecule->RecodeBondsByRing();
  for (auto _ : state) {
    molecule->Perceive();
    benchmark::DoNotOptimize(molecule->Rings.get());
  }
  state.counters["atoms"] = molecule->Count();
}

void BM_PerceivePeptide500(benchmark::State& state) { Perceive(state, bench::Peptide(ResiduesFor(500))); }
void BM_PerceivePeptide5000(benchmark::State& state) { Perceive(state, bench::Peptide(ResiduesFor(5000))); }
// 12 x 42 atoms, 11 rows of 20 rings.
void BM_PerceiveRingSheet500(benchmark::State& state) { Perceive(state, bench::RingSheet(11, 20)); }
void BM_PerceiveFullerene(benchmark::State& state) { Perceive(state, Fullerene()); }

BENCHMARK(BM_PerceivePeptide500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerceivePeptide5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerceiveRingSheet500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerceiveFullerene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ventrolo
