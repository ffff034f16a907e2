// Reaction files through the reader, each molecule through the molecule and the file out again in V3000.
#include "base/mem_stream.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  test::ReadRefusingCleanly([&] {
    const std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(test::FuzzBytes(data, size)));
    const std::unique_ptr<TRXNFile> reaction = TRXNFile::Read(*file, nullptr);
    if (!reaction) return;
    reaction->V3000 = true;
    for (auto* list : {&reaction->Reactants, &reaction->Products, &reaction->Agents}) {
      for (auto& molfile : *list) {
        TSDFMolecule::CreateFromMolfile(*molfile);
        molfile->ConvertToV3000();
      }
    }
    TMemStream out;
    const std::unique_ptr<TTextFile> written = TTextFile::OnStream(out);
    reaction->Write(*written);
    written->Flush();
  });
  return 0;
}
