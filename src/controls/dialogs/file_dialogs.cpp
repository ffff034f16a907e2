#include "controls/dialogs/file_dialogs.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "base/exceptions.h"
#include "base/path_text.h"
#include "base/settings.h"
#include "base/strings.h"
#include "controls/dialogs/dialog_bounds.h"
#include "controls/dialogs/file_history.h"
#include "owl/help_routing.h"
#include "platform/ui/file_dialog.h"

namespace ventrolo {

bool FileDialogStrictChecks = true;
bool UseFileDialogTemplates = true;

namespace {

constexpr std::string_view kOptionsCaption = "Option&s...";
constexpr std::string_view kOpenSaveDialogsKey = "Common Settings\\Dialogs\\OpenSaveDialogs";
constexpr std::string_view kRightVisibleValue = "RightControlVisible";
constexpr std::string_view kBottomVisibleValue = "BottomControlVisible";
constexpr std::string_view kTopVisibleValue = "TopControlVisible";

struct PanelKind {
  TDlgControlKind Kind;
  ui::FileDialogPanelPlace Place;
  std::string_view VisibleValue;
};
constexpr PanelKind kPanelKinds[] = {
    {TDlgControlKind::Right, ui::FileDialogPanelPlace::Right, kRightVisibleValue},
    {TDlgControlKind::Bottom, ui::FileDialogPanelPlace::Bottom, kBottomVisibleValue},
    {TDlgControlKind::Top, ui::FileDialogPanelPlace::Top, kTopVisibleValue},
};
constexpr std::string_view kAddressPrefixes[] = {"FTP://", "HTTP://"};

bool ExtensionOn() { return UserRegReadBoolDef(kCommonSettingsKey, kExtendFileDialogsValue, true); }

std::vector<std::filesystem::path> RecentFolders() {
  std::vector<std::filesystem::path> folders;
  for (const std::string& folder : LoadHistoryList(kLastFoldersValue)) {
    folders.push_back(PathFromUtf8(folder));
  }
  return folders;
}

bool IsAddress(std::string_view typed) {
  const std::string upper = UpStr(TrimView(typed));
  for (std::string_view prefix : kAddressPrefixes) {
    if (upper.starts_with(prefix)) return true;
  }
  return false;
}

void RememberChoice(const ui::FileDialogResult& result) {
  if (!result.Folder.empty()) AddToHistoryList(kLastFoldersValue, Utf8OfPath(result.Folder), kMaxLastFolders);
  const std::string name =
      IsAddress(result.TypedName) ? std::string(TrimView(result.TypedName)) : Utf8OfPath(result.Files.front());
  AddToHistoryList(kLastFilesValue, name, kMaxLastFiles);
}

constexpr std::size_t kLongestQuotedName = 261;

/// A name with a control character cannot be shown in the dialog; the run refuses it before any dialog.
void CheckProposedName(const std::string& text) {
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; })) return;
  throw EFail("The file name \"" + text.substr(0, kLongestQuotedName) + "\" holds a control character.");
}

void SplitProposedName(const std::filesystem::path& proposed, ui::FileDialogRequest& request) {
  std::string text = Utf8OfPath(proposed);
  text = std::string(TrimView(text));
  const std::filesystem::path name = PathFromUtf8(text);
  if (text.ends_with('/')) {
    request.InitialFolder = name;
  } else if (name.has_parent_path()) {
    request.InitialFolder = name.parent_path();
    request.FileName = name.filename();
  } else {
    request.FileName = name;
  }
}

void ConnectCustomControls(TOpenSaveDlgCustomControls* controls, ui::FileDialogRequest& request) {
  if (!controls) return;
  request.OptionsCaption = std::string(kOptionsCaption);
  request.OptionsVisible = controls->HasOptions();
  request.OnFolderChange = [controls](const std::filesystem::path& folder) { controls->SetFolder(folder); };
  request.OnFileNameChange = [controls](const std::filesystem::path& file) { controls->SetFileName(file); };
  request.OnFilterIndexChange = [controls](int index) {
    controls->SetFilterIndex(index);
    return controls->HasOptions();
  };
  request.OnOptionsClick = [controls] { controls->OptionsClick(); };
}

/// Each panel the caller supplies, with the visibility last chosen for dialogs of that help context.
std::vector<QPointer<QWidget>> AddPanels(TOpenSaveDlgCustomControls* controls, std::int32_t helpContext,
                                         ui::FileDialogRequest& request) {
  std::vector<QPointer<QWidget>> created;
  if (!controls) return created;
  std::vector<PanelKind> shown;
  for (const PanelKind& kind : kPanelKinds) {
    QWidget* window = controls->CreateControl(kind.Kind);
    if (!window) continue;
    created.emplace_back(window);
    shown.push_back(kind);
    controls->SetControlVisible(kind.Kind, ReadOpenSaveOption(helpContext, kind.VisibleValue));
    request.Panels.push_back(
        {kind.Place, window, controls->GetCaption(kind.Kind), controls->IsControlVisible(kind.Kind)});
  }
  request.OnPanelVisibleChange = [controls, helpContext, shown](std::size_t panel, bool visible) {
    controls->SetControlVisible(shown[panel].Kind, visible);
    WriteOpenSaveOption(helpContext, shown[panel].VisibleValue, visible);
  };
  return created;
}

