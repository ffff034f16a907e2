// The physico-chemical calculator: logP, solubility, boiling points and substituent constants of a structure.
// The base holds the library and its ten general entries; the full wrapper adds the calculator's entries by
// name (their names as the library spells them) and calls the few that the program drives. A library that
// does not load leaves every entry empty and every call its neutral answer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/module/calc_module.h"
#include "calc/physchem/physchem_entries.h"

namespace ventrolo {

class TMolecule;

/// The warnings of a pKa calculation; code 5 stands for none.
struct TpKaDefaultWarning {
  std::uint8_t Code;
  std::string_view Text;
};
inline constexpr std::array<TpKaDefaultWarning, 6> kpKaDefaultWarnings{{{5, "No flag"},
                                                                        {0, "Ajacent Reaction Center"},
                                                                        {1, "Strong Hammet Equation"},
                                                                        {2, "Ring Breaking"},
                                                                        {3, "Unknown Ortho Substitution"},
                                                                        {4, "Vinilogy"}}};

/// The names of the calculator's entries beyond the general ten, in field order.
std::span<const std::string_view> KovriEntryNames();

class TKovriDLLBase {
 public:
  /// Loads the library from the folder; one that does not load leaves the module empty.
  explicit TKovriDLLBase(const std::filesystem::path& folder);
  virtual ~TKovriDLLBase() = default;

  static bool Exists(const std::filesystem::path& folder);
  bool Loaded() const { return module_.Loaded(); }
  sys::ModuleHandle Handle() const { return module_.Handle(); }
  /// The library's last error, empty when it has none to tell.
  std::string GetLastErrorText() const;

  sys::EntryPoint ConvertSolubility = nullptr;
  sys::EntryPoint mmHg2Any = nullptr;
  sys::EntryPoint Any2mmHg = nullptr;
  sys::EntryPoint Celsius2Any = nullptr;
  sys::EntryPoint Any2Celsius = nullptr;
  sys::EntryPoint Kj2Kcal = nullptr;
  sys::EntryPoint CalcPhysChem_I = nullptr;
  sys::EntryPoint CreateEmptyRequest_I = nullptr;
  physchem_entries::GetLastErrorFn GetLastError = nullptr;
  physchem_entries::GetVersionFn GetVersion = nullptr;

 protected:
  TCalcModule module_;
};

class TKovriDLL : public TKovriDLLBase {
 public:
  /// Always made: without the library every entry is empty.
  explicit TKovriDLL(const std::filesystem::path& folder = {});
  static bool Exists(const std::filesystem::path& folder = {});

  /// The entry of that name; nullptr when the library lacks it or the name is none of the calculator's.
  sys::EntryPoint Entry(std::string_view name) const;
  template <typename Function>
  Function EntryAs(std::string_view name) const {
    return reinterpret_cast<Function>(Entry(name));
  }

  /// True when the library has the entry (whatever it answers).
  bool SetParentWindow(std::uintptr_t window) const;
  /// Whether the library can estimate the molecule's boiling point; false without the entry.
  bool CalculateBoilingPoint(const TMolecule& molecule, std::int32_t request) const;
  std::int32_t SigmaGetSubstConstants(std::int32_t a, std::int32_t b) const;
  /// Non-zero when the substituent in the SD file was found; result takes kSigmaCount values.
  std::int32_t SigmaCalculateSubstConstants(const char* sdPath, double* result) const;

  /// The values the program shows; nothing when the library lacks them or fails.
  std::optional<double> LogP(const TMolecule& molecule) const;
  std::optional<double> Solubility(const TMolecule& molecule) const;
  std::optional<double> BoilingPoint(const TMolecule& molecule) const;
  std::optional<double> PolarSurface(const TMolecule& molecule) const;

 private:
  std::optional<double> Value(std::string_view entry, const TMolecule& molecule) const;

  TEntryTable entries_;
};

}  // namespace ventrolo
