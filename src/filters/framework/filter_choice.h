// How the open and save dialogs of the registered filters choose a format: the import dialog lists the
// importing filters (an "all importable files" entry among them finds the filter by the chosen file's
// extension), the export dialog the exporting ones, and a typed extension of another format decides. The
// dialogs remember the format last chosen, unless asked not to; they themselves are the window layer's.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// A kind of file in an open dialog: a filter's or one that the caller opens itself.
struct TOpenFileType {
  std::string Description;
  std::string Mask;
};

/// The proposal in the filter folder when the folder is asked for once and the proposal names no folder.
std::filesystem::path ApplyFilterFolder(const std::filesystem::path& proposal, const TFilterDialogState& state);
/// The 1-based position of the last filter whose mask holds the preferred mask (case ignored); 0 for none.
int PreferredFilterIndex(std::span<TGrExpImpFilter* const> filters, std::string_view preferredMask);
/// The filter at the dialog's 1-based index (0 counts as 1); for the all-importable entry the filter of the
/// file's extension. Null beyond the list.
TGrExpImpFilter* ChosenFilter(std::span<TGrExpImpFilter* const> filters, int index, const std::filesystem::path& file);
/// The types of the open dialog: first every file that a filter or the caller reads, then each filter's
/// type and the caller's own.
std::vector<TOpenFileType> OpenDialogTypes(std::span<TGrExpImpFilter* const> filters,
                                           std::span<const TOpenFileType> ownTypes);
/// The filter that the export dialog's answer names: the type chosen in the list (1-based), unless the file's
/// extension belongs to another exporting format, which then decides.
TGrExpImpFilter* ExportFilterOf(std::span<TGrExpImpFilter* const> filters, int index,
                                const std::filesystem::path& file);

}  // namespace ventrolo
