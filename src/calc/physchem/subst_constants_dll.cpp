#include "calc/physchem/subst_constants_dll.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <vector>

#include "base/exceptions.h"
#include "base/files.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {
namespace {

namespace pe = physchem_entries;

constexpr std::int32_t kAllBits = -1;

std::atomic<bool> useKovriLib{false};

}  // namespace

bool UseKovriLib() { return useKovriLib.load(); }

TSubstConstantsDll::TSubstConstantsDll(const std::filesystem::path& folder) {
  useKovriLib = TKovriDLL::Exists(folder);
  if (UseKovriLib()) {
    try {
      calculator_ = std::make_unique<TKovriDLL>(folder);
    } catch (const std::exception&) {
      calculator_.reset();
    }
    if (!calculator_) RaiseFailForClass("TSubstConstantsDll");
    return;
  }
  module_ = TCalcModule(kSubstConstantsLibrary, folder);
  if (!module_.Loaded()) RaiseFailForClass("TSubstConstantsDll");
  getSubstConstants_ = module_.Entry<sys::EntryPoint>("GetSubstConstants");
  calculate_ = module_.Entry<pe::SubstConstantsFn>("CalculateSubstConstants");
  getLastError_ = module_.Entry<pe::SubstGetLastErrorFn>("GetLastError");
  setParentWindow_ = module_.Entry<pe::SetParentWindowFn>("SetParentWindow");
}

sys::ModuleHandle TSubstConstantsDll::LibraryHandle() const {
  return UseKovriLib() && calculator_ ? calculator_->Handle() : module_.Handle();
}

std::string TSubstConstantsDll::GetLastErrorText() const {
  if (UseKovriLib()) return calculator_ ? calculator_->GetLastErrorText() : std::string();
  std::vector<char> buffer(pe::kTextBufferSize, '\0');
  if (CallEntry<std::int32_t>(getLastError_, 0, buffer.data(), pe::kTextBufferSize - 1) == 0) return {};
  return BufferText(buffer.data(), buffer.size());
}

std::int32_t TSubstConstantsDll::GetSubstConstants(std::int32_t a, std::int32_t b) const {
  if (UseKovriLib()) return calculator_ ? calculator_->SigmaGetSubstConstants(a, b) : 0;
  using Function = std::int32_t (*)(std::int32_t, std::int32_t);
  return CallEntry<std::int32_t>(reinterpret_cast<Function>(getSubstConstants_), 0, a, b);
}

std::int32_t TSubstConstantsDll::CalculateSubstConstants(const char* sdPath, double* result) const {
  if (UseKovriLib()) return calculator_ ? calculator_->SigmaCalculateSubstConstants(sdPath, result) : 0;
  return CallEntry<std::int32_t>(calculate_, 0, sdPath, result);
}

std::int32_t TSubstConstantsDll::SetParentWindow(std::uintptr_t window) const {
  if (UseKovriLib()) return calculator_ && calculator_->SetParentWindow(window) ? kAllBits : 0;
  return CallEntry<std::int32_t>(setParentWindow_, 0, window);
}

std::optional<TSigmaConstants> TSubstConstantsDll::CalculateForMolecule(const TMolecule& molecule,
                                                                        std::uintptr_t window) const {
  std::filesystem::path path;
  try {
    path = MakeTempFileName("ZENTH", "TMP");
  } catch (const EFail&) {
    return std::nullopt;
  }
  std::optional<TSigmaConstants> answer;
  {
    std::unique_ptr<TTextFile> file = TTextFile::Create(path);
    std::unique_ptr<TSDFMolecule> copy;
    try {
      copy = TSDFMolecule::CreateCopy(molecule);
    } catch (const EFail&) {
      copy.reset();
    }
    bool written = false;
    if (file->IOResult() == TextIOResult::Ok && copy) {
      copy->WriteRecord(*file, true);
      written = file->Close();
    }
    if (written && SetParentWindow(window) != 0) {
      TSigmaConstants constants{};
      if (CalculateSubstConstants(path.string().c_str(), constants.data()) != 0) answer = constants;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return answer;
}

TLibraryIconAndTitle TSubstConstantsDll::GetLibraryIconAndTitle() const {
  const sys::ModuleHandle library = LibraryHandle();
  TLibraryIconAndTitle shown;
  shown.Icon = sys::FindResource(library, sys::ResourceKind::Icon, pe::kLibraryIconResource).value_or("");
  const std::string title =
      sys::FindResource(library, sys::ResourceKind::String, pe::kLibraryTitleResource).value_or("");
  shown.Title = BufferText(title.data(), std::min(title.size() + 1, pe::kTitleBufferSize));
  return shown;
}

}  // namespace ventrolo
