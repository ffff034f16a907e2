// Temporary names of the filters and the exchange through which the structures of a picture reach the
// InChI library: they are written as one molfile, which the library reads as it reads a molfile from disk,
// and the texts it answers are joined as the options ask. The exchange stays in memory: no other process
// reads it, and a page exported as a picture costs no file of its own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

class TINChI_DLL;
class TInchi_DllOptions;
class TPicture;

/// The named file in the private temporary folder; without a name, a new file of a fresh name there.
std::filesystem::path TempFileName(std::string_view name);

/// The target relative to the folder of the base file, as a document names the files it links to; the
/// target unchanged when the two cannot be related (either is not absolute), empty for an empty target. Names compare
/// exactly: file systems here are case-sensitive.
std::filesystem::path RelativePath(const std::filesystem::path& base, const std::filesystem::path& target);

/// The InChI texts of the picture's structures (string, auxiliary information and key as the options
/// say, separated by blanks); false when the library gave no InChI.
bool WriteExchangeFile(TINChI_DLL& library, TPicture& picture, TInchi_DllOptions& options, bool showErrors,
                       std::string& text);
/// The InChI of the picture's structures with the stored options; empty when there is none or the
/// library is not there.
std::string GetPictureInChI(TPicture& picture);

}  // namespace ventrolo
