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

/// The first record of a file, as the molecule that it holds.
std::unique_ptr<TSDFMolecule> ReadFirstRecord(const std::filesystem::path& path) {
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(path);
  if (file->IOResult() != TextIOResult::Ok) throw EFail(TTextFile::CannotOpenText(path, *file));
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  if (reader.Next(record, error) != TSDFileReader::Result::Record) {
    throw EFail("The pattern in " + path.string() + " cannot be read: " + error);
  }
  return TSDFMolecule::FromRecord(std::move(record), false);
}

/// The first record of a file as a search pattern: a query molecule.
std::unique_ptr<TQueryMolecule> ReadQuery(const std::filesystem::path& path) {
  return TQueryMolecule::CreateFromSDF(*ReadFirstRecord(path), true);
}

/// The first record of a file as a search pattern: a query molecule, or with plain the molecule itself.
std::unique_ptr<TMolecule> ReadPattern(const std::filesystem::path& path, bool plain) {
  if (plain) return ReadFirstRecord(path);
  return ReadQuery(path);
}

}  // namespace

int RewriteQuery(const std::filesystem::path& patternFile, const std::filesystem::path& output, QueryForm form) {
  std::unique_ptr<TQueryMolecule> pattern = ReadQuery(patternFile);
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

int Match(const std::filesystem::path& patternFile, const std::filesystem::path& input, bool plain) {
  std::unique_ptr<TMolecule> pattern = ReadPattern(patternFile, plain);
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
