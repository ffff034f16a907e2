#include "program/converter_dialogs.h"

#include <algorithm>

#include "base/strings.h"
#include "controls/dialogs/file_dialogs.h"
#include "owl/base_dialogs.h"
#include "owl/button_wrappers.h"
#include "owl/dialog.h"
#include "owl/dialog_items.h"
#include "owl/list_wrappers.h"
#include "owl/message_box.h"
#include "platform/ui/progress_box.h"
#include "platform/ui/window.h"
#include "store/docman/exe_filter.h"
#include "store/docman/exe_filter_entry.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

constexpr std::uint16_t kConvertersTemplate = 2730;
constexpr int kWaitPeriod = 500;

// The controls of the converter dialog.
constexpr std::int32_t kNameEdit = 106;
constexpr std::int32_t kProgramEdit = 107;
constexpr std::int32_t kExportFilterCombo = 108;
constexpr std::int32_t kDocTypeCombo = 109;
constexpr std::int32_t kBrowseButton = 111;
constexpr std::int32_t kImportCheck = 113;
constexpr std::int32_t kExportCheck = 114;
constexpr std::int32_t kAddButton = 115;
constexpr std::int32_t kDeleteButton = 116;
constexpr std::int32_t kModifyButton = 117;
constexpr std::int32_t kFilterList = 118;
constexpr std::int32_t kImportFormatEdit = 122;
constexpr std::int32_t kExportFormatEdit = 127;
constexpr std::int32_t kMasksEdit = 128;
constexpr std::int32_t kAutoDetectCheck = 130;
constexpr std::int32_t kImportFilterCombo = 131;
constexpr std::int32_t kImportControls[] = {kImportFilterCombo, 132, 121, kImportFormatEdit, kAutoDetectCheck};
constexpr std::int32_t kExportControls[] = {kExportFilterCombo, 112, 126, kExportFormatEdit};
constexpr std::int32_t kEditIds[] = {kNameEdit, kProgramEdit, kImportFormatEdit, kExportFormatEdit, kMasksEdit};
constexpr std::uint16_t kConvertersHelp = 1102;

constexpr std::int32_t kUnsavedQuestion[] = {mbc::kQuestion, mbc::kYesNo};
constexpr std::int32_t kDeleteQuestion[] = {mbc::kWarning, mbc::kYesNo};
constexpr std::int32_t kChoiceButtons[] = {mbc::kOk | mbc::kFlagDefault, mbc::kCancel | mbc::kFlagCancel};

ui::WindowHandle HandleOf(WindowId owner) { return ui::WindowHandle(static_cast<std::uint32_t>(owner)); }

void FillFilterList(TFileDialogRun& run, const std::vector<TFileTypeEntry>& types, std::size_t preset) {
  for (const TFileTypeEntry& type : types) run.Filter.Add(type.name + " (" + type.masks + ")", type.masks);
  run.FilterIndex = static_cast<int>(preset) + 1;
}

class TProgramDocManagerDialogs final : public IDocManagerDialogs {
 public:
  std::optional<TFileChoice> ChooseOpenFiles(WindowId owner, std::string_view title,
                                             const std::vector<TFileTypeEntry>& types, std::size_t preset,
                                             const std::filesystem::path& start, bool multiple) override {
    TFileDialogRun run;
    run.Owner = HandleOf(owner);
    run.Title = title;
    run.HelpContext = TDocManager::kFileDialogHelp;
    FillFilterList(run, types, preset);
    run.Options = kOpenUsual | (multiple ? kOpenMultiSelect : 0);
    run.FileName = start;
    if (!RunFileOpenDialog(run)) return std::nullopt;
    TFileChoice choice{static_cast<std::size_t>(std::max(run.FilterIndex, 1) - 1), run.FileNames};
    if (choice.files.empty()) choice.files.push_back(run.FileName);
    return choice;
  }
  std::optional<TFileChoice> ChooseSaveFile(WindowId owner, std::string_view title,
                                            const std::vector<TFileTypeEntry>& types, std::size_t preset,
                                            const std::filesystem::path& start) override {
    TFileDialogRun run;
    run.Owner = HandleOf(owner);
    run.Title = title;
    run.HelpContext = TDocManager::kFileDialogHelp;
    FillFilterList(run, types, preset);
    run.FileName = start;
    if (!RunFileSaveDialog(run)) return std::nullopt;
    return TFileChoice{static_cast<std::size_t>(std::max(run.FilterIndex, 1) - 1), {run.FileName}};
  }
  bool ChooseConnection(WindowId owner, const std::vector<std::string>& names, bool acquire,
                        std::size_t& chosen) override {
    std::int32_t index = static_cast<std::int32_t>(std::min(chosen, names.size()));
    const std::string_view text = acquire ? "Acquire the document from:" : "Send the document to:";
    const std::int32_t answer = ShowMsgBoxEx(HandleOf(owner), text, acquire ? "Acquire" : "Send", kChoiceButtons, 0, "",
                                             names, index, ui::StandardIcon::None);
    if (answer != mbc::kOk || index < 0) return false;
    chosen = static_cast<std::size_t>(index);
    return true;
  }
  bool EditExeFilters(WindowId owner, TDocManager& manager) override { return EditConverterPrograms(owner, manager); }
};

