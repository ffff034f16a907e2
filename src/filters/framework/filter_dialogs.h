// The open and save dialogs through which the user picks a file and its format among the registered
// filters. The import dialog lists the importing filters (an "all importable files" entry among them finds
// the filter by the chosen file's extension), the export dialog the exporting ones with an options button
// for those that have options. The dialogs remember the format last chosen, unless asked not to.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls/dialogs/file_dialogs.h"

namespace ventrolo {

class TGrExpImpFilter;

/// What the dialogs remember between runs.
struct TFilterDialogState {
  /// 1-based, 0 for none yet.
  int LastImportIndex = 0;
  int LastExportIndex = 0;
  std::filesystem::path FilterFolder;
  /// Asks the next dialog to start in FilterFolder; a confirmed dialog switches it off.
  bool FilterFolderOnce = false;
};
TFilterDialogState& FilterDialogState();
void SetFilterFolder(const std::filesystem::path& folder);

/// What the caller shows in a dialog.
struct TFilterDialogText {
  std::string Title;
  std::int32_t HelpContext = 0;
};

/// The proposal in the filter folder when the folder is asked for once and the proposal names no folder.
std::filesystem::path ApplyFilterFolder(const std::filesystem::path& proposal, const TFilterDialogState& state);
/// The 1-based position of the last filter whose mask holds the preferred mask (case ignored); 0 for none.
int PreferredFilterIndex(std::span<TGrExpImpFilter* const> filters, std::string_view preferredMask);
/// The filter at the dialog's 1-based index (0 counts as 1); for the all-importable entry the filter of the
/// file's extension. Null beyond the list.
TGrExpImpFilter* ChosenFilter(std::span<TGrExpImpFilter* const> filters, int index, const std::filesystem::path& file);

/// The options button of the export dialog, for the filter of its current index.
class TVtExportCustomCtrls : public TOpenSaveDlgCustomControls {
 public:
  explicit TVtExportCustomCtrls(std::span<TGrExpImpFilter* const> filters) : filters_(filters) {}
  bool HasOptions() override;
  void OptionsClick() override;

 private:
  TGrExpImpFilter* Current() const;
  std::span<TGrExpImpFilter* const> filters_;
};

/// The chosen importing filter and file, null when cancelled or no filter imports.
TGrExpImpFilter* ChooseImportFilter(ui::WindowHandle owner, std::filesystem::path& fileName,
                                    const TFilterDialogText& text, bool noRemember);
/// A kind of file that the caller opens itself, offered in the open dialog beside the importing filters.
struct TOpenFileType {
  std::string Description;
  std::string Mask;
};
/// The open dialog of the importing filters and of the caller's own kinds of file; true and the file when
/// the user confirmed one.
/// The types of the open dialog: first every file that a filter or the caller reads, then each filter's
/// type and the caller's own.
void AddOpenDialogFilters(TFileFilterList& list, std::span<TGrExpImpFilter* const> filters,
                          std::span<const TOpenFileType> ownTypes);
bool ChooseFileToOpen(ui::WindowHandle owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                      std::span<const TOpenFileType> ownTypes);
/// The chosen exporting filter and file, null when cancelled or no filter exports.
TGrExpImpFilter* ChooseExportFilter(ui::WindowHandle owner, std::filesystem::path& fileName,
                                    const TFilterDialogText& text, std::string_view preferredMask, bool noRemember);
/// The filter that the export dialog's answer names: the type chosen in the list (1-based), unless the file's
/// extension belongs to another exporting format, which then decides.
TGrExpImpFilter* ExportFilterOf(std::span<TGrExpImpFilter* const> filters, int index,
                                const std::filesystem::path& file);
/// A save dialog for one format; true when the user confirmed.
bool RunFilterSaveDialog(ui::WindowHandle owner, std::filesystem::path& fileName, std::string_view description,
                         std::string_view mask, const TFilterDialogText& text);
/// An open dialog for one format and all files; true when the user confirmed.
bool RunFilterOpenDialog(ui::WindowHandle owner, std::filesystem::path& fileName, std::string_view description,
                         std::string_view mask, const TFilterDialogText& text);

}  // namespace ventrolo
