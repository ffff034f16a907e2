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
  TCalcModule module_;
  /// The entry exported by ordinal; the others are looked up by name.
  tautomer_entries::Entry4Fn entry4_ = nullptr;
  TEntryTable entries_;
};

}  // namespace ventrolo