/// The converter dialog: it edits copies of the records and replaces the manager's converters on OK.
class TConvertersDialog final : public TDLLDialog {
 public:
  TConvertersDialog(ui::WindowHandle parent, TDocManager& manager)
      : TDLLDialog(parent, kConvertersTemplate),
        manager_(manager),
        records_(CollectExeFilterParams(manager, kAllDocTypes)) {
    dialogHelpContext = kConvertersHelp;
    ChildHandlers().Set(kFilterList, [this](std::uint16_t code) {
      if (code == ui::kListSelectionChange) LoadSelected();
    });
    for (const std::int32_t id : {kImportCheck, kExportCheck, kAutoDetectCheck}) {
      ChildHandlers().Set(id, [this](std::uint16_t code) {
        if (code == ui::kButtonClicked) Changed();
      });
    }
    for (const std::int32_t id : {kExportFilterCombo, kImportFilterCombo, kDocTypeCombo}) {
      ChildHandlers().Set(id, [this](std::uint16_t code) {
        if (code == ui::kComboSelectionChange || code == ui::kComboEditChange) Changed();
      });
    }
    for (const std::int32_t id : kEditIds) {
      ChildHandlers().Set(id, [this](std::uint16_t code) {
        if (code == ui::kEditChange) Changed();
      });
    }
    ChildHandlers().Set(kBrowseButton, [this](std::uint16_t) { Browse(); });
    ChildHandlers().Set(kAddButton, [this](std::uint16_t) { Add(); });
    ChildHandlers().Set(kModifyButton, [this](std::uint16_t) { Modify(); });
    ChildHandlers().Set(kDeleteButton, [this](std::uint16_t) { Delete(); });
  }

  void SetupWindow() override {
    TDLLDialog::SetupWindow();
    FillCombos();
    FillList(0);
  }

  bool CanClose() override {
    if (modified_ && MsgBoxForWindow(this,
                                     "The converter shown has changes that were neither added nor applied. "
                                     "Close the dialog and lose them?",
                                     Text(), kUnsavedQuestion) != mbc::kYes)
      return false;
    ReplaceExeFilters(manager_, records_);
    SaveAll(records_);
    return true;
  }

 private:
  ui::Control* Item(std::int32_t id) { return DialogChildById(this, id); }
  TOWLComboBox* Combo(std::int32_t id) { return dynamic_cast<TOWLComboBox*>(Item(id)); }
  TOWLCheckBox* Check(std::int32_t id) { return dynamic_cast<TOWLCheckBox*>(Item(id)); }
  TOWLListBox* List() { return dynamic_cast<TOWLListBox*>(Item(kFilterList)); }
  std::string FieldText(std::int32_t id) {
    ui::Control* item = Item(id);
    return item ? item->Text() : std::string();
  }
  void SetField(std::int32_t id, std::string_view text) {
    if (ui::Control* item = Item(id)) item->SetText(text);
  }
  bool Checked(std::int32_t id) {
    TOWLCheckBox* box = Check(id);
    return box && box->GetCheck() == 1;
  }
  void SetChecked(std::int32_t id, bool on) {
    if (TOWLCheckBox* box = Check(id)) box->SetCheck(on ? 1 : 0);
  }
  void SelectInCombo(std::int32_t id, std::string_view text) {
    if (TOWLComboBox* combo = Combo(id)) {
      if (combo->SelectString(std::string(text).c_str(), -1) < 0) combo->SetItemIndex(-1);
    }
  }
  std::int32_t Selected() {
    TOWLListBox* list = List();
    return list ? list->ItemIndex() : -1;
  }

