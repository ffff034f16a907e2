// Formula, masses and keys must cost what the molecule's size asks: compare the 500 and 5,000 atom rows.
// Label texts are converted once per text, so a label costs its first conversion and then a lookup.
#include <benchmark/benchmark.h>

#include "chem/formula/formula_keys.h"
#include "chem/formula/from_text.h"
#include "chem/formula/mass_calculator.h"
#include "chem/formula/molecular_mass.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molecule/sample_molecules.h"

namespace ventrolo {
namespace {

int ResiduesFor(std::int64_t atoms) { return static_cast<int>(atoms * 2 / 13); }

void BM_FormulaText(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FormulaTextPlain(*molecule, false));
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_FormulaText)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_MonoisotopicMassText(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(MassText(*molecule, MassKind::Monoisotopic, {}));
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_MonoisotopicMassText)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_MolecularKey(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DefaultMolecularKey(*molecule));
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_MolecularKey)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PolymerUnitFormula(benchmark::State& state) {
  auto molecule = bench::Peptide(ResiduesFor(state.range(0)));
  // A unit around each tenth of the chain.
  const int step = molecule->Count() / 10;
  for (int first = 1; first + step <= molecule->Count(); first += step) {
    auto unit = std::make_unique<TMolDataMonomer>();
    for (int a = first; a < first + step / 2; ++a) unit->AddAtom(static_cast<std::uint16_t>(a));
    unit->BottomLabel = "n";
    molecule->GetMonomers().Push(std::move(unit));
  }
  for (auto _ : state) benchmark::DoNotOptimize(FormulaTextPlain(*molecule, false));
  state.counters["atoms"] = molecule->Count();
}
BENCHMARK(BM_PolymerUnitFormula)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StructureFromText(benchmark::State& state) {
  static const char* const kLabels[] = {"COOH",          "C6H5",    "CH2CH2OH",       "SO2C6H4CH3", "COOC(CH3)3",
                                        "Si(CH(CH3)2)3", "NHCOCH3", "CH2OCH2CH2OCH3", "Ph",         "TBDPS"};
  for (auto _ : state) {
    for (const char* label : kLabels) {
      std::string text = label;
      TFromTextMolecule molecule(text, true, 1024);
      benchmark::DoNotOptimize(molecule.Count());
    }
  }
  state.counters["labels"] =
      benchmark::Counter(static_cast<double>(std::size(kLabels)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StructureFromText)->Unit(benchmark::kMicrosecond);

void BM_FormulaMassCalculator(benchmark::State& state) {
  TMassCalculator calculator;
  for (auto _ : state) {
    calculator.Parse("C254H377N65O75S6");
    benchmark::DoNotOptimize(calculator.MonoisotopicMass());
  }
}
BENCHMARK(BM_FormulaMassCalculator)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ventrolo
