#include <cstdio>

#include "base/exceptions.h"
#include "chem/convert/clean_dll.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "commands.h"
#include "json_line.h"

namespace ventrolo::probe {

namespace {

constexpr std::string_view kReactionMark = "$RXN";

/// New coordinates through the clean-up library, the drawn centres keeping their configuration.
void LayOut(TSDFMolecule& molecule) {
  TCleanDLL library;
  if (!library.IsLoaded()) throw EFail(library.GetErrorText());
  if (!library.CleanAll(molecule, true)) throw EFail("The clean-up library gave no coordinates");
}

/// The molfile made anew from the molecule of a molfile, in the form the options ask for.
void ThroughMolecule(TMolFile& molfile, RewriteOptions options) {
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::CreateFromMolfile(molfile);
  if (options.layOut) LayOut(*molecule);
  molecule->RebuildRecord();
  TMolFile& rebuilt = *molecule->Record()->Molfile;
  if (options.v3000 || !rebuilt.FitsV2000()) rebuilt.ConvertToV3000();
  std::swap(molfile.Table, rebuilt.Table);
  molfile.SetProgramLine();
}

bool StartsWithReaction(const std::filesystem::path& input) {
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(input);
  std::string first;
  return file->ReadLine(first) && first.starts_with(kReactionMark);
}

int RewriteReaction(TTextFile& in, TTextFile& out, RewriteOptions options) {
  std::unique_ptr<TRXNFile> reaction;
  try {
    reaction = TRXNFile::Read(in, nullptr);
    for (auto* molecules : {&reaction->Reactants, &reaction->Products, &reaction->Agents}) {
      for (auto& molfile : *molecules) ThroughMolecule(*molfile, options);
    }
    if (options.v3000) reaction->V3000 = true;
    if (reaction->V3000) {
      for (auto* molecules : {&reaction->Reactants, &reaction->Products, &reaction->Agents}) {
        for (auto& molfile : *molecules) molfile->ConvertToV3000();
      }
    }
    reaction->Write(out);
  } catch (const EQORException& failure) {
    return Fail(failure.Message());
  }
  return out.Close() ? 0 : Fail(out.FailureText());
}

int RewriteRecords(TTextFile& in, TTextFile& out, RewriteOptions options) {
  TSDFileReader reader(in);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  while (true) {
    const TSDFileReader::Result result = reader.Next(record, error);
    if (result == TSDFileReader::Result::End) break;
    if (result == TSDFileReader::Result::Bad) {
      TellBadRecord(reader.RecordNumber(), error);
      continue;
    }
    try {
      std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
      if (options.layOut) LayOut(*molecule);
      molecule->RebuildRecord();
      TMolFile& molfile = *molecule->Record()->Molfile;
      if (options.v3000 || !molfile.FitsV2000()) molfile.ConvertToV3000();
      molecule->WriteRecord(out, true);
    } catch (const EQORException& failure) {
      TellBadRecord(reader.RecordNumber(), failure.Message());
    }
  }
  return out.Close() ? 0 : Fail(out.FailureText());
}

}  // namespace

int Rewrite(const std::filesystem::path& input, const std::filesystem::path& output, RewriteOptions options) {
  std::unique_ptr<TTextFile> in = TTextFile::OpenRead(input);
  if (in->IOResult() != TextIOResult::Ok) return Fail(TTextFile::CannotOpenText(input, *in));
  std::unique_ptr<TTextFile> out = TTextFile::Create(output);
  if (out->IOResult() != TextIOResult::Ok) return Fail(out->FailureText());
  if (StartsWithReaction(input)) return RewriteReaction(*in, *out, options);
  return RewriteRecords(*in, *out, options);
}

}  // namespace ventrolo::probe