  /// The program's own export filters (a name once) into both filter lists, their types into the type list.
  void FillCombos() {
    std::vector<TBaseDocFilter*> exporting;
    manager_.CollectFiltersByTypes(kAllDocTypes, filter_flag::kExports, exporting);
    std::vector<std::string> types;
    std::string previous;
    for (TBaseDocFilter* filter : exporting) {
      if (filter->GetName() == previous || filter->HasFlag(filter_flag::kExternalProgram)) continue;
      previous = filter->GetName();
      for (const std::int32_t id : {kExportFilterCombo, kImportFilterCombo}) {
        if (TOWLComboBox* combo = Combo(id)) combo->AddString(previous.c_str());
      }
      const auto addType = [&](std::uint16_t code) {
        const std::string name = DocKindName(code);
        if (name != "?" && std::find(types.begin(), types.end(), name) == types.end()) types.push_back(name);
      };
      for (const auto& sub : filter->SubFilters()) addType(sub->GetDocTypes());
    }
    // Every kind a converter may handle, also where no own filter names it.
    for (const std::uint16_t code : {1, 2, 4, 16, 32, 64, 128, 256, 1024}) {
      const std::string name = DocKindName(code);
      if (std::find(types.begin(), types.end(), name) == types.end()) types.push_back(name);
    }
    if (TOWLComboBox* combo = Combo(kDocTypeCombo)) {
      for (const std::string& type : types) combo->AddString(type.c_str());
    }
  }

  void FillList(std::int32_t select) {
    TOWLListBox* list = List();
    if (!list) return;
    list->ClearItems();
    for (const TExeFilterParameters& record : records_)
      list->AddString(TExeFilterEntry::FromParams(record).name.c_str());
    if (records_.empty()) {
      Show(TExeFilterEntry{});
    } else {
      list->SetItemIndex(std::clamp<std::int32_t>(select, 0, static_cast<std::int32_t>(records_.size()) - 1));
      LoadSelected();
    }
  }

  void LoadSelected() {
    const std::int32_t index = Selected();
    if (index < 0 || index >= static_cast<std::int32_t>(records_.size())) return;
    Show(TExeFilterEntry::FromParams(records_[static_cast<std::size_t>(index)]));
  }

  void Show(const TExeFilterEntry& entry) {
    loading_ = true;
    SetField(kNameEdit, entry.name);
    SetField(kProgramEdit, entry.program);
    SetField(kImportFormatEdit, entry.importFormat);
    SetField(kExportFormatEdit, entry.exportFormat);
    SetField(kMasksEdit, entry.masks);
    SetChecked(kImportCheck, entry.importSupport);
    SetChecked(kExportCheck, entry.exportSupport);
    SetChecked(kAutoDetectCheck, entry.autoDetect);
    SelectInCombo(kImportFilterCombo, entry.importFilter);
    SelectInCombo(kExportFilterCombo, entry.exportFilter);
    SelectInCombo(kDocTypeCombo, entry.docTypeName);
    loading_ = false;
    modified_ = false;
    UpdateControls();
  }

  TExeFilterEntry Read() {
    TExeFilterEntry entry;
    entry.name = TrimStr(FieldText(kNameEdit));
    entry.program = TrimStr(FieldText(kProgramEdit));
    entry.importFormat = FieldText(kImportFormatEdit);
    entry.exportFormat = FieldText(kExportFormatEdit);
    entry.masks = FieldText(kMasksEdit);
    entry.importFilter = FieldText(kImportFilterCombo);
    entry.exportFilter = FieldText(kExportFilterCombo);
    entry.docTypeName = FieldText(kDocTypeCombo);
    entry.importSupport = Checked(kImportCheck);
    entry.exportSupport = Checked(kExportCheck);
    entry.autoDetect = Checked(kAutoDetectCheck);
    return entry;
  }

  void Changed() {
    if (loading_) return;
    if (!records_.empty()) modified_ = true;
    UpdateControls();
  }

