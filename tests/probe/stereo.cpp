#include <string>

#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/stereo/stereo_engine.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"

namespace ventrolo::probe {

namespace {

std::string StereoRecord(std::unique_ptr<TSDFRecord> record, int number) {
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  molecule->Perceive();
  const std::vector<std::int32_t> codes = PerceiveStereoDescriptors(*molecule);
  JsonLine descriptors;
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    const char* letter = StereoLetterOfCode(codes[static_cast<std::size_t>(atom)]);
    if (*letter) descriptors.Text(std::to_string(atom), letter);
  }
  return JsonLine().Int("record", number).Object("stereo", descriptors).Finish();
}

}  // namespace

int Stereo(const std::filesystem::path& input) { return PrintRecordLines(input, StereoRecord); }

}  // namespace ventrolo::probe
