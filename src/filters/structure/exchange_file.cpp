#include "filters/structure/exchange_file.h"

#include <memory>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/resource_messages.h"
#include "base/resources.h"
#include "calc/inchi/inchi_dll.h"
#include "calc/inchi/inchi_options.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "document/pages/picture.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/molfile_writer.h"
#include "system/temp_files.h"

namespace ventrolo {
namespace {

constexpr ResId kInchiCaption{12389};
constexpr ResId kExchangeWriteFailed{8770};

/// The picture's structures as the molecule that the library reads from the molfile; null when the
/// picture has none.
std::unique_ptr<TSDFMolecule> ExchangedMolecule(TPicture& picture) {
  TMemStream exchange;
  if (!WritePictureMolfile(picture, exchange, {.renumber = true, .v3000 = false}) || !exchange.IsOK()) return nullptr;
  const std::unique_ptr<TTextFile> text = TTextFile::OnText(exchange.ToString());
  TSDFileReader reader(*text);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  if (reader.Next(record, error) != TSDFileReader::Result::Record) return nullptr;
  return TSDFMolecule::FromRecord(std::move(record), false);
}

void AppendText(std::string& text, std::string_view part) {
  if (!text.empty()) text += ' ';
  text += part;
}

}  // namespace

std::filesystem::path TempFileName(std::string_view name) {
  if (name.empty()) return sys::CreateTempFile();
  return sys::PrivateTempFolder() / std::filesystem::path(std::string(name)).filename();
}

std::filesystem::path RelativePath(const std::filesystem::path& base, const std::filesystem::path& target) {
  if (target.empty()) return {};
  if (base.empty() || !base.is_absolute() || !target.is_absolute()) return target;
  const std::filesystem::path folder = base.lexically_normal().parent_path();
  const std::filesystem::path to = target.lexically_normal();
  const std::filesystem::path relative = to.lexically_relative(folder);
  return relative.empty() ? target : relative;
}

bool WriteExchangeFile(TINChI_DLL& library, TPicture& picture, TInchi_DllOptions& options, bool showErrors,
                       std::string& text) {
  bool result = false;
  bool failed = false;
  try {
    const std::unique_ptr<TSDFMolecule> molecule = ExchangedMolecule(picture);
    if (!molecule) {
      failed = true;
    } else {
      const std::string inchi = library.GetInchiOf(*molecule, options);
      result = !inchi.empty();
      if (options.GenString) text = inchi;
      if (options.GenAuxInfo) AppendText(text, library.GetAuxInfo());
      if (options.GenKey && result) AppendText(text, library.GetInchiKey(inchi, options));
      if (!result && showErrors && !library.GetErrorText().empty())
        ShowResError(kInchiCaption, library.GetErrorText(), {});
    }
  } catch (const std::exception&) {
    failed = true;
    result = false;
  }
  if (failed && showErrors) ShowResError(kInchiCaption, kExchangeWriteFailed, {});
  return result;
}

std::string GetPictureInChI(TPicture& picture) {
  std::string text;
  try {
    TInchi_DllOptions options = TInchi_DllOptions::Create();
    options.GenString = true;
    // Loaded once for every picture of the process; a library that failed to load is tried again.
    static std::unique_ptr<TINChI_DLL> library;
    if (!library) library = std::make_unique<TINChI_DLL>();
    WriteExchangeFile(*library, picture, options, false, text);
  } catch (const EQORException&) {
    text.clear();
  }
  return text;
}

}  // namespace ventrolo