  void UpdateControls() {
    const bool importing = Checked(kImportCheck);
    const bool exporting = Checked(kExportCheck);
    for (const std::int32_t id : kImportControls) {
      if (ui::Control* item = Item(id)) item->SetEnabled(importing);
    }
    for (const std::int32_t id : kExportControls) {
      if (ui::Control* item = Item(id)) item->SetEnabled(exporting);
    }
    const TExeFilterEntry entry = Read();
    const bool valid = EntryIsValid(entry, manager_);
    const std::int32_t selected = Selected();
    if (ui::Control* add = Item(kAddButton)) add->SetEnabled(valid && EntryMayBeAdded(entry, records_));
    if (ui::Control* modify = Item(kModifyButton)) {
      modify->SetEnabled(valid && modified_ && selected >= 0 &&
                         EntryMayReplace(entry, records_, static_cast<std::size_t>(selected)));
    }
    if (ui::Control* remove = Item(kDeleteButton)) remove->SetEnabled(selected >= 0);
  }

  /// The fields as they are stored: templates trimmed and masks in capitals, shown so too.
  TExeFilterParameters TakeFields() {
    TExeFilterEntry entry = Read();
    entry.masks = UpStr(entry.masks);
    loading_ = true;
    SetField(kMasksEdit, entry.masks);
    SetField(kImportFormatEdit, TrimStr(entry.importFormat));
    SetField(kExportFormatEdit, TrimStr(entry.exportFormat));
    loading_ = false;
    return entry.ToParams();
  }

  void Add() {
    records_.push_back(TakeFields());
    FillList(static_cast<std::int32_t>(records_.size()) - 1);
  }

  void Modify() {
    const std::int32_t selected = Selected();
    if (selected < 0 || selected >= static_cast<std::int32_t>(records_.size())) return;
    records_[static_cast<std::size_t>(selected)] = TakeFields();
    FillList(selected);
  }

  void Delete() {
    const std::int32_t selected = Selected();
    if (selected < 0 || selected >= static_cast<std::int32_t>(records_.size())) return;
    const std::string name = TExeFilterEntry::FromParams(records_[static_cast<std::size_t>(selected)]).name;
    if (MsgBoxForWindow(this, "Do you really want to delete " + name + " filter?", "Delete Exe Filter",
                        kDeleteQuestion) != mbc::kYes)
      return;
    records_.erase(records_.begin() + selected);
    FillList(selected > 0 ? selected - 1 : 0);
  }

  void Browse() {
    TFileDialogRun run;
    run.Owner = Handle();
    run.Title = "Choose the converter program";
    run.HelpContext = TDocManager::kFileDialogHelp;
    run.Filter.Add("Programs (*)", "*");
    run.Filter.Add("Macros (*.bas)", "*.bas");
    run.FilterIndex = 1;
    run.FileName = std::filesystem::path(sys::Cp1252ToUtf8(FieldText(kProgramEdit)));
    if (!RunFileOpenDialog(run)) return;
    SetField(kProgramEdit, sys::Utf8ToCp1252(run.FileName.string()));
    Changed();
  }

  TDocManager& manager_;
  TExeFilterParamsColl records_;
  bool modified_ = false;
  bool loading_ = false;
};

}  // namespace

std::shared_ptr<IDocManagerDialogs> MakeDocManagerDialogs() { return std::make_shared<TProgramDocManagerDialogs>(); }

void InstallConverterWait() {
  SetWaitFunc([](WindowId owner, std::string_view text, const std::function<bool()>& running) {
    // It closes by itself when the converter ends; Cancel stops it.
    if (!running()) return true;
    BeforeModalHook();
    const ui::ProgressBoxContent content{.title = "Converting",
                                         .name = "converter_wait",
                                         .lines = {std::string(text)},
                                         .pollMilliseconds = kWaitPeriod,
                                         .running = [&running](const ui::ProgressLineSetter&) { return running(); },
                                         .cancel = [](const ui::ProgressLineSetter&) { return true; }};
    return ui::RunProgressBox(HandleOf(OwnerWindowFunc(owner)), content) == ui::ProgressEnd::Finished;
  });
}

bool EditConverterPrograms(WindowId owner, TDocManager& manager) {
  TConvertersDialog dialog(HandleOf(OwnerWindowFunc(owner)), manager);
  return dialog.Execute() == ui::kIdOk;
}

}  // namespace ventrolo
