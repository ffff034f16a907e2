// Temporary names of the filters and the exchange file through which the structures of a picture reach
// the InChI library: they are written as one molfile to a fixed file in the process's private temporary
// folder, the library reads it, and the texts it answers are joined as the options ask.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

class TINChI_DLL;
class TInchi_DllOptions;
class TPicture;

inline constexpr std::string_view kExchangeFileName = "QOR_XCHG.TMP";

/// The named file in the private temporary folder; without a name, a new file of a fresh name there.
std::filesystem::path TempFileName(std::string_view name);

/// The InChI texts of the picture's structures (string, auxiliary information and key as the options
/// say, separated by blanks); false when the library gave no InChI. The exchange file is gone afterwards.
bool WriteExchangeFile(TINChI_DLL& library, TPicture& picture, TInchi_DllOptions& options, bool showErrors,
                       std::string& text);
/// The InChI of the picture's structures with the stored options; empty when there is none or the
/// library is not there.
std::string GetPictureInChI(TPicture& picture);

}  // namespace ventrolo
