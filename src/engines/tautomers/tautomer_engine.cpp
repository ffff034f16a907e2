// The tautomer library: the forms of a structure by the toolkit's tautomer enumerator, the canonical form
// first, at most kMaxForms of them. A list of forms lives in the library until it is destroyed.

#include <GraphMol/MolStandardize/Tautomer.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "calc/tautomers/tautomer_entries.h"
#include "engines/kit/kit_molecule.h"
#include "engines/kit/module_exports.h"

namespace ventrolo::tautomer_engine {
namespace {

namespace te = tautomer_entries;

constexpr std::int32_t kVersion = 1;

/// The forms' molfiles, the canonical one first.
std::vector<std::string> FormsOf(const char* molText) {
  const auto molecule = kit::ReadSdText(molText);
  if (!molecule) return {};
  RDKit::MolStandardize::TautomerEnumerator enumerator;
  enumerator.setMaxTautomers(te::kMaxForms);
  const auto result = enumerator.enumerate(*molecule);
  std::unique_ptr<RDKit::ROMol> canonical(enumerator.pickCanonical(result));
  std::vector<std::string> forms;
  const std::string canonicalSmiles = canonical ? RDKit::MolToSmiles(*canonical) : std::string();
  if (canonical) forms.push_back(kit::WriteMolText(*canonical));
  for (const auto& form : result) {
    if (RDKit::MolToSmiles(*form) != canonicalSmiles) forms.push_back(kit::WriteMolText(*form));
  }
  if (forms.empty()) forms.push_back(kit::WriteMolText(*molecule));
  return forms;
}

struct Lists {
  std::mutex mutex;
  std::map<std::intptr_t, std::vector<std::string>> forms;
  std::intptr_t last = 0;
};

Lists& TheLists() {
  static Lists lists;
  return lists;
}

/// The form's text, or nullptr for an unknown list or index; the caller holds the lists' mutex.
const std::string* FormAt(Lists& lists, std::intptr_t list, std::int32_t index) {
  const auto found = lists.forms.find(list);
  if (found == lists.forms.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size()) {
    return nullptr;
  }
  return &found->second[static_cast<std::size_t>(index)];
}

extern "C" {

std::uint8_t CheckTautomersExt(const char* molText, std::int32_t, std::int32_t, std::int32_t* found, std::int32_t) {
  return kit::Guarded([&] {
    const auto forms = FormsOf(molText);
    if (forms.empty()) return false;
    if (found) *found = static_cast<std::int32_t>(forms.size());
    return true;
  })
             ? 1
             : 0;
}

std::uint8_t HasTautomersExt(const char* molText, std::int32_t) {
  return kit::Guarded([&] { return FormsOf(molText).size() > 1; }) ? 1 : 0;
}

std::int32_t VersionEntry(std::int32_t) { return kVersion; }

std::intptr_t CreateTautomersListHandle(const char* molText, std::int32_t) {
  std::intptr_t handle = 0;
  kit::Guarded([&] {
    auto forms = FormsOf(molText);
    if (forms.empty()) return false;
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    handle = ++lists.last;
    lists.forms.emplace(handle, std::move(forms));
    return true;
  });
  return handle;
}

std::int32_t GetTautomersCount(std::intptr_t list) {
  Lists& lists = TheLists();
  std::lock_guard lock(lists.mutex);
  const auto found = lists.forms.find(list);
  return found == lists.forms.end() ? 0 : static_cast<std::int32_t>(found->second.size());
}

std::int32_t GetTautomersFormMolBufLen(std::intptr_t list, std::int32_t index) {
  Lists& lists = TheLists();
  std::lock_guard lock(lists.mutex);
  const std::string* form = FormAt(lists, list, index);
  return form ? static_cast<std::int32_t>(form->size() + 1) : 0;
}

std::uint8_t GetTautomersFormMol(std::intptr_t list, std::int32_t index, char* buffer, std::int32_t size) {
  Lists& lists = TheLists();
  std::lock_guard lock(lists.mutex);
  const std::string* form = FormAt(lists, list, index);
  return form && kit::CopyText(*form, buffer, size) ? 1 : 0;
}

void DestroyTautomersListHandle(std::intptr_t list) {
  Lists& lists = TheLists();
  std::lock_guard lock(lists.mutex);
  lists.forms.erase(list);
}

const sys::ModuleEntryRecord kEntries[] = {
    {"", te::kVersionOrdinal, reinterpret_cast<sys::EntryPoint>(&VersionEntry)},
    VENTROLO_ENTRY(CheckTautomersExt),
    VENTROLO_ENTRY(HasTautomersExt),
    VENTROLO_ENTRY(CreateTautomersListHandle),
    VENTROLO_ENTRY(GetTautomersCount),
    VENTROLO_ENTRY(GetTautomersFormMolBufLen),
    VENTROLO_ENTRY(GetTautomersFormMol),
    VENTROLO_ENTRY(DestroyTautomersListHandle),
};

}  // extern "C"

}  // namespace
}  // namespace ventrolo::tautomer_engine

VENTROLO_MODULE_ENTRIES(ventrolo::tautomer_engine::kEntries)
