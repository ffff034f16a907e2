#include "filters/structure/exchange_file.h"

#include <system_error>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/resources.h"
#include "calc/inchi/inchi_dll.h"
#include "calc/inchi/inchi_options.h"
#include "document/pages/picture.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/molfile_writer.h"
#include "owl/resource_boxes.h"
#include "platform/system/temp_files.h"

namespace ventrolo {
namespace {

constexpr ResId kInchiCaption{12389};
constexpr ResId kExchangeWriteFailed{8770};

bool WriteMolfileTo(TPicture& picture, const std::filesystem::path& name) {
  TDosStream out(name, FileOpenMode::Create);
  if (!out.IsOK()) return false;
  const bool written = WritePictureMolfile(picture, out, {.renumber = true, .v3000 = false});
  return written && out.IsOK();
}

void AppendText(std::string& text, std::string_view part) {
  if (!text.empty()) text += ' ';
  text += part;
}

/// Removes the file when it goes, whatever happens in between.
struct TRemovedAtEnd {
  std::filesystem::path path;
  ~TRemovedAtEnd() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

}  // namespace

std::filesystem::path TempFileName(std::string_view name) {
  if (name.empty()) return sys::CreateTempFile();
  return sys::PrivateTempFolder() / std::filesystem::path(std::string(name)).filename();
}

bool WriteExchangeFile(TINChI_DLL& library, TPicture& picture, TInchi_DllOptions& options, bool showErrors,
                       std::string& text) {
  bool result = false;
  bool failed = false;
  try {
    const TRemovedAtEnd exchange{TempFileName(kExchangeFileName)};
    if (!WriteMolfileTo(picture, exchange.path)) {
      failed = true;
    } else {
      const std::string inchi = library.GetInchi(exchange.path, options);
      result = !inchi.empty();
      if (options.GenString) text = inchi;
      if (options.GenAuxInfo) AppendText(text, library.GetAuxInfo());
      if (options.GenKey && result) AppendText(text, library.GetInchiKey(inchi, options));
      if (!result && showErrors && !library.GetErrorText().empty())
        ShowResError({}, kInchiCaption, library.GetErrorText(), {});
    }
  } catch (const std::exception&) {
    failed = true;
    result = false;
  }
  if (failed && showErrors) ShowResError({}, kInchiCaption, kExchangeWriteFailed, {});
  return result;
}

std::string GetPictureInChI(TPicture& picture) {
  std::string text;
  try {
    TInchi_DllOptions options = TInchi_DllOptions::Create();
    options.GenString = true;
    TINChI_DLL library;
    WriteExchangeFile(library, picture, options, false, text);
  } catch (const EQORException&) {
    text.clear();
  }
  return text;
}

}  // namespace ventrolo
