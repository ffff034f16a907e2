// The open and save dialogs of the desktop, drawn by the toolkit itself so that every desktop shows the same
// dialog: its filters, its remembered size, the recent folders in the look-in list, an options button and a
// question before a file is replaced. What the names mean (completing them, the recent lists) is decided by
// the caller through the hooks of the request.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"

class QWidget;

namespace ventrolo::ui {

enum class FileDialogKind : std::uint8_t { Open, Save };

/// One entry of the file-type list: a description and its masks, separated by ";" ("*.mol;*.sdf").
struct FileDialogFilter {
  std::string Description;  // Windows-1252
  std::string Masks;

  friend bool operator==(const FileDialogFilter&, const FileDialogFilter&) = default;
};

/// Where a caller's panel stands in the dialog.
enum class FileDialogPanelPlace : std::uint8_t { Right, Bottom, Top };

/// A window of the caller's that the dialog shows beside its file list, below the dialog's rows or above
/// the list, with a button in the dialog's tool row that shows and hides it. The window stays the caller's.
struct FileDialogPanel {
  FileDialogPanelPlace Place = FileDialogPanelPlace::Right;
  QWidget* Window = nullptr;
  std::string Caption;  // Windows-1252, for the button's tip
  bool Visible = true;
};

struct FileDialogRequest {
  FileDialogKind Kind = FileDialogKind::Open;
  /// The window that owns the dialog; the active one when none is given.
  QWidget* Owner = nullptr;
  std::string Title;  // Windows-1252; empty for the dialog's own title
  std::filesystem::path InitialFolder;
  std::filesystem::path FileName;  // the proposed name, without its folder
  std::vector<FileDialogFilter> Filters;
  /// 1-based; 0 or out of range starts with the first filter.
  int FilterIndex = 1;
  bool MustExist = false;
  bool AskBeforeReplacing = false;
  bool MultiSelect = false;
  /// The dialog refuses a chosen file that cannot be written.
  bool NoReadOnlyReturn = false;
  /// Shown in the look-in list, newest first.
  std::vector<std::filesystem::path> RecentFolders;
  /// The window rectangle the dialog had last time, in screen pixels.
  std::optional<TRect> Bounds;
  /// The caption of an extra button beside the type list; empty for none.
  std::string OptionsCaption;
  bool OptionsVisible = false;
  std::vector<FileDialogPanel> Panels;

  /// The name that will be returned for what the user accepted with a filter, before the question about
  /// replacing it is asked. Unset keeps the name.
  std::function<std::filesystem::path(const std::filesystem::path& chosen, int filterIndex)> CompleteName;
  /// The typed name (UTF-8) to show after the user picked another filter (`onTypeChange`) or pressed OK
  /// in an open dialog, in the dialog's folder; empty keeps it.
  std::function<std::string(const std::string& typed, int filterIndex, const std::filesystem::path& folder,
                            bool onTypeChange)>
      AdjustTypedName;
  std::function<void(const std::filesystem::path& folder)> OnFolderChange;
  std::function<void(const std::filesystem::path& file)> OnFileNameChange;
  /// Also answers whether the options button is to be shown for that filter.
  std::function<bool(int filterIndex)> OnFilterIndexChange;
  std::function<void()> OnOptionsClick;
  /// Set: the dialog has a Help button (and F1) that calls it.
  std::function<void()> OnHelp;
  /// After the user showed or hid the panel of that index.
  std::function<void(std::size_t panel, bool visible)> OnPanelVisibleChange;
};

struct FileDialogResult {
  bool Accepted = false;
  /// One name, or several for a multiple choice; each with its folder.
  std::vector<std::filesystem::path> Files;
  std::filesystem::path Folder;
  int FilterIndex = 0;
  /// The text of the name box when the user accepted (an address stays as typed).
  std::string TypedName;
  TRect Bounds;
};

/// Runs the dialog modally over the owner. While dialogs are not allowed it shows nothing and answers
/// "not accepted".
FileDialogResult RunFileDialog(const FileDialogRequest& request);

}  // namespace ventrolo::ui
