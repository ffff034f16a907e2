// The tautomer library: whether a structure has tautomeric forms and how many, and the forms themselves as
// molecules, the canonical form first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/module/calc_module.h"
#include "calc/tautomers/tautomer_entries.h"

namespace ventrolo {

class TMolecule;
class TSDFMolecule;

class TTautFormsDll {
 public:
  /// Raises EFail when the library does not load.
  explicit TTautFormsDll(const std::filesystem::path& folder = {});

  /// The library's answer for the molecule, found := the number of forms it gives; false, with found
  /// untouched, when the molecule cannot be written, the library lacks the entry or fails.
  bool CheckTautomers(const TMolecule& molecule, std::int32_t options, bool flag, std::int32_t& found) const;
  /// Entry 4's answer for the value; 0 without it.
  std::int32_t CallEntry4(std::int32_t value) const;
  /// The forms of the molecule as molecules, the canonical form first; empty on failure.
  std::vector<std::unique_ptr<TSDFMolecule>> Forms(const TMolecule& molecule, std::int32_t options) const;

  std::string Text;

 private:
  struct Entries {
    tautomer_entries::CheckTautomersExtFn checkTautomersExt = nullptr;
    tautomer_entries::HasTautomersExtFn hasTautomersExt = nullptr;
    tautomer_entries::CheckTautomersFromFileExtFn checkTautomersFromFileExt = nullptr;
    tautomer_entries::Entry4Fn entry4 = nullptr;
    tautomer_entries::CreateTautomersListHandleFn createTautomersListHandle = nullptr;
    sys::EntryPoint completeTautomersList = nullptr;
    tautomer_entries::GetTautomersCountFn getTautomersCount = nullptr;
    tautomer_entries::GetTautomersFormMolBufLenFn getTautomersFormMolBufLen = nullptr;
    tautomer_entries::GetTautomersFormMolFn getTautomersFormMol = nullptr;
    sys::EntryPoint getTautomersFormType = nullptr;
    sys::EntryPoint selectTautomersForm = nullptr;
    sys::EntryPoint selectMultipleTautomersForm = nullptr;
    sys::EntryPoint isTautomersFormSelected = nullptr;
    tautomer_entries::DestroyTautomersListHandleFn destroyTautomersListHandle = nullptr;
    sys::EntryPoint setParentWndMessage = nullptr;
    sys::EntryPoint setGenTautOptions = nullptr;
    sys::EntryPoint getGenTautOptions = nullptr;
  };

  TCalcModule module_;
  Entries entries_;
};

}  // namespace ventrolo
