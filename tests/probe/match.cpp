#include <cstdio>

#include "base/exceptions.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "chem/query/query_molecule.h"
#include "chem/query/query_sdf.h"
#include "chem/query/search_options.h"
#include "chem/query/substructure_search.h"
#include "commands.h"
#include "record_lines.h"

namespace ventrolo::probe {

namespace {

/// The first record of a file as a search pattern.
std::unique_ptr<TQueryMolecule> ReadPattern(const std::filesystem::path& path) {
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(path);
  if (file->IOResult() != TextIOResult::Ok) throw EFail(TTextFile::CannotOpenText(path, *file));
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  if (reader.Next(record, error) != TSDFileReader::Result::Record) {
    throw EFail("The pattern in " + path.string() + " cannot be read: " + error);
  }
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  return TQueryMolecule::CreateFromSDF(*molecule, true);
}

}  // namespace

int RewriteQuery(const std::filesystem::path& patternFile, const std::filesystem::path& output, QueryForm form) {
  std::unique_ptr<TQueryMolecule> pattern = ReadPattern(patternFile);
  std::unique_ptr<TTextFile> out = TTextFile::Create(output);
  if (out->IOResult() != TextIOResult::Ok) return Fail(out->FailureText());
  if (form == QueryForm::DataItems) {
    out->Write(QueryMoleculeToSDText(pattern.get()));
  } else {
    std::unique_ptr<TSDFMolecule> copy = TSDFMolecule::CreateCopy(*pattern);
    pattern->WriteQueryToSDF(*copy, true);
    copy->WriteRecord(*out, true);
  }
  return out->Close() ? 0 : Fail(out->FailureText());
}

int Match(const std::filesystem::path& patternFile, const std::filesystem::path& input) {
  std::unique_ptr<TQueryMolecule> pattern = ReadPattern(patternFile);
  // Plain substructure search: configurations are not compared and aromatic bonds match only aromatic ones.
  TMolSearchOptions options;
  options.CompareStereo = false;
  options.AromaticBondSwitch = false;
  pattern->SetSearchOptions(&options);
  const int result = ForEachRecord(input, [&](std::unique_ptr<TSDFRecord> record, int number, const std::string&) {
    if (!record) return;
    try {
      std::unique_ptr<TSDFMolecule> target = TSDFMolecule::FromRecord(std::move(record), false);
      target->SetSearchOptions(&options);
      if (FindSubstructure(*target, *pattern)) std::printf("%d\n", number);
      target->SetSearchOptions(nullptr);
    } catch (const EQORException&) {
      // A record that does not convert holds no pattern.
    }
  });
  pattern->SetSearchOptions(nullptr);
  return result;
}

}  // namespace ventrolo::probe
