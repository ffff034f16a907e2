#include "program/converter_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "base/strings.h"
#include "controls/dialogs/dlg_size_info.h"
#include "controls/dialogs/file_dialogs.h"
#include "owl/help_routing.h"
#include "owl/message_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/progress_box.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window.h"
#include "platform/ui/window_modality.h"
#include "platform/ui/window_ref.h"
#include "store/docman/exe_filter.h"
#include "store/docman/exe_filter_entry.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

constexpr int kWaitPeriod = 500;

constexpr std::uint16_t kConvertersHelp = 1102;

constexpr std::int32_t kUnsavedQuestion[] = {mbc::kQuestion, mbc::kYesNo};
constexpr std::int32_t kDeleteQuestion[] = {mbc::kWarning, mbc::kYesNo};
constexpr std::int32_t kChoiceButtons[] = {mbc::kOk | mbc::kFlagDefault, mbc::kCancel | mbc::kFlagCancel};

void FillFilterList(TFileDialogRun& run, const std::vector<TFileTypeEntry>& types, std::size_t preset) {
  for (const TFileTypeEntry& type : types) run.Filter.Add(type.name + " (" + type.masks + ")", type.masks);
  run.FilterIndex = static_cast<int>(preset) + 1;
}

class TProgramDocManagerDialogs final : public IDocManagerDialogs {
 public:
  std::optional<TFileChoice> ChooseOpenFiles(WindowRef owner, std::string_view title,
                                             const std::vector<TFileTypeEntry>& types, std::size_t preset,
                                             const std::filesystem::path& start, bool multiple) override {
    TFileDialogRun run;
    run.Owner = ui::WidgetOfRef(owner);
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
  std::optional<TFileChoice> ChooseSaveFile(WindowRef owner, std::string_view title,
                                            const std::vector<TFileTypeEntry>& types, std::size_t preset,
                                            const std::filesystem::path& start) override {
    TFileDialogRun run;
    run.Owner = ui::WidgetOfRef(owner);
    run.Title = title;
    run.HelpContext = TDocManager::kFileDialogHelp;
    FillFilterList(run, types, preset);
    run.FileName = start;
    if (!RunFileSaveDialog(run)) return std::nullopt;
    return TFileChoice{static_cast<std::size_t>(std::max(run.FilterIndex, 1) - 1), {run.FileName}};
  }
  bool ChooseConnection(WindowRef owner, const std::vector<std::string>& names, bool acquire,
                        std::size_t& chosen) override {
    std::int32_t index = static_cast<std::int32_t>(std::min(chosen, names.size()));
    const std::string_view text = acquire ? "Acquire the document from:" : "Send the document to:";
    const std::int32_t answer = ShowMsgBoxEx(ui::WidgetOfRef(owner), text, acquire ? "Acquire" : "Send", kChoiceButtons,
                                             0, "", names, index, ui::StandardIcon::None);
    if (answer != mbc::kOk || index < 0) return false;
    chosen = static_cast<std::size_t>(index);
    return true;
  }
  bool EditExeFilters(WindowRef owner, TDocManager& manager) override { return EditConverterPrograms(owner, manager); }
};

/// The converter dialog: it edits copies of the records and replaces the manager's converters on OK.
class ConvertersDialog final : public ui::ProgramDialog {
 public:
  ConvertersDialog(QWidget* owner, TDocManager& manager)
      : ProgramDialog(owner, QStringLiteral("Converter Programs"), QStringLiteral("converter_programs")),
        manager_(manager),
        records_(CollectExeFilterParams(manager, kAllDocTypes)) {
    SetHelp([] { ShowContextHelp(nullptr, kConvertersHelp); });
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("converters"));
    list_->setMinimumWidth(kListWidth);
    name_ = Field(QStringLiteral("name"));
    program_ = Field(QStringLiteral("program"));
    masks_ = Field(QStringLiteral("masks"));
    importFormat_ = Field(QStringLiteral("import_command"));
    exportFormat_ = Field(QStringLiteral("export_command"));
    docType_ = Choice(QStringLiteral("document_type"));
    importFilter_ = Choice(QStringLiteral("import_filter"));
    exportFilter_ = Choice(QStringLiteral("export_filter"));
    import_ = Switch(QStringLiteral("&Import with"), QStringLiteral("import"));
    export_ = Switch(QStringLiteral("&Export with"), QStringLiteral("export"));
    autoDetect_ = Switch(QStringLiteral("&Try on every file that is opened"), QStringLiteral("auto_detect"));
    auto* browse = Button(QStringLiteral("&Browse..."), QStringLiteral("browse"), [this] { Browse(); });
    add_ = Button(QStringLiteral("&Add"), QStringLiteral("add"), [this] { Add(); });
    modify_ = Button(QStringLiteral("&Modify"), QStringLiteral("modify"), [this] { Modify(); });
    delete_ = Button(QStringLiteral("&Delete"), QStringLiteral("delete"), [this] { Delete(); });

