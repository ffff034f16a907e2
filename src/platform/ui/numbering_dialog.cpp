#include "platform/ui/numbering_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

constexpr int kFieldWidth = 220;
/// The start number has four digits.
constexpr int kStartWidth = 90;

class NumberingDialog final : public QDialog {
 public:
  NumberingDialog(const NumberingContent& content, QWidget* parent) : QDialog(parent), content_(content) {
    setWindowTitle(QStringLiteral("Number Atoms"));
    setObjectName(QStringLiteral("number_atoms"));
    prefix_ = AddField(QStringLiteral("prefix"), content.fields.prefix, content.affixLength, kFieldWidth);
    system_ = new QComboBox(this);
    system_->setObjectName(QStringLiteral("system"));
    for (const std::string& name : content.systems) system_->addItem(detail::FromCodePage(name));
    system_->setCurrentIndex(content.fields.system);
    suffix_ = AddField(QStringLiteral("suffix"), content.fields.suffix, content.affixLength, kFieldWidth);
    start_ = AddField(QStringLiteral("start"), content.fields.start, 0, kStartWidth);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Prefix:"), prefix_);
    form->addRow(QStringLiteral("Numbering &system:"), system_);
    form->addRow(QStringLiteral("S&uffix:"), suffix_);
    form->addRow(QStringLiteral("S&tart number:"), start_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NumberingDialog::TryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    prefix_->setFocus();
  }

  const NumberingFields& Fields() const { return fields_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
    if (content_.help && !event->isAutoRepeat()) content_.help();
    event->accept();
  }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

 private:
  QLineEdit* AddField(const QString& name, const std::string& text, int maxLength, int width) {
    auto* field = new QLineEdit(detail::FromCodePage(text), this);
    field->setObjectName(name);
    if (maxLength > 0) field->setMaxLength(maxLength);
    field->setFixedWidth(width);
    return field;
  }

  void TryAccept() {
    NumberingFields fields{.prefix = detail::ToCodePage(prefix_->text()),
                           .system = system_->currentIndex(),
                           .suffix = detail::ToCodePage(suffix_->text()),
                           .start = detail::ToCodePage(start_->text())};
    if (content_.accept && !content_.accept(fields)) {
      start_->setFocus();
      return;
    }
    fields_ = std::move(fields);
    accept();
  }

  const NumberingContent& content_;
  QLineEdit* prefix_;
  QComboBox* system_;
  QLineEdit* suffix_;
  QLineEdit* start_;
  NumberingFields fields_;
};

}  // namespace

std::optional<NumberingFields> RunNumberingDialog(WindowHandle owner, const NumberingContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  NumberingDialog dialog(content, detail::WidgetOf(owner ? owner : ActiveWindow()));
  if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

}  // namespace ventrolo::ui
