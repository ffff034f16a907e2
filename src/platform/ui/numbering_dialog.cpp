#include "platform/ui/numbering_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kFieldWidth = 220;
/// The start number has four digits.
constexpr int kStartWidth = 90;

class NumberingDialog final : public ProgramDialog {
 public:
  NumberingDialog(const NumberingContent& content, WindowHandle owner)
      : ProgramDialog(owner, QStringLiteral("Number Atoms"), QStringLiteral("number_atoms")), content_(content) {
    SetHelp(content.help);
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

    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    SetFixedLayout(*layout);
    prefix_->setFocus();
  }

  const NumberingFields& Fields() const { return fields_; }

 private:
  QLineEdit* AddField(const QString& name, const std::string& text, int maxLength, int width) {
    auto* field = new QLineEdit(detail::FromCodePage(text), this);
    field->setObjectName(name);
    if (maxLength > 0) field->setMaxLength(maxLength);
    field->setFixedWidth(width);
    return field;
  }

  bool Validate() override {
    NumberingFields fields{.prefix = detail::ToCodePage(prefix_->text()),
                           .system = system_->currentIndex(),
                           .suffix = detail::ToCodePage(suffix_->text()),
                           .start = detail::ToCodePage(start_->text())};
    if (content_.accept && !content_.accept(fields)) {
      start_->setFocus();
      return false;
    }
    fields_ = std::move(fields);
    return true;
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
  NumberingDialog dialog(content, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

}  // namespace ventrolo::ui
