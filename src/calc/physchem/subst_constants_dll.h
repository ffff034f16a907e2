// The substituent constants of a structure: the Hammett constants of the group that an R atom marks. The
// physico-chemical calculator serves when its library is in the folder; the substituent-constant library
// serves otherwise. Which of the two serves is one setting of the whole program (UseKovriLib), made by each
// construction and consulted by every instance, so all instances are made for one folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "calc/module/calc_module.h"
#include "calc/physchem/kovri_dll.h"
#include "calc/physchem/physchem_entries.h"

namespace ventrolo {

class TMolecule;

inline constexpr const char* kSubstConstantsLibrary = "ZENTH.DLL";

/// True while the calculator serves the substituent constants.
bool UseKovriLib();

/// Hammett constants of a substituent, meta and para.
using TSigmaConstants = std::array<double, physchem_entries::kSigmaCount>;

/// How the serving library shows itself: its icon as the bytes of an image file (empty when it carries
/// none) and its title (empty when it carries none).
struct TLibraryIconAndTitle {
  std::string Icon;
  std::string Title;
};

class TSubstConstantsDll {
 public:
  /// Raises EFail when neither library can be used.
  explicit TSubstConstantsDll(const std::filesystem::path& folder = {});

  sys::ModuleHandle LibraryHandle() const;
  std::string GetLastErrorText() const;
  std::int32_t GetSubstConstants(std::int32_t a, std::int32_t b) const;
  std::int32_t CalculateSubstConstants(const char* sdPath, double* result) const;
  /// All bits set when the serving library took the window, 0 otherwise.
  std::int32_t SetParentWindow(std::uintptr_t window) const;
  /// The structure goes to the library as a temporary SD file, which is deleted in every case; nothing when
  /// the file cannot be written, the library refuses the window or finds no constants.
  std::optional<TSigmaConstants> CalculateForMolecule(const TMolecule& molecule, std::uintptr_t window) const;
  /// The icon and title resources of the library that LibraryHandle names.
  TLibraryIconAndTitle GetLibraryIconAndTitle() const;

 private:
  std::unique_ptr<TKovriDLL> calculator_;
  TCalcModule module_;
  physchem_entries::SubstConstantsFn calculate_ = nullptr;
  physchem_entries::SubstGetLastErrorFn getLastError_ = nullptr;
  physchem_entries::SetParentWindowFn setParentWindow_ = nullptr;
  sys::EntryPoint getSubstConstants_ = nullptr;
};

}  // namespace ventrolo
