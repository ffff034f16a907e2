// The program's open and save dialogs. Every caller goes through `RunFileOpenDialog` or `RunFileSaveDialog`:
// they add the type of the proposed file to the filters, complete a saved name with the chosen type's
// extension before asking whether an existing file may be replaced, remember the dialog's size, offer the
// recent folders and keep the recent files and folders up to date.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/dialogs/file_filters.h"
#include "platform/ui/window.h"

namespace ventrolo {

/// Every dialog refuses to open a missing file and asks before one is replaced.
extern bool FileDialogStrictChecks;
/// Every dialog offers the recent folders and the callers' option controls.
extern bool UseFileDialogTemplates;

/// The name under which the dialogs keep their size.
inline constexpr std::string_view kFileDialogSizeName = "CommonExploreDialog";
/// "Common Settings" value that turns the recent lists and the remembered size on.
inline constexpr std::string_view kExtendFileDialogsValue = "ExtendFileDialogs";

/// The caller's controls in a file dialog. The visibility of the panels is kept per help context.
enum class TDlgControlKind : std::uint8_t { Top = 0, Right = 1, Bottom = 2, Options = 3 };
inline constexpr std::size_t kDlgControlKinds = 4;

/// Extra controls of a caller, told the dialog's current file, folder and type while it is open. This base
/// gives an options button that descendants show for the filters that have options; descendants may add
/// a panel beside the file list and one below it.
class TOpenSaveDlgCustomControls {
 public:
  virtual ~TOpenSaveDlgCustomControls() = default;

  /// A new widget for the panel of that kind, which the run owns and destroys when the dialog has closed;
  /// none here.
  virtual QWidget* CreateControl(TDlgControlKind /*kind*/) { return nullptr; }
  virtual bool HasOptions() { return false; }
  virtual void OptionsClick() {}
  /// The name of a panel for its button's tip; empty here.
  virtual std::string GetCaption(TDlgControlKind /*kind*/) { return {}; }
  /// Forgets the dialog: every panel visible, the options button as `HasOptions` says, the folder unlocked.
  virtual void Reset();

  /// Changes and reports the visibility only when it differs.
  void SetControlVisible(TDlgControlKind kind, bool visible);
  bool IsControlVisible(TDlgControlKind kind) const { return Visible[static_cast<std::size_t>(kind)]; }
  /// "Hide " or "Show " and the caption; empty for a kind without caption.
  std::string GetToggleCaption(TDlgControlKind kind);

  void SetFileName(const std::filesystem::path& name);
  void SetFolder(const std::filesystem::path& folder);
  void SetFilterIndex(int index);

  std::filesystem::path FileName;
  std::filesystem::path Folder;
  int FilterIndex = 0;
  /// While set (OK is being processed) the folder is kept.
  bool Locked = false;
  std::function<void(TOpenSaveDlgCustomControls&)> OnFileNameChange;
  std::function<void(TOpenSaveDlgCustomControls&)> OnFolderChange;
  std::function<void(TOpenSaveDlgCustomControls&)> OnFilterIndexChange;
  std::function<void(TOpenSaveDlgCustomControls&)> OnVisibleChange;
  std::array<bool, kDlgControlKinds> Visible = {true, true, true, false};
};

/// The panel visibility of the dialogs with that help context, under
/// "Common Settings\Dialogs\OpenSaveDialogs\" + context; true when not stored.
bool ReadOpenSaveOption(std::int32_t helpContext, std::string_view name);
bool WriteOpenSaveOption(std::int32_t helpContext, std::string_view name, bool value);

using OpenOptions = std::uint32_t;
inline constexpr OpenOptions kOpenHideReadOnly = 1u << 2;
inline constexpr OpenOptions kOpenMultiSelect = 1u << 6;
inline constexpr OpenOptions kOpenEnableSizing = 1u << 19;
inline constexpr OpenOptions kOpenUsual = kOpenHideReadOnly | kOpenEnableSizing;

struct TFileDialogRun {
  QWidget* Owner = nullptr;
  std::string Title;  // Windows-1252
  /// Also the number under which the panels' visibility is kept.
  std::int32_t HelpContext = 0;
  /// Without a dot; empty leaves the name to the chosen type.
  std::string DefExt;
  /// Extended in place by the type of the proposed file; may stay empty.
  TFileFilterList Filter;
  /// In: the filter to start with (1-based); out: the one the user chose.
  int FilterIndex = 0;
  OpenOptions Options = kOpenUsual;
  /// The caller's, not owned.
  TOpenSaveDlgCustomControls* CustomControls = nullptr;
  /// In: the proposed name, with or without a folder. Out: the chosen file (the first of several).
  std::filesystem::path FileName;
  /// Out: every chosen file of a multiple choice.
  std::vector<std::filesystem::path> FileNames;
};

/// True when the user accepted; the run's file names and filter index then hold the choice, else they
/// are untouched. A proposed name with a control character raises EFail before any dialog is shown.
bool RunFileOpenDialog(TFileDialogRun& run);
bool RunFileSaveDialog(TFileDialogRun& run);

bool OpenFileDialogStr(QWidget* owner, std::filesystem::path& fileName, std::string_view title);
bool SaveFileDialogStr(QWidget* owner, std::filesystem::path& fileName, std::string_view title);

}  // namespace ventrolo
