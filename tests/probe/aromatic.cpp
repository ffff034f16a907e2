#include <algorithm>

#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/perception/aromatic_conversion.h"
#include "chem/perception/kekule_assignment.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"

namespace ventrolo::probe {

namespace {

/// Every bond once, from its lower-numbered atom: [lower, higher, order digit].
std::vector<JsonLine> BondOrders(const TMolecule& molecule) {
  std::vector<JsonLine> bonds;
  for (int atom = 1; atom <= molecule.Count(); ++atom)
    for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours)
      if (entry.IsOccupied() && entry.Atom > atom)
        bonds.push_back(JsonLine().Int("a", atom).Int("b", entry.Atom).Int("order", BondOrderOfCode(entry.Code)));
  return bonds;
}

std::vector<JsonLine> HydrogenCounts(const TMolecule& molecule) {
  std::vector<JsonLine> counts;
  for (int atom = 1; atom <= molecule.Count(); ++atom)
    counts.push_back(JsonLine().Int("atom", atom).Int("h", molecule.Atom(atom)->HCount));
  return counts;
}

/// The outcome of one Kekulé routine on a copy: its bonds and hydrogens, or null when it failed.
template <typename Kekulize>
JsonLine KekuleOutcome(const TMolecule& molecule, Kekulize kekulize) {
  std::unique_ptr<TMolecule> copy = TMolecule::CreateCopy(molecule);
  if (!kekulize(*copy)) return JsonLine().Bool("done", false);
  return JsonLine().Bool("done", true).Array("bonds", BondOrders(*copy)).Array("hydrogens", HydrogenCounts(*copy));
}

std::string AromaticRecord(std::unique_ptr<TSDFRecord> record, int number) {
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  const JsonLine assigned =
      KekuleOutcome(*molecule, [](TMolecule& copy) { return KekulizeAromaticBonds(copy, false); });
  int mostSaturated = 0;
  const JsonLine converted = KekuleOutcome(*molecule, [&](TMolecule& copy) {
    const KekuleConversionResult result =
        ConvertAromaticToKekule(copy, {.addHydrogens = true, .connectedSystems = true, .maxSaturated = 3});
    mostSaturated = result.maxSaturatedCount;
    return result.converted;
  });
  molecule->Perceive();
  std::vector<JsonLine> flagged;
  for (int atom = 1; atom <= molecule->Count(); ++atom)
    for (const TNeighbourEntry& entry : molecule->Atom(atom)->Neighbours)
      if (entry.IsOccupied() && entry.Atom > atom && entry.Aromatic)
        flagged.push_back(JsonLine().Int("a", atom).Int("b", entry.Atom));
  // The perceived aromatic bonds written as aromatic codes, with the hydrogens the drawn bonds gave.
  std::unique_ptr<TMolecule> aromaticCodes = TMolecule::CreateCopy(*molecule);
  for (int atom = 1; atom <= aromaticCodes->Count(); ++atom)
    for (TNeighbourEntry& entry : aromaticCodes->Atom(atom)->Neighbours)
      if (entry.IsOccupied() && entry.Aromatic) entry.Code = bond_code::kAromatic;
  const JsonLine reassigned =
      KekuleOutcome(*aromaticCodes, [](TMolecule& copy) { return KekulizeAromaticBonds(copy, false); });
  return JsonLine()
      .Int("record", number)
      .Array("aromatic", flagged)
      .Object("assigned", assigned)
      .Object("converted", converted)
      .Int("most_saturated", mostSaturated)
      .Object("reassigned", reassigned)
      .Finish();
}

}  // namespace

int Aromatic(const std::filesystem::path& input) { return PrintRecordLines(input, AromaticRecord); }

}  // namespace ventrolo::probe
