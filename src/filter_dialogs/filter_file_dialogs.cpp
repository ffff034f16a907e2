#include "filter_dialogs/filter_file_dialogs.h"

#include <algorithm>
#include <vector>

#include "filters/framework/exp_imp_filter.h"
#include "filters/framework/filter_list.h"

namespace ventrolo {
namespace {

constexpr std::string_view kAllFilesMask = "*.*";

void AddFilters(TFileFilterList& list, std::span<TGrExpImpFilter* const> filters) {
  for (const TGrExpImpFilter* filter : filters) list.Add(filter->Description(), filter->Mask());
}

TFileDialogRun PrepareRun(QWidget* owner, const std::filesystem::path& fileName, const TFilterDialogText& text) {
  TFileDialogRun run;
  run.Owner = owner;
  run.Title = text.Title;
  run.HelpContext = text.HelpContext;
  run.FileName = ApplyFilterFolder(fileName, FilterDialogState());
  return run;
}

void Confirmed(TFileDialogRun& run, std::filesystem::path& fileName) {
  fileName = run.FileName;
  FilterDialogState().FilterFolderOnce = false;
}

}  // namespace

TGrExpImpFilter* TVtExportCustomCtrls::Current() const {
  if (FilterIndex < 1 || FilterIndex > static_cast<int>(filters_.size())) return nullptr;
  return filters_[static_cast<std::size_t>(FilterIndex) - 1];
}

bool TVtExportCustomCtrls::HasOptions() {
  TGrExpImpFilter* filter = Current();
  return filter && filter->HasExportOptions();
}

void TVtExportCustomCtrls::OptionsClick() {
  if (TGrExpImpFilter* filter = Current(); filter && filter->HasExportOptions()) filter->EditExportOptions(0);
}

TGrExpImpFilter* ChooseImportFilter(QWidget* owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                                    bool noRemember) {
  const std::vector<TGrExpImpFilter*> importers = FiltersWithFlag(FilterList(), kFilterImports);
  if (importers.empty()) return nullptr;
  // Every file that some filter reads is listed first; each format follows.
  TAllImportableFilter all(importers);
  std::vector<TGrExpImpFilter*> filters{&all};
  filters.insert(filters.end(), importers.begin(), importers.end());
  TFileDialogRun run = PrepareRun(owner, fileName, text);
  AddFilters(run.Filter, filters);
  run.FilterIndex = noRemember ? 0 : FilterDialogState().LastImportIndex;
  if (!RunFileOpenDialog(run)) return nullptr;
  Confirmed(run, fileName);
  if (!noRemember) FilterDialogState().LastImportIndex = std::max(run.FilterIndex, 1);
  return ChosenFilter(filters, run.FilterIndex, fileName);
}

bool ChooseFileToOpen(QWidget* owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                      std::span<const TOpenFileType> ownTypes) {
  const std::vector<TGrExpImpFilter*> filters = FiltersWithFlag(FilterList(), kFilterImports);
  TFileDialogRun run = PrepareRun(owner, fileName, text);
  for (const TOpenFileType& type : OpenDialogTypes(filters, ownTypes)) run.Filter.Add(type.Description, type.Mask);
  run.FilterIndex = FilterDialogState().LastImportIndex;
  if (!RunFileOpenDialog(run)) return false;
  Confirmed(run, fileName);
  FilterDialogState().LastImportIndex = std::max(run.FilterIndex, 1);
  return true;
}

TGrExpImpFilter* ChooseExportFilter(QWidget* owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                                    std::string_view preferredMask, bool noRemember) {
  const std::vector<TGrExpImpFilter*> filters = FiltersWithFlag(FilterList(), kFilterExports);
  if (filters.empty()) return nullptr;
  TFileDialogRun run = PrepareRun(owner, fileName, text);
  AddFilters(run.Filter, filters);
  const int preferred = PreferredFilterIndex(filters, preferredMask);
  run.FilterIndex = preferred > 0 ? preferred : noRemember ? 0 : FilterDialogState().LastExportIndex;
  TVtExportCustomCtrls controls(filters);
  run.CustomControls = &controls;
  if (!RunFileSaveDialog(run)) return nullptr;
  Confirmed(run, fileName);
  if (!noRemember) FilterDialogState().LastExportIndex = std::max(run.FilterIndex, 1);
  return ExportFilterOf(filters, run.FilterIndex, fileName);
}

bool RunFilterSaveDialog(QWidget* owner, std::filesystem::path& fileName, std::string_view description,
                         std::string_view mask, const TFilterDialogText& text) {
  TFileDialogRun run = PrepareRun(owner, fileName, text);
  run.Filter.Add(description, mask);
  run.FilterIndex = 1;
  if (!RunFileSaveDialog(run)) return false;
  Confirmed(run, fileName);
  return true;
}

bool RunFilterOpenDialog(QWidget* owner, std::filesystem::path& fileName, std::string_view description,
                         std::string_view mask, const TFilterDialogText& text) {
  TFileDialogRun run = PrepareRun(owner, fileName, text);
  run.Filter.Add(description, mask);
  run.Filter.Add({}, kAllFilesMask);
  run.FilterIndex = 1;
  if (!RunFileOpenDialog(run)) return false;
  Confirmed(run, fileName);
  return true;
}

}  // namespace ventrolo
