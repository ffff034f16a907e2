// The wrapper of the second clean-up library (fitted_clean_blocks.h): fills its three blocks from a molecule,
// calls one of its entries and takes the new integer coordinates back. The library's file is the setting
// "QOR_Clean2" of the profile section "CLEAN2D", else the default name in the program's folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chem/convert/fitted_clean_blocks.h"
#include "system/modules.h"

namespace ventrolo {

class TMolecule;

/// The option bits that choose the entry, in the order they are tried.
enum TFitOption : std::uint32_t {
  kFitUseCoords = 0x400000,  ///< the fourth entry; also sends the coordinates
  kFitLayOutAnew = 0x2000000,
  kFitMirroring = 0x4000000,
  kFitTurning = 0x8000000,
  kFitScaled = 0x10000000,
};

class TBrelcoDLL {
 public:
  /// Raises EFail for an empty path or a library that is not there.
  explicit TBrelcoDLL(const std::filesystem::path& libraryPath);
  ~TBrelcoDLL();
  TBrelcoDLL(const TBrelcoDLL&) = delete;
  TBrelcoDLL& operator=(const TBrelcoDLL&) = delete;

  /// Cleans the molecule with the first entry that the options name and the library has; false, with the
  /// coordinates unchanged, for no atoms, more than kFitMaxAtoms atoms, more than kFitMaxRings rings, an atom
  /// of more than six neighbours, a missing entry or a failure inside the library.
  bool Calculate(TMolecule& molecule, bool useCoords, float param, std::uint32_t options);

  /// The atom code of the molecule's atom (from 1).
  static std::uint8_t AtomCode(const TMolecule& molecule, int atom);
  /// The bond type of a bond code: 1, 2 or 3, 0 for a bond of no order.
  static std::uint8_t BondType(std::int32_t code);

 private:
  void FillBlocks(const TMolecule& molecule);

  sys::ModuleHandle module_ = sys::ModuleHandle::None;
  std::array<sys::EntryPoint, 5> entries_{};
  std::vector<std::uint8_t> atoms_;
  std::vector<std::uint8_t> neighbours_;
  std::vector<std::int32_t> coords_;
};

/// The setting of the profile section "CLEAN2D" by its name; false, with path empty, when it is not set.
bool ReadCleanLibSetting(std::string_view name, std::filesystem::path& path);
/// The library's file. With neither folder nor file name given the setting "QOR_Clean2" serves first;
/// otherwise the folder (else the program's folder) joined with the file name (else the default name).
std::filesystem::path CleanLibPath(const std::filesystem::path& folder, std::string_view fileName);
/// The shared wrapper, made on first use; null when the library is not there (the next call tries again).
TBrelcoDLL* GetCleanLibrary();
void FreeCleanLibrary();
bool CleanLibraryAvailable();

/// Cleans with the shared library: anew, fitted with mirroring, fitted by turning. False on any failure.
bool CleanXY1(TMolecule& molecule, bool fromScratch);
bool CleanXY2(TMolecule& molecule, bool fromScratch);
bool CleanXY3(TMolecule& molecule, bool fromScratch);
/// The dispatch behind them: the first option bit found in the order of TFitOption's entries.
bool CleanMoleculeWith(TMolecule& molecule, TBrelcoDLL* library, bool fromScratch, float param, std::uint32_t options);

}  // namespace ventrolo
