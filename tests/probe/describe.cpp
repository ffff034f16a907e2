#include "chem/formula/brutto_formula.h"
#include "chem/formula/molecular_mass.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/perception/ring.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"

namespace ventrolo::probe {

namespace {

constexpr int kWeightDecimals = 4;

double MassOf(TMolecule& molecule, MassKind kind) {
  if (const std::optional<double> mass = MassNumber(molecule, kind, {.Formatted = false})) return *mass;
  return MassOfMarkedAtoms(molecule, {}, false, kind);
}

/// The rings as their ascending atom numbers, "1 2 3 4 5 6;…", and the ring systems as the sizes of their
/// member lists, so that a check can hold the ring list and its systems against another tool's.
std::string RingText(const TMolecule& molecule) {
  std::string text;
  if (!molecule.Rings) return text;
  molecule.Rings->ForEach([&](const TRing& ring) {
    if (!text.empty()) text += ';';
    for (std::size_t i = 0; i < ring.Atoms.size(); ++i) text += (i ? " " : "") + std::to_string(ring.Atoms[i]);
  });
  return text;
}

std::string RingSystemText(const TMolecule& molecule) {
  std::string text;
  if (!molecule.RingSystems) return text;
  for (const auto& members : *molecule.RingSystems)
    text += (text.empty() ? "" : " ") + std::to_string(members->Count());
  return text;
}

std::string DescribeRecord(std::unique_ptr<TSDFRecord> record, int number) {
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  molecule->Perceive();
  int aromatic = 0;
  for (const TAtom* atom : *molecule) aromatic += molecule->IsAromaticAtom(*atom) ? 1 : 0;
  return JsonLine()
      .Int("record", number)
      .Text("formula", FormulaTextPlain(*molecule, false))
      .Number("weight", MassOf(*molecule, MassKind::Average), kWeightDecimals)
      .Number("exact", MassOf(*molecule, MassKind::Monoisotopic), kWeightDecimals)
      .Int("rings", molecule->Rings ? molecule->Rings->Count() : 0)
      .Text("ring_atoms", RingText(*molecule))
      .Text("ring_systems", RingSystemText(*molecule))
      .Int("aromatic_atoms", aromatic)
      .Finish();
}

}  // namespace

int Describe(const std::filesystem::path& input) { return PrintRecordLines(input, DescribeRecord); }

}  // namespace ventrolo::probe
