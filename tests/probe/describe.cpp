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

double AverageMass(TMolecule& molecule) {
  if (const std::optional<double> mass = MassNumber(molecule, MassKind::Average, {.Formatted = false})) return *mass;
  return MassOfMarkedAtoms(molecule, {}, false, MassKind::Average);
}

std::string DescribeRecord(std::unique_ptr<TSDFRecord> record, int number) {
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  molecule->Perceive();
  int aromatic = 0;
  for (const TAtom* atom : *molecule) aromatic += molecule->IsAromaticAtom(*atom) ? 1 : 0;
  return JsonLine()
      .Int("record", number)
      .Text("formula", FormulaTextPlain(*molecule, false))
      .Number("weight", AverageMass(*molecule), kWeightDecimals)
      .Int("rings", molecule->Rings ? molecule->Rings->Count() : 0)
      .Int("aromatic_atoms", aromatic)
      .Finish();
}

}  // namespace

int Describe(const std::filesystem::path& input) { return PrintRecordLines(input, DescribeRecord); }

}  // namespace ventrolo::probe
