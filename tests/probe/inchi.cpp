#include <string>

#include "base/exceptions.h"
#include "calc/inchi/inchi_dll.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"

namespace ventrolo::probe {

int Inchi(const std::filesystem::path& input) {
  TINChI_DLL library;
  TInchi_DllOptions options = TInchi_DllOptions::CreateDefault();
  options.UseDefault = true;
  return PrintRecordLines(input, [&](std::unique_ptr<TSDFRecord> record, int number) {
    std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
    const std::string inchi = library.GetInchiOf(*molecule, options);
    if (inchi.empty()) throw EFail(library.GetErrorText().empty() ? "No InChI" : library.GetErrorText());
    return JsonLine()
        .Int("record", number)
        .Text("inchi", inchi)
        .Text("key", library.GetInchiKey(inchi, options))
        .Finish();
  });
}

int InchiStructure(std::string_view inchi, const std::filesystem::path& output) {
  TINChI_DLL library;
  if (!library.StructFromInchi(inchi, output)) {
    return Fail("No structure for the InChI: " + (library.Message.empty() ? library.Log : library.Message));
  }
  return 0;
}

}  // namespace ventrolo::probe
