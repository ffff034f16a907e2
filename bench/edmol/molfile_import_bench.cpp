// A molfile of 500 and of 5,000 atoms read into a drawn molecule, brought to page units and stored as a
// page of a document, and the drawn molecule written as a molfile again: ten times the atoms must cost at
// most fifteen times as much.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "base/mem_stream.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_reader.h"
#include "edmol/bridge/molfile_writer.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"

namespace ventrolo {
namespace {

constexpr double kBond = 1.33;
constexpr int kPerRow = 50;

/// Rows of zigzag chains joined at every other atom (a honeycomb), with a charge, a wedge and an isotope
/// every few atoms, as a V3000 table for the larger sizes.
std::string LatticeMolfile(int n) {
  std::string atoms;
  std::string bonds;
  int bondCount = 0;
  for (int k = 0; k < n; ++k) {
    const int r = k / kPerRow;
    const int i = k % kPerRow;
    const double x = i * kBond * 0.866;
    const double y = -(r * kBond * 1.5 + ((i + r) % 2 == 0 ? 0.0 : kBond * 0.5));
    const char* symbol = k % 7 == 3 ? "N" : (k % 11 == 5 ? "O" : "C");
    atoms += fmt::format("M  V30 {} {} {:.4f} {:.4f} 0 0{}\n", k + 1, symbol, x, y, k % 13 == 0 ? " MASS=13" : "");
    if (i > 0) bonds += fmt::format("M  V30 {} 1 {} {}{}\n", ++bondCount, k, k + 1, k % 17 == 0 ? " CFG=1" : "");
    if (r > 0 && (i + r) % 2 == 0) bonds += fmt::format("M  V30 {} 1 {} {}\n", ++bondCount, k + 1 - kPerRow, k + 1);
  }
  return fmt::format(
      "\n  bench\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS {} {} 0 0 0\n"
      "M  V30 BEGIN ATOM\n{}M  V30 END ATOM\nM  V30 BEGIN BOND\n{}M  V30 END BOND\nM  V30 END CTAB\nM  END\n",
      n, bondCount, atoms, bonds);
}

void RegisterKinds() {
  static const bool registered = [] {
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
}

void BM_MolfileToDocument(benchmark::State& state) {
  RegisterKinds();
  const std::string text = LatticeMolfile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TPicture picture(nullptr, 300);
    std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
    std::unique_ptr<TMolFile> molfile = TMolFile::Read(*file, false, nullptr);
    std::unique_ptr<TEdMol> mol = ReadEdMolFromMolFile(*molfile, picture, false);
    mol->InsertIntoPicture(picture, -1);
    mol.release();
    ResizeOnImport(picture, true, false);
    TMemStream stream;
    picture.Store(stream);
    benchmark::DoNotOptimize(stream.GetSize());
  }
}

void BM_DrawnMoleculeToMolfile(benchmark::State& state) {
  RegisterKinds();
  const std::string text = LatticeMolfile(static_cast<int>(state.range(0)));
  TPicture picture(nullptr, 300);
  std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
  std::unique_ptr<TMolFile> molfile = TMolFile::Read(*file, false, nullptr);
  std::unique_ptr<TEdMol> mol = ReadEdMolFromMolFile(*molfile, picture, false);
  TEdMol* placed = mol->InsertIntoPicture(picture, -1);
  mol.release();
  ResizeOnImport(picture, true, false);
  for (auto _ : state) {
    std::unique_ptr<TMolFile> written = BuildMolfileFromEdMol(*placed, picture, {.renumber = true, .v3000 = true});
    benchmark::DoNotOptimize(written.get());
  }
}

BENCHMARK(BM_MolfileToDocument)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnMoleculeToMolfile)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
