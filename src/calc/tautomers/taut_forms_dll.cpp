#include "calc/tautomers/taut_forms_dll.h"

#include <array>

#include "base/exceptions.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"

namespace ventrolo {
namespace {

namespace te = tautomer_entries;

/// The flag as the library takes it: all bits for true.
constexpr std::int32_t kTrueFlag = -1;

constexpr std::array<std::string_view, 16> kEntryNames{
    "CheckTautomersExt",          "HasTautomersExt",     "CheckTautomersFromFileExt",   "CreateTautomersListHandle",
    "CompleteTautomersList",      "GetTautomersCount",   "GetTautomersFormMolBufLen",   "GetTautomersFormMol",
    "GetTautomersFormType",       "SelectTautomersForm", "SelectMultipleTautomersForm", "IsTautomersFormSelected",
    "DestroyTautomersListHandle", "SetParentWndMessage", "SetGenTautOptions",           "GetGenTautOptions"};

}  // namespace

TTautFormsDll::TTautFormsDll(const std::filesystem::path& folder) : module_(te::kLibraryFile, folder) {
  if (!module_.Loaded()) RaiseFailForClass("TTautFormsDll");
  entry4_ = module_.Entry<te::Entry4Fn>(te::kVersionOrdinal);
  entries_ = TEntryTable(module_, kEntryNames);
}

bool TTautFormsDll::CheckTautomers(const TMolecule& molecule, std::int32_t options, bool flag,
                                   std::int32_t& found) const {
  // A library without the entry is never called.
  const auto check = entries_.As<te::CheckTautomersExtFn>("CheckTautomersExt");
  if (!check) return false;
  const auto text = LibrarySdText(molecule);
  if (!text) return false;
  std::int32_t count = 0;
  const bool answer = CallEntry<std::uint8_t>(check, 0, text->c_str(), 0, options, &count, flag ? kTrueFlag : 0) != 0;
  found = count;
  return answer;
}

std::int32_t TTautFormsDll::CallEntry4(std::int32_t value) const { return CallEntry<std::int32_t>(entry4_, 0, value); }

std::vector<std::unique_ptr<TSDFMolecule>> TTautFormsDll::Forms(const TMolecule& molecule, std::int32_t options) const {
  std::vector<std::unique_ptr<TSDFMolecule>> forms;
  const auto create = entries_.As<te::CreateTautomersListHandleFn>("CreateTautomersListHandle");
  const auto formCount = entries_.As<te::GetTautomersCountFn>("GetTautomersCount");
  const auto formLength = entries_.As<te::GetTautomersFormMolBufLenFn>("GetTautomersFormMolBufLen");
  const auto formText = entries_.As<te::GetTautomersFormMolFn>("GetTautomersFormMol");
  const auto destroy = entries_.As<te::DestroyTautomersListHandleFn>("DestroyTautomersListHandle");
  if (!create || !formCount || !formLength || !formText || !destroy) return forms;
  const auto text = LibrarySdText(molecule);
  if (!text) return forms;
  const std::intptr_t list = CallEntry<std::intptr_t>(create, 0, text->c_str(), options);
  if (list == 0) return forms;
  const std::int32_t count = std::min(CallEntry<std::int32_t>(formCount, 0, list), te::kMaxForms);
  for (std::int32_t index = 0; index < count; ++index) {
    const std::int32_t length = CallEntry<std::int32_t>(formLength, 0, list, index);
    if (length <= 0) continue;
    std::string buffer(static_cast<std::size_t>(length), '\0');
    if (CallEntry<std::uint8_t>(formText, 0, list, index, buffer.data(), length) == 0) continue;
    auto form = MoleculeFromSDText(BufferText(buffer.data(), buffer.size()), sd_text_option::kNoSizeAndKekule);
    if (form) forms.push_back(std::move(form));
  }
  try {
    destroy(list);
  } catch (...) {
    // The list stays the library's.
  }
  return forms;
}

}  // namespace ventrolo
