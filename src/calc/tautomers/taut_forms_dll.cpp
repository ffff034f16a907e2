#include "calc/tautomers/taut_forms_dll.h"

#include "base/exceptions.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"

namespace ventrolo {
namespace {

namespace te = tautomer_entries;

/// The flag as the library takes it: all bits for true.
constexpr std::int32_t kTrueFlag = -1;

}  // namespace

TTautFormsDll::TTautFormsDll(const std::filesystem::path& folder) : module_(te::kLibraryFile, folder) {
  if (!module_.Loaded()) RaiseFailForClass("TTautFormsDll");
  entries_.entry4 = module_.Entry<te::Entry4Fn>(te::kVersionOrdinal);
  entries_.checkTautomersExt = module_.Entry<te::CheckTautomersExtFn>("CheckTautomersExt");
  entries_.hasTautomersExt = module_.Entry<te::HasTautomersExtFn>("HasTautomersExt");
  entries_.checkTautomersFromFileExt = module_.Entry<te::CheckTautomersFromFileExtFn>("CheckTautomersFromFileExt");
  entries_.createTautomersListHandle = module_.Entry<te::CreateTautomersListHandleFn>("CreateTautomersListHandle");
  entries_.completeTautomersList = module_.Entry<sys::EntryPoint>("CompleteTautomersList");
  entries_.getTautomersCount = module_.Entry<te::GetTautomersCountFn>("GetTautomersCount");
  entries_.getTautomersFormMolBufLen = module_.Entry<te::GetTautomersFormMolBufLenFn>("GetTautomersFormMolBufLen");
  entries_.getTautomersFormMol = module_.Entry<te::GetTautomersFormMolFn>("GetTautomersFormMol");
  entries_.getTautomersFormType = module_.Entry<sys::EntryPoint>("GetTautomersFormType");
  entries_.selectTautomersForm = module_.Entry<sys::EntryPoint>("SelectTautomersForm");
  entries_.selectMultipleTautomersForm = module_.Entry<sys::EntryPoint>("SelectMultipleTautomersForm");
  entries_.isTautomersFormSelected = module_.Entry<sys::EntryPoint>("IsTautomersFormSelected");
  entries_.destroyTautomersListHandle = module_.Entry<te::DestroyTautomersListHandleFn>("DestroyTautomersListHandle");
  entries_.setParentWndMessage = module_.Entry<sys::EntryPoint>("SetParentWndMessage");
  entries_.setGenTautOptions = module_.Entry<sys::EntryPoint>("SetGenTautOptions");
  entries_.getGenTautOptions = module_.Entry<sys::EntryPoint>("GetGenTautOptions");
}

bool TTautFormsDll::CheckTautomers(const TMolecule& molecule, std::int32_t options, bool flag,
                                   std::int32_t& found) const {
  // A library without the entry is never called.
  if (!entries_.checkTautomersExt) return false;
  const auto text = LibrarySdText(molecule);
  if (!text) return false;
  std::int32_t count = 0;
  const bool answer = CallEntry<std::uint8_t>(entries_.checkTautomersExt, 0, text->c_str(), 0, options, &count,
                                              flag ? kTrueFlag : 0) != 0;
  found = count;
  return answer;
}

std::int32_t TTautFormsDll::CallEntry4(std::int32_t value) const {
  return CallEntry<std::int32_t>(entries_.entry4, 0, value);
}

std::vector<std::unique_ptr<TSDFMolecule>> TTautFormsDll::Forms(const TMolecule& molecule, std::int32_t options) const {
  std::vector<std::unique_ptr<TSDFMolecule>> forms;
  if (!entries_.createTautomersListHandle || !entries_.getTautomersCount || !entries_.getTautomersFormMolBufLen ||
      !entries_.getTautomersFormMol || !entries_.destroyTautomersListHandle) {
    return forms;
  }
  const auto text = LibrarySdText(molecule);
  if (!text) return forms;
  const std::intptr_t list = CallEntry<std::intptr_t>(entries_.createTautomersListHandle, 0, text->c_str(), options);
  if (list == 0) return forms;
  const std::int32_t count = std::min(CallEntry<std::int32_t>(entries_.getTautomersCount, 0, list), te::kMaxForms);
  for (std::int32_t index = 0; index < count; ++index) {
    const std::int32_t length = CallEntry<std::int32_t>(entries_.getTautomersFormMolBufLen, 0, list, index);
    if (length <= 0) continue;
    std::string buffer(static_cast<std::size_t>(length), '\0');
    if (CallEntry<std::uint8_t>(entries_.getTautomersFormMol, 0, list, index, buffer.data(), length) == 0) continue;
    auto form = MoleculeFromSDText(BufferText(buffer.data(), buffer.size()), sd_text_option::kNoSizeAndKekule);
    if (form) forms.push_back(std::move(form));
  }
  try {
    entries_.destroyTautomersListHandle(list);
  } catch (...) {
    // The list stays the library's.
  }
  return forms;
}

}  // namespace ventrolo
