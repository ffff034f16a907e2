#include "platform/ui/property_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kValuesWidth = 460;
constexpr int kValuesHeight = 240;
constexpr int kChoiceWidth = 260;
constexpr int kChoiceHeight = 220;

class StructureValuesDialog final : public ProgramDialog {
 public:
  StructureValuesDialog(const StructureValuesContent& content, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Structure Properties"), QStringLiteral("structure_properties")),
        content_(content),
        lines_(content.lines) {
    SetHelp(content.help);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("values"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setMinimumSize(kValuesWidth, kValuesHeight);
    Fill();
    auto* label = new QLabel(QStringLiteral("Calculated values; pick those to paste, or paste them all:"), this);
    label->setBuddy(list_);

    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Close);
    // Choose stands apart at the left, Paste and Close at the right.
    auto* choose = new QPushButton(QStringLiteral("&Choose..."), this);
    choose->setObjectName(QStringLiteral("choose"));
    choose->setAutoDefault(false);
    choose->setEnabled(static_cast<bool>(content.choose));
    connect(choose, &QPushButton::clicked, this, &StructureValuesDialog::Choose);
    QPushButton* paste = buttons->addButton(QStringLiteral("&Paste"), QDialogButtonBox::AcceptRole);
    paste->setObjectName(QStringLiteral("paste"));
    paste->setAutoDefault(false);
    // Close is the default: Return in the list closes, as Escape does.
    SetDefaultButton(*buttons->button(QDialogButtonBox::Close));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    row->addWidget(choose);
    row->addWidget(buttons, 1);
    layout->addLayout(row);
    list_->setFocus();
  }

  StructureValuesAnswer Answer() const {
    StructureValuesAnswer answer{.lines = lines_};
    for (int row = 0; row < list_->count(); ++row) {
      if (list_->item(row)->isSelected()) answer.picked.push_back(row);
    }
    return answer;
  }

 private:
  void Fill() {
    list_->clear();
    for (const std::string& line : lines_) list_->addItem(detail::FromCodePage(line));
  }

  void Choose() {
    if (std::optional<std::vector<std::string>> lines = content_.choose()) {
      lines_ = std::move(*lines);
      Fill();
    }
  }

  const StructureValuesContent& content_;
  std::vector<std::string> lines_;
  QListWidget* list_;
};

class ChoosePropertiesDialog final : public ProgramDialog {
 public:
  ChoosePropertiesDialog(const std::vector<PropertyShown>& properties, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Choose Properties"), QStringLiteral("choose_properties")) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("properties"));
    list_->setMinimumSize(kChoiceWidth, kChoiceHeight);
    for (const PropertyShown& property : properties) {
      auto* item = new QListWidgetItem(detail::FromCodePage(property.name), list_);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(property.shown ? Qt::Checked : Qt::Unchecked);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    auto* label = new QLabel(QStringLiteral("&Properties to show:"), this);
    label->setBuddy(list_);
    auto* showAll = new QPushButton(QStringLiteral("&Show All"), this);
    auto* hideAll = new QPushButton(QStringLiteral("&Hide All"), this);
    for (QPushButton* button : {showAll, hideAll}) button->setAutoDefault(false);
    connect(showAll, &QPushButton::clicked, this, [this] { MarkAll(Qt::Checked); });
    connect(hideAll, &QPushButton::clicked, this, [this] { MarkAll(Qt::Unchecked); });

    auto* side = new QVBoxLayout;
    side->addWidget(showAll);
    side->addWidget(hideAll);
    side->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(side, 1, 1);
    layout->addWidget(MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), 2, 0, 1, 2);
    list_->setFocus();
  }

  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (int row = 0; row < list_->count(); ++row) marks.push_back(list_->item(row)->checkState() == Qt::Checked);
    return marks;
  }

 private:
  void MarkAll(Qt::CheckState state) {
    for (int row = 0; row < list_->count(); ++row) list_->item(row)->setCheckState(state);
  }

  QListWidget* list_;
};

}  // namespace

std::optional<StructureValuesAnswer> RunStructureValuesDialog(QWidget* owner, const StructureValuesContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  StructureValuesDialog dialog(content, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Answer();
}

std::optional<std::vector<bool>> RunChoosePropertiesDialog(QWidget* owner, const std::vector<PropertyShown>& properties,
                                                           const std::function<void()>& help) {
  if (!DialogsAllowed()) return std::nullopt;
  ChoosePropertiesDialog dialog(properties, owner);
  dialog.SetHelp(help);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Marks();
}

}  // namespace ventrolo::ui
