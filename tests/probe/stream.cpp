#include <string>

#include "base/mem_stream.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"

namespace ventrolo::probe {

namespace {

/// The atom as the stream form keeps it: the occupied entries first, and none of the values that are worked
/// out again after reading (tags, the texts of polymer units and spread charges, ring systems).
TAtom StoredView(const TAtom& atom) {
  TAtom view = atom;
  CompactNeighbours(view);
  view.Tags = {};
  view.MonomerLabel.clear();
  view.ChargeText.clear();
  view.RingSystemNo = 0;
  view.NoCoords = false;
  return view;
}

/// The name of the first field in which the two atoms differ; empty when they agree.
std::string FirstDifference(const TAtom& a, const TAtom& b) {
  const struct {
    const char* name;
    bool same;
  } fields[] = {{"AtomNo", a.AtomNo == b.AtomNo},
                {"Charge", a.Charge == b.Charge},
                {"FragmentNo", a.FragmentNo == b.FragmentNo},
                {"X", a.X == b.X},
                {"Y", a.Y == b.Y},
                {"AuxValue", a.AuxValue == b.AuxValue},
                {"HCount", a.HCount == b.HCount},
                {"Symbol", a.Symbol == b.Symbol},
                {"Neighbours", a.Neighbours == b.Neighbours},
                {"Isotope", a.Isotope == b.Isotope},
                {"ExactCoords", a.HasExactCoords == b.HasExactCoords && a.ExactX == b.ExactX && a.ExactY == b.ExactY &&
                                    a.ExactZ == b.ExactZ},
                {"ExplicitValence", a.ExplicitValence == b.ExplicitValence},
                {"Label", a.Label == b.Label},
                {"ExtraLabel", a.ExtraLabel == b.ExtraLabel},
                {"Alias", a.Alias == b.Alias},
                {"AuxValue2", a.AuxValue2 == b.AuxValue2},
                {"Radical", a.Radical == b.Radical},
                {"AuxValue3", a.AuxValue3 == b.AuxValue3},
                {"AuxFlags", a.AuxFlag1 == b.AuxFlag1 && a.AuxFlag2 == b.AuxFlag2}};
  for (const auto& field : fields) {
    if (!field.same) return field.name;
  }
  return {};
}

std::string Stored(const TMolecule& molecule) {
  TMemStream stream;
  molecule.StoreToStream(stream, true);
  return stream.ToString();
}

std::string StreamRecord(std::unique_ptr<TSDFRecord> record, int number) {
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  molecule->Perceive();
  const std::string bytes = Stored(*molecule);
  TMemStream stream(bytes);
  std::unique_ptr<TMolecule> copy = TMolecule::CreateFromStream(stream);
  JsonLine line;
  line.Int("record", number).Int("atoms", molecule->Count()).Bool("attached", molecule->NeedsAttachedData());
  std::string difference;
  if (copy->Count() != molecule->Count()) difference = "atom count";
  for (int atom = 1; atom <= molecule->Count() && difference.empty(); ++atom) {
    const std::string field = FirstDifference(StoredView(*molecule->Atom(atom)), StoredView(*copy->Atom(atom)));
    if (!field.empty()) difference = "atom " + std::to_string(atom) + " " + field;
  }
  if (difference.empty() && (copy->StoredText != molecule->StoredText || copy->KeyText != molecule->KeyText)) {
    difference = "texts";
  }
  // What the atoms do not show, the attached data above all, is held by writing the copy again.
  if (difference.empty() && Stored(*copy) != bytes) difference = "written again";
  if (difference.empty()) return line.Bool("same", true).Finish();
  return line.Bool("same", false).Text("differs", difference).Finish();
}

}  // namespace

int StreamRoundTrip(const std::filesystem::path& input) { return PrintRecordLines(input, StreamRecord); }

}  // namespace ventrolo::probe
