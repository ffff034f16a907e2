#include "calc/module/calc_module.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "chem/molfile/sd_text.h"
#include "system/folders.h"

namespace ventrolo {

TCalcModule::TCalcModule(std::string_view fileName, const std::filesystem::path& folder) : fileName_(fileName) {
  handle_ = folder.empty() ? sys::LoadModule(fileName) : sys::LoadModuleFrom(fileName, folder);
  if (!Loaded()) loadError_ = sys::LastModuleError();
}

TCalcModule::~TCalcModule() { Free(); }

TCalcModule::TCalcModule(TCalcModule&& other) noexcept
    : handle_(std::exchange(other.handle_, sys::ModuleHandle::None)),
      fileName_(std::move(other.fileName_)),
      loadError_(std::move(other.loadError_)) {}

TCalcModule& TCalcModule::operator=(TCalcModule&& other) noexcept {
  if (this != &other) {
    Free();
    handle_ = std::exchange(other.handle_, sys::ModuleHandle::None);
    fileName_ = std::move(other.fileName_);
    loadError_ = std::move(other.loadError_);
  }
  return *this;
}

void TCalcModule::Free() {
  if (Loaded()) sys::FreeModule(handle_);
  handle_ = sys::ModuleHandle::None;
}

TEntryTable::TEntryTable(const TCalcModule& module, std::span<const std::string_view> names) : names_(names) {
  entries_.reserve(names.size());
  for (const std::string_view name : names) entries_.push_back(module.Entry<sys::EntryPoint>(name));
}

sys::EntryPoint TEntryTable::Find(std::string_view name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  return found == names_.end() ? nullptr : entries_[static_cast<std::size_t>(found - names_.begin())];
}

std::string BufferText(const char* buffer, std::size_t size) {
  if (!buffer || size == 0) return {};
  const void* end = std::memchr(buffer, '\0', size - 1);
  return std::string(buffer, end ? static_cast<const char*>(end) - buffer : size - 1);
}

bool CalcModuleExists(std::string_view fileName, const std::filesystem::path& folder) {
  const TCalcModule module(fileName, folder.empty() ? sys::ProgramFolder() : folder);
  return module.Loaded();
}

}  // namespace ventrolo

namespace ventrolo {

std::optional<std::string> LibrarySdText(const TMolecule& molecule) {
  return MoleculeToSDText(&molecule, sd_text_option::kNoSizeAndKekule);
}

}  // namespace ventrolo