    auto* fields = new QGridLayout;
    int row = 0;
    const auto labelled = [&](const QString& text, QWidget* field, int indent) {
      auto* label = new QLabel(text, this);
      label->setBuddy(field);
      fields->addWidget(label, row, indent, 1, 2 - indent);
      return label;
    };
    labelled(QStringLiteral("&Name:"), name_, 0);
    fields->addWidget(name_, row++, 2, 1, 2);
    labelled(QStringLiteral("&Program:"), program_, 0);
    fields->addWidget(program_, row, 2);
    fields->addWidget(browse, row++, 3);
    labelled(QStringLiteral("File &masks:"), masks_, 0);
    fields->addWidget(masks_, row++, 2, 1, 2);
    labelled(QStringLiteral("Document &type:"), docType_, 0);
    fields->addWidget(docType_, row++, 2, 1, 2);
    fields->addWidget(import_, row++, 0, 1, 4);
    importLabels_ = {labelled(QStringLiteral("Read by:"), importFilter_, 1)};
    fields->addWidget(importFilter_, row++, 2, 1, 2);
    importLabels_.push_back(labelled(QStringLiteral("Command:"), importFormat_, 1));
    fields->addWidget(importFormat_, row++, 2, 1, 2);
    fields->addWidget(autoDetect_, row++, 1, 1, 3);
    fields->addWidget(export_, row++, 0, 1, 4);
    exportLabels_ = {labelled(QStringLiteral("Written by:"), exportFilter_, 1)};
    fields->addWidget(exportFilter_, row++, 2, 1, 2);
    exportLabels_.push_back(labelled(QStringLiteral("Command:"), exportFormat_, 1));
    fields->addWidget(exportFormat_, row++, 2, 1, 2);
    fields->setColumnMinimumWidth(0, kIndent);
    fields->setColumnMinimumWidth(2, kFieldWidth);
    fields->setRowStretch(row, 1);

