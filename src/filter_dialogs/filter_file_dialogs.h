// The open and save dialogs through which the user picks a file and its format among the registered
// filters, the export dialog with an options button for the formats that have options.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "controls/dialogs/file_dialogs.h"
#include "filters/framework/filter_choice.h"

namespace ventrolo {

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
TGrExpImpFilter* ChooseImportFilter(QWidget* owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                                    bool noRemember);
/// The open dialog of the importing filters and of the caller's own kinds of file; true and the file when
/// the user confirmed one.
bool ChooseFileToOpen(QWidget* owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                      std::span<const TOpenFileType> ownTypes);
/// The chosen exporting filter and file, null when cancelled or no filter exports.
TGrExpImpFilter* ChooseExportFilter(QWidget* owner, std::filesystem::path& fileName, const TFilterDialogText& text,
                                    std::string_view preferredMask, bool noRemember);
/// A save dialog for one format; true when the user confirmed.
bool RunFilterSaveDialog(QWidget* owner, std::filesystem::path& fileName, std::string_view description,
                         std::string_view mask, const TFilterDialogText& text);
/// An open dialog for one format and all files; true when the user confirmed.
bool RunFilterOpenDialog(QWidget* owner, std::filesystem::path& fileName, std::string_view description,
                         std::string_view mask, const TFilterDialogText& text);

}  // namespace ventrolo
