#include "controls/dialogs/style_dialog.h"

#include <fmt/format.h>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/profile.h"
#include "base/strings.h"
#include "controls/dialogs/style_editor.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/form.h"
#include "screen/look/menu_items.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDialogTitle = "Look of the Program";
constexpr std::string_view kListCaption = "&Looks:";
constexpr std::string_view kUnnamedLook = "Look of {}";
constexpr std::string_view kMenuCaption = "&Look...";
constexpr std::string_view kSeparatorCaption = "-";

constexpr int kListWidth = 240;
constexpr int kListHeight = 220;

}  // namespace

// ---- The offered looks ---------------------------------------------------------------------------------------

TStyleConfigurator::TStyleConfigurator(const TOffice2007StyleParams* current, const std::filesystem::path& list) {
  names_.emplace_back(kPlainLookName);
  AddListedLooks(list);
  if (current != nullptr && !FindStyle(*current)) AddStyle(std::string(kLookInUseName), *current);
}

void TStyleConfigurator::AddListedLooks(const std::filesystem::path& list) {
  const std::filesystem::path folder = list.parent_path();
  for (const auto& [name, value] : ReadIniSection(list, kStyleListSection)) {
    const std::string file(TrimView(value));
    if (file.empty()) continue;
    // A file named relative to the list's folder, else as it is written; a look that neither reads is left out.
    std::optional<TOffice2007StyleParams> style;
    std::filesystem::path loaded = folder / file;
    try {
      style = TOffice2007StyleParams::CreateNamed(loaded);
    } catch (const EQORException&) {
      try {
        loaded = file;
        style = TOffice2007StyleParams::CreateNamed(loaded);
      } catch (const EQORException&) {
        continue;
      }
    }
    AddStyle(name.empty() ? fmt::format(kUnnamedLook, loaded.string()) : name, std::move(style));
  }
}

const TOffice2007StyleParams* TStyleConfigurator::Style(std::string_view name) const {
  const auto at = styles_.find(name);
  return at == styles_.end() ? nullptr : &at->second;
}

void TStyleConfigurator::AddStyle(std::string name, std::optional<TOffice2007StyleParams> style) {
  if (style) styles_.insert_or_assign(name, std::move(*style));
  names_.push_back(std::move(name));
}

bool TStyleConfigurator::FindStyle(const TOffice2007StyleParams& style) const {
  for (const auto& [name, stored] : styles_) {
    if (stored.SameAs(style)) return true;
  }
  return false;
}

// ---- The dialog ----------------------------------------------------------------------------------------------

TSetupStyleDlg::TSetupStyleDlg(QWidget* parent, const std::filesystem::path& list)
    : ProgramDialog(parent, QString::fromUtf8(kDialogTitle.data(), kDialogTitle.size()),
                    QStringLiteral("style_dialog")),
      styleState_(std::make_unique<TStyleDlgHelper>()) {
  const bool gradient = styleState_->EditedStylerParams().Kind != TStylerKind::System;
  configurator_ = std::make_unique<TStyleConfigurator>(gradient ? &styleState_->EditedParams() : nullptr, list);
  themes_ = new QListWidget(this);
  themes_->setObjectName(QStringLiteral("looks"));
  themes_->setMinimumSize(kListWidth, kListHeight);
  auto* caption = new QLabel(QString::fromUtf8(kListCaption.data(), kListCaption.size()), this);
  caption->setBuddy(themes_);
  connect(themes_, &QListWidget::itemDoubleClicked, this, [this] { TryAccept(); });
  QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setOrientation(Qt::Vertical);
  // Preview stands apart, below OK and Cancel.
  auto* preview = new QPushButton(QStringLiteral("&Preview"), this);
  preview->setAutoDefault(false);
  preview->setObjectName(QStringLiteral("preview"));
  connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(caption);
  listColumn->addWidget(themes_, 1);
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addSpacing(caption->sizeHint().height());
  buttonColumn->addWidget(buttons);
  buttonColumn->addSpacing(preview->sizeHint().height());
  buttonColumn->addWidget(preview);
  buttonColumn->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listColumn, 1);
  layout->addLayout(buttonColumn);
  FillList();
  themes_->setFocus();
}

bool TSetupStyleDlg::Execute(QWidget* parent) {
  // Without dialogs the look stays as it is, as OK on the look in use leaves it.
  if (!ui::DialogsAllowed()) return true;
  TSetupStyleDlg dialog(parent);
  return dialog.Run() == QDialog::Accepted;
}

int TSetupStyleDlg::MatchingEntry() {
  int selected = configurator_->Count() - 1;
  const TStylerKind kind = styleState_->EditedStylerParams().Kind;
  for (int index = 0; index < configurator_->Count(); ++index) {
    const bool plain = TStyleConfigurator::IsPlainEntry(index);
    const TOffice2007StyleParams* style = plain ? nullptr : configurator_->Style(configurator_->Name(index));
    const bool match = kind == TStylerKind::System
                           ? plain
                           : kind == TStylerKind::Gradient && style && style->SameAs(styleState_->EditedParams());
    if (match) selected = index;
  }
  return selected;
}

void TSetupStyleDlg::TakeSelection() {
  const int index = themes_->currentRow();
  if (index < 0) return;
  const bool plain = TStyleConfigurator::IsPlainEntry(index);
  styleState_->EditedStylerParams().Kind = plain ? TStylerKind::System : TStylerKind::Gradient;
  if (plain) return;
  if (const TOffice2007StyleParams* style = configurator_->Style(configurator_->Name(index))) {
    styleState_->EditedParams() = *style;
  }
}

void TSetupStyleDlg::FillList() {
  themes_->clear();
  for (int index = 0; index < configurator_->Count(); ++index) {
    themes_->addItem(QString::fromStdString(sys::Cp1252ToUtf8(configurator_->Name(index))));
  }
  themes_->setCurrentRow(MatchingEntry());
}

bool TSetupStyleDlg::Validate() { return themes_->currentRow() >= 0; }

void TSetupStyleDlg::accept() {
  TakeSelection();
  styleState_->SaveEditedSet();
  ProgramDialog::accept();
}

void TSetupStyleDlg::Preview() {
  if (themes_->currentRow() < 0) return;
  TakeSelection();
  styleState_->Apply();
}

void TSetupStyleDlg::reject() {
  ProgramDialog::reject();
  styleState_->SaveRegistrySet();
}

// ---- The command ---------------------------------------------------------------------------------------------

void RunStyleDialog() {
  ui::Form* main = ApplicationMainForm();
  QWidget* owner = WindowWidgetOf(main);
  // Started with "/EDITSTYLE", the program offers the look editor in place of the choice of looks.
  if (HasSwitch(switches::kEditStyle, ParamStrList())) {
    TStyleEditDlg::Execute(owner);
  } else {
    TSetupStyleDlg::Execute(owner);
  }
}

void AddStyleMenuItem(TQORMenuItem* menu) {
  if (menu == nullptr) return;
  if (menu->Count() > 0) menu->Add(TQORMenuItem::CreateEx(kSeparatorCaption, nullptr, kMfSeparator, 0));
  menu->Add(TQORMenuItem::CreateEx(kMenuCaption, nullptr, kMfOwnerDraw, kStyleDialogCommand));
}

}  // namespace ventrolo
