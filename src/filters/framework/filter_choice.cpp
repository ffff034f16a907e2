#include "filters/framework/filter_choice.h"

#include <array>

#include "base/strings.h"
#include "filters/framework/exp_imp_filter.h"
#include "filters/framework/filter_list.h"

namespace ventrolo {

TFilterDialogState& FilterDialogState() {
  static TFilterDialogState state;
  return state;
}

void SetFilterFolder(const std::filesystem::path& folder) { FilterDialogState().FilterFolder = folder; }

std::filesystem::path ApplyFilterFolder(const std::filesystem::path& proposal, const TFilterDialogState& state) {
  if (!state.FilterFolderOnce || proposal.has_parent_path() || state.FilterFolder.empty()) return proposal;
  return state.FilterFolder / proposal.filename();
}

int PreferredFilterIndex(std::span<TGrExpImpFilter* const> filters, std::string_view preferredMask) {
  if (preferredMask.empty()) return 0;
  const std::string wanted = UpStr(preferredMask);
  int preferred = 0;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (UpStr(filters[i]->Mask()).find(wanted) != std::string::npos) preferred = static_cast<int>(i) + 1;
  }
  return preferred;
}

TGrExpImpFilter* ChosenFilter(std::span<TGrExpImpFilter* const> filters, int index, const std::filesystem::path& file) {
  if (index == 0) index = 1;
  if (index < 1 || index > static_cast<int>(filters.size())) return nullptr;
  TGrExpImpFilter* filter = filters[static_cast<std::size_t>(index) - 1];
  if (!dynamic_cast<TAllImportableFilter*>(filter)) return filter;
  // The entry for all files names no format: the file's extension finds one among the real filters.
  std::vector<TGrExpImpFilter*> formats;
  for (TGrExpImpFilter* candidate : filters) {
    if (!dynamic_cast<TAllImportableFilter*>(candidate)) formats.push_back(candidate);
  }
  return FindFilterByExtension(formats, file);
}

std::vector<TOpenFileType> OpenDialogTypes(std::span<TGrExpImpFilter* const> filters,
                                           std::span<const TOpenFileType> ownTypes) {
  const TAllImportableFilter all(filters);
  std::string masks = all.Mask();
  for (const TOpenFileType& type : ownTypes) {
    if (type.Mask.empty()) continue;
    if (!masks.empty()) masks += ';';
    masks += type.Mask;
  }
  std::vector<TOpenFileType> types{{all.Description(), masks}};
  for (const TGrExpImpFilter* filter : filters) types.push_back({filter->Description(), filter->Mask()});
  types.insert(types.end(), ownTypes.begin(), ownTypes.end());
  return types;
}

TGrExpImpFilter* ExportFilterOf(std::span<TGrExpImpFilter* const> filters, int index,
                                const std::filesystem::path& file) {
  TGrExpImpFilter* chosen = ChosenFilter(filters, index, file);
  // A name typed with the extension of another format is written in that format: "scheme.png" becomes a
  // picture, whatever type the list still showed.
  const std::array<TGrExpImpFilter*, 1> only{chosen};
  if (chosen != nullptr && FindFilterByExtension(only, file) == nullptr) {
    if (TGrExpImpFilter* named = FindFilterByExtension(filters, file)) return named;
  }
  return chosen;
}

}  // namespace ventrolo
