#include "platform/ui/conditions_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

enum Column { kJunction = 0, kField = 1, kOperator = 2, kValue = 3 };

QStringList ListOf(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << detail::FromCodePage(text);
  return list;
}

class ConditionsQtDialog final : public QDialog {
 public:
  ConditionsQtDialog(const ConditionsDialog& spec, const Conditions& start, QWidget* parent)
      : QDialog(parent), spec_(spec) {
    setWindowTitle(detail::FromCodePage(spec.title));
    setSizeGripEnabled(true);
    table_ = new QTableWidget(0, 4, this);
    table_->setHorizontalHeaderLabels({"Junction", "Field", "Condition", "Value"});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    auto* add = new QPushButton("&Add Condition", this);
    auto* remove = new QPushButton("&Remove Condition", this);
    connect(add, &QPushButton::clicked, this, [this] {
      AddRow({table_->rowCount() == 0 ? "" : "AND", spec_.fieldNames.empty() ? "" : spec_.fieldNames.front(),
              spec_.operators.size() > 2 ? spec_.operators[2] : "", ""});
      Changed();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
      if (table_->currentRow() >= 0) table_->removeRow(table_->currentRow());
      Changed();
    });
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();

    caseSensitive_ = new QCheckBox("&Case sensitive", this);
    caseSensitive_->setChecked(start.caseSensitive);
    connect(caseSensitive_, &QCheckBox::toggled, this, [this] { Changed(); });
    query_ = new QLineEdit(this);
    query_->setAccessibleName("Query text");
    connect(query_, &QLineEdit::textEdited, this, [this] { queryEdited_ = true; });

    auto* options = new QFormLayout;
    options->addRow(caseSensitive_);
    options->addRow("&Query:", query_);
    if (spec.replace) {
      replaceValue_ = new QLineEdit(detail::FromCodePage(start.replaceValue), this);
      wholeWords_ = new QCheckBox("&Whole words only", this);
      wholeWords_->setChecked(start.wholeWordsOnly);
      prompt_ = new QCheckBox("&Prompt on replace", this);
      prompt_->setChecked(start.promptOnReplace);
      existingOnly_ = new QCheckBox("Only fields that have a &value", this);
      existingOnly_->setChecked(start.existingOnly);
      options->addRow("Replace &with:", replaceValue_);
      options->addRow(wholeWords_);
      options->addRow(prompt_);
      options->addRow(existingOnly_);
    }
    problem_ = new QLabel(this);
    problem_->setStyleSheet("color: #a00000;");
    problem_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(spec.replace ? "Replace" : "Search");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(options);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    for (const ConditionRow& row : start.rows) AddRow(row);
    if (start.rows.empty()) add->click();
    if (start.queryEdited) {
      query_->setText(detail::FromCodePage(start.queryText));
      queryEdited_ = true;
    } else {
      Changed();
    }
    resize(760, 420);
  }

  const Conditions& Result() const { return result_; }

 private:
  QComboBox* Combo(const std::vector<std::string>& items, const std::string& current, bool editable) {
    auto* combo = new QComboBox(table_);
    combo->addItems(ListOf(items));
    combo->setEditable(editable);
    const QString text = detail::FromCodePage(current);
    const int at = combo->findText(text, Qt::MatchFixedString);
    if (at >= 0)
      combo->setCurrentIndex(at);
    else if (editable)
      combo->setEditText(text);
    connect(combo, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    return combo;
  }

  void AddRow(const ConditionRow& row) {
    const int at = table_->rowCount();
    table_->insertRow(at);
    table_->setCellWidget(at, kJunction, Combo(spec_.junctions, row.junction, false));
    table_->setCellWidget(at, kField, Combo(spec_.fieldNames, row.field, true));
    table_->setCellWidget(at, kOperator, Combo(spec_.operators, row.op, false));
    auto* value = new QLineEdit(detail::FromCodePage(row.value), table_);
    connect(value, &QLineEdit::textChanged, this, [this] { Changed(); });
    table_->setCellWidget(at, kValue, value);
  }

  Conditions Read() const {
    Conditions conditions;
    for (int row = 0; row < table_->rowCount(); ++row) {
      const auto text = [&](int column) {
        QWidget* widget = table_->cellWidget(row, column);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return detail::ToCodePage(combo->currentText());
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return detail::ToCodePage(edit->text());
        return std::string();
      };
      conditions.rows.push_back({text(kJunction), text(kField), text(kOperator), text(kValue)});
    }
    conditions.caseSensitive = caseSensitive_->isChecked();
    conditions.queryText = detail::ToCodePage(query_->text());
    conditions.queryEdited = queryEdited_;
    if (spec_.replace) {
      conditions.replaceValue = detail::ToCodePage(replaceValue_->text());
      conditions.wholeWordsOnly = wholeWords_->isChecked();
      conditions.promptOnReplace = prompt_->isChecked();
      conditions.existingOnly = existingOnly_->isChecked();
    }
    return conditions;
  }

  /// The rows changed: they stand for the query again.
  void Changed() {
    if (!query_ || !spec_.textOf) return;
    queryEdited_ = false;
    query_->setText(detail::FromCodePage(spec_.textOf(Read())));
    problem_->clear();
  }

  void TryAccept() {
    result_ = Read();
    if (spec_.check) {
      if (const std::optional<std::string> why = spec_.check(result_)) {
        problem_->setText(detail::FromCodePage(*why));
        return;
      }
    }
    accept();
  }

  const ConditionsDialog& spec_;
  QTableWidget* table_ = nullptr;
  QCheckBox* caseSensitive_ = nullptr;
  QLineEdit* query_ = nullptr;
  QLineEdit* replaceValue_ = nullptr;
  QCheckBox* wholeWords_ = nullptr;
  QCheckBox* prompt_ = nullptr;
  QCheckBox* existingOnly_ = nullptr;
  QLabel* problem_ = nullptr;
  bool queryEdited_ = false;
  Conditions result_;
};

}  // namespace

bool RunConditionsDialog(QWidget* owner, const ConditionsDialog& dialog, Conditions& conditions) {
  if (!DialogsAllowed()) return false;
  ConditionsQtDialog window(dialog, conditions, detail::DialogParent(owner));
  if (window.exec() != QDialog::Accepted) return false;
  conditions = window.Result();
  return true;
}

}  // namespace ventrolo::ui
