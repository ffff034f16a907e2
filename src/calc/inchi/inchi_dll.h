// The InChI libraries: a molecule to its InChI, AuxInfo and InChIKey, and an InChI back to a structure
// written as an SD record. The full and the standard build are loaded side by side through the module
// table; every text of the last call is kept.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "calc/inchi/inchi_options.h"
#include "system/modules.h"

namespace ventrolo {

class TMolecule;
class TSDFMolecule;

/// The file of a build of the library in the folder (the program's folder when empty).
std::filesystem::path InchiDllPath(const std::filesystem::path& folder, bool standard);
/// The full build is in the folder, or built in when the folder is empty.
bool InchiDllExists(const std::filesystem::path& folder);

class TINChI_DLL {
 public:
  /// Loads both builds from the folder, or through the module table when it is empty; raises EFail when
  /// neither loads.
  explicit TINChI_DLL(const std::filesystem::path& folder = {});
  ~TINChI_DLL();
  TINChI_DLL(const TINChI_DLL&) = delete;
  TINChI_DLL& operator=(const TINChI_DLL&) = delete;

  /// The InChI of the first structure of a molfile or SD file; empty on any failure.
  std::string GetInchi(const std::filesystem::path& molFile, TInchi_DllOptions& options);
  /// The InChI of a molecule; empty on any failure.
  std::string GetInchiOf(const TMolecule& molecule, TInchi_DllOptions& options);
  const std::string& GetAuxInfo() const { return AuxInfo; }
  /// The InChIKey of an InChI; empty when it cannot be made.
  std::string GetInchiKey(std::string_view inchi, const TInchi_DllOptions& options);
  /// The library's log when no InChI and no message came, else the message.
  std::string GetErrorText() const;

  /// The structure of an InChI, with new 2D coordinates and its stereo drawn; null on failure.
  std::unique_ptr<TSDFMolecule> MoleculeFromInchi(std::string_view inchi);
  /// The structure of an InChI as one SD record in a new file; true when it was written.
  bool StructFromInchi(std::string_view inchi, const std::filesystem::path& fileName);

  std::string InChI;
  std::string AuxInfo;
  std::string Message;
  std::string Log;

 private:
  struct Entries;

  sys::ModuleHandle full_ = sys::ModuleHandle::None;
  sys::ModuleHandle standard_ = sys::ModuleHandle::None;
  std::unique_ptr<Entries> entries_;
};

}  // namespace ventrolo
