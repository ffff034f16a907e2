// The structure clean-up library: new, tidy 2D coordinates for a molecule. The library is loaded at run
// time through the module table and takes one molecule at a time in a global memory block; on top of
// that a molecule is cleaned fragment by fragment, the cleaned fragments are laid out side by side at a
// fixed size, and (on request) the drawn stereo centres keep their configuration by turned wedges.
//
// The calling sequence is fixed: entry 2 takes the handle of a block holding the molecule with its
// coordinate triples and answers the handle of a block holding one point per atom, or none. Entry 1 must
// exist; "SetUseLibrary" is optional.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "system/global_memory.h"
#include "system/modules.h"

namespace ventrolo {

class TMolecule;
class T3DCoordMolecule;
class TCleanCoord;

/// The ordinals and the name of the library's entries.
inline constexpr std::uint16_t kCleanVersionOrdinal = 1;
inline constexpr std::uint16_t kCleanMoleculeOrdinal = 2;
inline constexpr const char* kSetUseLibraryEntry = "SetUseLibrary";

/// Entry 1: the library's version.
using CleanVersionEntry = std::int32_t (*)();
/// Entry 2: the input block's handle to the result block's handle (None when it fails).
using CleanMoleculeEntry = sys::GlobalHandle (*)(sys::GlobalHandle input);
/// -1 switches the library's optional work on, 0 off; non-zero answers success.
using SetUseLibraryFunction = std::int32_t (*)(std::int32_t flag);

/// The parameter of the input block.
inline constexpr std::uint32_t kCleanBlockSize = 4096;
/// A point farther out than this makes a result count as failed.
inline constexpr float kCleanCoordLimit = 500000.0f;
/// The laid-out picture measures this many units along its longer side.
inline constexpr float kCleanPictureSize = 10000.0f;

/// The library's file name, from the program's strings.
std::string CleanLibraryName();

class TCleanDLL {
 public:
  /// Loads the library from the folder, or through the module table when the folder is empty; never
  /// raises for a missing library.
  explicit TCleanDLL(const std::filesystem::path& folder = {});
  ~TCleanDLL();
  TCleanDLL(const TCleanDLL&) = delete;
  TCleanDLL& operator=(const TCleanDLL&) = delete;

  bool IsLoaded() const { return module_ != sys::ModuleHandle::None; }
  /// "Unable to load library " and the name when it is not loaded, else the last failure (empty for none).
  std::string GetErrorText() const;

  /// One call of the library; coords receives one point per atom.
  bool Clean(const T3DCoordMolecule& molecule, std::unique_ptr<TCleanCoord>& coords);
  /// Cleans fragment by fragment, lays the fragments out left to right and, with keepStereo, turns the
  /// wedges of centres whose configuration the new coordinates inverted.
  bool CleanMolecule(T3DCoordMolecule& molecule, bool keepStereo);
  /// CleanMolecule on a copy of any molecule; the molecule takes the new integer coordinates (and, with
  /// keepStereo, the bond codes).
  bool CleanAll(TMolecule& molecule, bool keepStereo);
  /// False when the library has no such entry.
  bool SetUseLibrary(bool flag);

 protected:
  void ClearErrorText() { errorText_.clear(); }

 private:
  std::string errorText_;
  sys::ModuleHandle module_ = sys::ModuleHandle::None;
  CleanMoleculeEntry clean_ = nullptr;
  SetUseLibraryFunction setUseLibrary_ = nullptr;
};

}  // namespace ventrolo
