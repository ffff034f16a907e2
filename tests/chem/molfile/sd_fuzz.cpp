// SD files and molfiles through the record reader, the molecule and the writer, as the program converts them.
#include "base/mem_stream.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "support/fuzz_entry.h"

namespace ventrolo::test {
namespace {

void Rewrite(TSDFMolecule& molecule) {
  molecule.Perceive();
  molecule.RebuildRecord();
  TMemStream out;
  const std::unique_ptr<TTextFile> file = TTextFile::OnStream(out);
  molecule.WriteRecord(*file, true);
  file->Flush();
}

}  // namespace
}  // namespace ventrolo::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  const std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(test::FuzzBytes(data, size)));
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  while (reader.Next(record, error) != TSDFileReader::Result::End) {
    if (!record) continue;
    test::ReadRefusingCleanly([&] {
      const std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
      test::Rewrite(*molecule);
    });
  }
  return 0;
}
