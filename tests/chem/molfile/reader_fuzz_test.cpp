#include <gtest/gtest.h>

#include "chem/molfile/molfile.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "molfile_fixture.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

/// Every record of the text through the molecule and out again, as the probe sends them.
void ReadAndRewrite(std::string_view bytes) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(bytes));
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  while (reader.Next(record, error) != TSDFileReader::Result::End) {
    if (!record) continue;
    try {
      auto molecule = TSDFMolecule::FromRecord(std::move(record), false);
      molecule->Perceive();
      molecule->RebuildRecord();
      test::Written([&](TTextFile& out) { molecule->WriteRecord(out, true); });
    } catch (const EQORException&) {
    }
  }
}

TEST(ReaderFuzz, DamagedSDFilesNeverCrashOrHang) {
  const std::string good =
      std::string(test::kEthoxideMolfile) + ">  <ID>\n42\n\n$$$$\n" + std::string(test::kEthoxideV3000) + "$$$$\n";
  const test::FuzzReport report = test::FuzzReader(good, ReadAndRewrite);
  EXPECT_GT(report.cases, 100);
}

TEST(ReaderFuzz, DamagedReactionFilesNeverCrashOrHang) {
  std::string good = "$RXN\n\n\n\n  1  1\n";
  for (int k = 0; k < 2; ++k) good += "$MOL\n" + std::string(test::kEthoxideMolfile);
  test::FuzzReader(good, [](std::string_view bytes) {
    std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(bytes));
    auto reaction = TRXNFile::Read(*file, nullptr);
    reaction->V3000 = true;
    for (auto* list : {&reaction->Reactants, &reaction->Products, &reaction->Agents}) {
      for (auto& molfile : *list) {
        TSDFMolecule::CreateFromMolfile(*molfile);
        molfile->ConvertToV3000();
      }
    }
    test::Written([&](TTextFile& out) { reaction->Write(out); });
  });
}

}  // namespace
}  // namespace ventrolo