ui::FileDialogRequest MakeRequest(TFileDialogRun& run, ui::FileDialogKind kind, bool extended) {
  CheckProposedName(Utf8OfPath(run.FileName));
  PrepareFileDialogFilter(run.FileName, run.Filter, run.FilterIndex);
  ui::FileDialogRequest request;
  request.Kind = kind;
  request.Owner = run.Owner;
  request.Title = run.Title;
  SplitProposedName(run.FileName, request);
  request.Filters = run.Filter.Entries();
  request.FilterIndex = run.FilterIndex;
  request.MustExist = FileDialogStrictChecks && kind == ui::FileDialogKind::Open;
  request.AskBeforeReplacing = FileDialogStrictChecks && kind == ui::FileDialogKind::Save;
  request.MultiSelect = kind == ui::FileDialogKind::Open && (run.Options & kOpenMultiSelect) != 0;
  request.NoReadOnlyReturn = kind == ui::FileDialogKind::Save;
  if (extended) {
    request.Bounds = ReadDialogBounds(kFileDialogSizeName);
    if (UseFileDialogTemplates) request.RecentFolders = RecentFolders();
  }
  if (kind == ui::FileDialogKind::Save) {
    request.CompleteName = [&filters = run.Filter, defExt = run.DefExt](const std::filesystem::path& chosen,
                                                                        int index) {
      return CompleteSavedName(chosen, filters, index, defExt);
    };
  }
  request.AdjustTypedName = [&filters = run.Filter](const std::string& typed, int index,
                                                    const std::filesystem::path& folder, bool onTypeChange) {
    return AdjustTypedExtension(typed, filters, index, onTypeChange, folder).value_or(std::string());
  };
  if (UseFileDialogTemplates) ConnectCustomControls(run.CustomControls, request);
  if (run.HelpContext != 0) {
    request.OnHelp = [context = run.HelpContext] { ShowContextHelp(nullptr, context); };
  }
  return request;
}

/// The panels that the dialog did not take with it when it closed.
void DestroyPanels(const std::vector<QPointer<QWidget>>& panels) {
  for (const QPointer<QWidget>& panel : panels) delete panel.data();
}

bool Run(TFileDialogRun& run, ui::FileDialogKind kind) {
  const bool extended = ExtensionOn();
  ui::FileDialogRequest request = MakeRequest(run, kind, extended);
  std::vector<QPointer<QWidget>> panels;
  if (run.CustomControls) {
    run.CustomControls->Reset();
    if (extended && UseFileDialogTemplates) panels = AddPanels(run.CustomControls, run.HelpContext, request);
    run.CustomControls->SetFilterIndex(request.FilterIndex);
    request.OptionsVisible = run.CustomControls->HasOptions();
  }
  ui::FileDialogResult result;
  try {
    result = ui::RunFileDialog(request);
  } catch (...) {
    DestroyPanels(panels);
    throw;
  }
  DestroyPanels(panels);
  if (run.CustomControls) run.CustomControls->Reset();
  if (extended) WriteDialogBounds(kFileDialogSizeName, result.Bounds);
  if (!result.Accepted) return false;
  if (extended) RememberChoice(result);
  run.FileNames = result.Files;
  run.FileName = result.Files.front();
  if (result.FilterIndex > 0) run.FilterIndex = result.FilterIndex;
  return true;
}

bool RunWithoutFilter(QWidget* owner, std::filesystem::path& fileName, std::string_view title,
                      ui::FileDialogKind kind) {
  TFileDialogRun run{.Owner = owner, .Title = std::string(title), .FileName = fileName};
  if (!Run(run, kind)) return false;
  fileName = run.FileName;
  return true;
}

}  // namespace

void TOpenSaveDlgCustomControls::Reset() {
  Visible = {true, true, true, HasOptions()};
  Locked = false;
}

void TOpenSaveDlgCustomControls::SetControlVisible(TDlgControlKind kind, bool visible) {
  bool& current = Visible[static_cast<std::size_t>(kind)];
  if (current == visible) return;
  current = visible;
  if (OnVisibleChange) OnVisibleChange(*this);
}

std::string TOpenSaveDlgCustomControls::GetToggleCaption(TDlgControlKind kind) {
  const std::string caption = GetCaption(kind);
  if (caption.empty()) return caption;
  return (IsControlVisible(kind) ? "Hide " : "Show ") + caption;
}

bool ReadOpenSaveOption(std::int32_t helpContext, std::string_view name) {
  return UserRegReadBoolDef(JoinRegPath(kOpenSaveDialogsKey, std::to_string(helpContext)), name, true);
}

bool WriteOpenSaveOption(std::int32_t helpContext, std::string_view name, bool value) {
  return UserRegWriteBool(JoinRegPath(kOpenSaveDialogsKey, std::to_string(helpContext)), name, value);
}

void TOpenSaveDlgCustomControls::SetFileName(const std::filesystem::path& name) {
  FileName = name;
  if (OnFileNameChange) OnFileNameChange(*this);
}

void TOpenSaveDlgCustomControls::SetFolder(const std::filesystem::path& folder) {
  if (Locked) return;
  Folder = folder;
  if (OnFolderChange) OnFolderChange(*this);
}

void TOpenSaveDlgCustomControls::SetFilterIndex(int index) {
  FilterIndex = index;
  if (OnFilterIndexChange) OnFilterIndexChange(*this);
}

bool RunFileOpenDialog(TFileDialogRun& run) { return Run(run, ui::FileDialogKind::Open); }
bool RunFileSaveDialog(TFileDialogRun& run) { return Run(run, ui::FileDialogKind::Save); }

bool OpenFileDialogStr(QWidget* owner, std::filesystem::path& fileName, std::string_view title) {
  return RunWithoutFilter(owner, fileName, title, ui::FileDialogKind::Open);
}

bool SaveFileDialogStr(QWidget* owner, std::filesystem::path& fileName, std::string_view title) {
  return RunWithoutFilter(owner, fileName, title, ui::FileDialogKind::Save);
}

}  // namespace ventrolo