    auto* listColumn = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("&Converters:"), this);
    listLabel->setBuddy(list_);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn);
    columns->addLayout(fields, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(add_);
    bottom->addWidget(modify_);
    bottom->addWidget(delete_);
    bottom->addStretch();
    bottom->addWidget(MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    // The dialog comes back at the size the user gave it, and cannot be dragged smaller than its fields need.
    auto* size = new TDlgSizeInfo(*this, kSizeName);
    const QSize least = layout->totalMinimumSize();
    size->SetMinimumSize(least.width(), least.height());
    size->Watch();

    connect(list_, &QListWidget::currentRowChanged, this, [this] { LoadSelected(); });
    FillCombos();
    FillList(0);
    list_->setFocus();
  }

 private:
  static constexpr std::string_view kSizeName = "ConverterProgramsDialog";
  static constexpr int kListWidth = 180;
  static constexpr int kFieldWidth = 240;
  static constexpr int kIndent = 18;

  QLineEdit* Field(const QString& name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    connect(field, &QLineEdit::textChanged, this, &ConvertersDialog::Changed);
    return field;
  }
  QComboBox* Choice(const QString& name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    connect(combo, &QComboBox::currentIndexChanged, this, &ConvertersDialog::Changed);
    return combo;
  }
  QCheckBox* Switch(const QString& text, const QString& name) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, &ConvertersDialog::Changed);
    return box;
  }
  QPushButton* Button(const QString& text, const QString& name, std::function<void()> action) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
  }

  static std::string TextOf(const QLineEdit& field) { return ui::detail::ToCodePage(field.text()); }
  static std::string TextOf(const QComboBox& combo) { return ui::detail::ToCodePage(combo.currentText()); }
  static QString Shown(std::string_view text) { return ui::detail::FromCodePage(text); }

  bool Validate() override {
    if (modified_ && MsgBox(parentWidget(),
                            "The converter shown has changes that were neither added nor applied. "
                            "Close the dialog and lose them?",
                            "Converter Programs", kUnsavedQuestion) != mbc::kYes)
      return false;
    ReplaceExeFilters(manager_, records_);
    SaveAll(records_);
    return true;
  }

  /// The program's own export filters (a name once) into both filter lists, their types into the type list.
  void FillCombos() {
    const QSignalBlocker blocks[] = {QSignalBlocker(importFilter_), QSignalBlocker(exportFilter_),
                                     QSignalBlocker(docType_)};
    std::vector<TBaseDocFilter*> exporting;
    manager_.CollectFiltersByTypes(kAllDocTypes, filter_flag::kExports, exporting);
    std::vector<std::string> types;
    std::string previous;
    for (TBaseDocFilter* filter : exporting) {
      if (filter->GetName() == previous || filter->HasFlag(filter_flag::kExternalProgram)) continue;
      previous = filter->GetName();
      exportFilter_->addItem(Shown(previous));
      importFilter_->addItem(Shown(previous));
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
    for (const std::string& type : types) docType_->addItem(Shown(type));
  }

  void FillList(int select) {
    {
      const QSignalBlocker block(list_);
      list_->clear();
      for (const TExeFilterParameters& record : records_) {
        list_->addItem(Shown(TExeFilterEntry::FromParams(record).name));
      }
    }
    if (records_.empty()) {
      Show(TExeFilterEntry{});
      return;
    }
    const int row = std::clamp(select, 0, static_cast<int>(records_.size()) - 1);
    if (list_->currentRow() == row) {
      LoadSelected();
    } else {
      list_->setCurrentRow(row);
    }
  }

  void LoadSelected() {
    const int index = list_->currentRow();
    if (index < 0 || index >= static_cast<int>(records_.size())) return;
    Show(TExeFilterEntry::FromParams(records_[static_cast<std::size_t>(index)]));
  }

  /// The first entry that begins with the text, in any letter case; an empty text picks the first entry.
  static void SelectInCombo(QComboBox& combo, std::string_view text) {
    const QString start = Shown(text);
    int found = -1;
    for (int index = 0; index < combo.count() && found < 0; ++index) {
      if (combo.itemText(index).startsWith(start, Qt::CaseInsensitive)) found = index;
    }
    combo.setCurrentIndex(found);
  }

  void Show(const TExeFilterEntry& entry) {
    loading_ = true;
    name_->setText(Shown(entry.name));
    program_->setText(Shown(entry.program));
    importFormat_->setText(Shown(entry.importFormat));
    exportFormat_->setText(Shown(entry.exportFormat));
    masks_->setText(Shown(entry.masks));
    import_->setChecked(entry.importSupport);
    export_->setChecked(entry.exportSupport);
    autoDetect_->setChecked(entry.autoDetect);
    SelectInCombo(*importFilter_, entry.importFilter);
    SelectInCombo(*exportFilter_, entry.exportFilter);
    SelectInCombo(*docType_, entry.docTypeName);
    loading_ = false;
    modified_ = false;
    UpdateControls();
  }

  TExeFilterEntry Read() const {
    TExeFilterEntry entry;
    entry.name = TrimStr(TextOf(*name_));
    entry.program = TrimStr(TextOf(*program_));
    entry.importFormat = TextOf(*importFormat_);
    entry.exportFormat = TextOf(*exportFormat_);
    entry.masks = TextOf(*masks_);
    entry.importFilter = TextOf(*importFilter_);
    entry.exportFilter = TextOf(*exportFilter_);
    entry.docTypeName = TextOf(*docType_);
    entry.importSupport = import_->isChecked();
    entry.exportSupport = export_->isChecked();
    entry.autoDetect = autoDetect_->isChecked();
    return entry;
  }

  void Changed() {
    if (loading_) return;
    if (!records_.empty()) modified_ = true;
    UpdateControls();
  }

  void UpdateControls() {
    const bool importing = import_->isChecked();
    const bool exporting = export_->isChecked();
    for (QWidget* item : {static_cast<QWidget*>(importFilter_), static_cast<QWidget*>(importFormat_),
                          static_cast<QWidget*>(autoDetect_)}) {
      item->setEnabled(importing);
    }
    for (QLabel* label : importLabels_) label->setEnabled(importing);
    exportFilter_->setEnabled(exporting);
    exportFormat_->setEnabled(exporting);
    for (QLabel* label : exportLabels_) label->setEnabled(exporting);
    const TExeFilterEntry entry = Read();
    const bool valid = EntryIsValid(entry, manager_);
    const int selected = list_->currentRow();
    add_->setEnabled(valid && EntryMayBeAdded(entry, records_));
    modify_->setEnabled(valid && modified_ && selected >= 0 &&
                        EntryMayReplace(entry, records_, static_cast<std::size_t>(selected)));
    delete_->setEnabled(selected >= 0);
  }

  /// The fields as they are stored: templates trimmed and masks in capitals, shown so too.
  TExeFilterParameters TakeFields() {
    TExeFilterEntry entry = Read();
    entry.masks = UpStr(entry.masks);
    loading_ = true;
    masks_->setText(Shown(entry.masks));
    importFormat_->setText(Shown(TrimStr(entry.importFormat)));
    exportFormat_->setText(Shown(TrimStr(entry.exportFormat)));
    loading_ = false;
    return entry.ToParams();
  }

  void Add() {
    records_.push_back(TakeFields());
    FillList(static_cast<int>(records_.size()) - 1);
  }

  void Modify() {
    const int selected = list_->currentRow();
    if (selected < 0 || selected >= static_cast<int>(records_.size())) return;
    records_[static_cast<std::size_t>(selected)] = TakeFields();
    FillList(selected);
  }

  void Delete() {
    const int selected = list_->currentRow();
    if (selected < 0 || selected >= static_cast<int>(records_.size())) return;
    const std::string name = TExeFilterEntry::FromParams(records_[static_cast<std::size_t>(selected)]).name;
    if (MsgBox(parentWidget(), "Do you really want to delete " + name + " filter?", "Delete Exe Filter",
               kDeleteQuestion) != mbc::kYes)
      return;
    records_.erase(records_.begin() + selected);
    FillList(selected > 0 ? selected - 1 : 0);
  }

  void Browse() {
    TFileDialogRun run;
    run.Owner = parentWidget();
    run.Title = "Choose the converter program";
    run.HelpContext = TDocManager::kFileDialogHelp;
    run.Filter.Add("Programs (*)", "*");
    run.Filter.Add("Macros (*.bas)", "*.bas");
    run.FilterIndex = 1;
    run.FileName = std::filesystem::path(sys::Cp1252ToUtf8(TextOf(*program_)));
    if (!RunFileOpenDialog(run)) return;
    program_->setText(Shown(sys::Utf8ToCp1252(run.FileName.string())));
  }

  TDocManager& manager_;
  TExeFilterParamsColl records_;
  bool modified_ = false;
  bool loading_ = false;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* program_;
  QLineEdit* masks_;
  QLineEdit* importFormat_;
  QLineEdit* exportFormat_;
  QComboBox* docType_;
  QComboBox* importFilter_;
  QComboBox* exportFilter_;
  QCheckBox* import_;
  QCheckBox* export_;
  QCheckBox* autoDetect_;
  QPushButton* add_;
  QPushButton* modify_;
  QPushButton* delete_;
  std::vector<QLabel*> importLabels_;
  std::vector<QLabel*> exportLabels_;
};

}  // namespace

std::shared_ptr<IDocManagerDialogs> MakeDocManagerDialogs() { return std::make_shared<TProgramDocManagerDialogs>(); }

void InstallConverterWait() {
  SetWaitFunc([](WindowRef owner, std::string_view text, const std::function<bool()>& running) {
    // It closes by itself when the converter ends; Cancel stops it.
    if (!running()) return true;
    ui::BeforeModalHook();
    const ui::ProgressBoxContent content{.title = "Converting",
                                         .name = "converter_wait",
                                         .lines = {std::string(text)},
                                         .pollMilliseconds = kWaitPeriod,
                                         .running = [&running](const ui::ProgressLineSetter&) { return running(); },
                                         .cancel = [](const ui::ProgressLineSetter&) { return true; }};
    return ui::RunProgressBox(ui::WidgetOfRef(OwnerWindowFunc(owner)), content) == ui::ProgressEnd::Finished;
  });
}

bool EditConverterPrograms(WindowRef owner, TDocManager& manager) {
  ConvertersDialog dialog(ui::WidgetOfRef(OwnerWindowFunc(owner)), manager);
  return dialog.Run() == QDialog::Accepted;
}

}  // namespace ventrolo
