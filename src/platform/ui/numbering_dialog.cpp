#include "platform/ui/numbering_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kFieldWidth = 220;
/// The start number has four digits.
constexpr int kStartWidth = 90;
/// The Greek styles write Latin letters that this face draws as Greek ones.
constexpr const char* kGreekFace = "Symbol";

NumberingStyle StyleOfEntry(int entry) { return static_cast<NumberingStyle>(entry + 1); }

/// A whole number written in a numbering style, stepped by the arrows.
class StyledNumberBox final : public QSpinBox {
 public:
  explicit StyledNumberBox(QWidget* parent) : QSpinBox(parent), plainFont_(font()) {}

  /// Writes the number in the style from now on.
  void SetStyle(NumberingStyle style) {
    style_ = style;
    const bool greek = style == NumberingStyle::GreekUpper || style == NumberingStyle::GreekLower;
    QFont shown = plainFont_;
    if (greek) shown.setFamily(QString::fromLatin1(kGreekFace));
    setFont(shown);
    lineEdit()->setText(textFromValue(value()));
  }

 protected:
  QString textFromValue(int number) const override { return detail::FromCodePage(NumberToStyledText(number, style_)); }
  int valueFromText(const QString& text) const override {
    std::int32_t number = value();
    return StyledTextToNumber(detail::ToCodePage(text), style_, number) ? number : value();
  }
  QValidator::State validate(QString& text, int&) const override {
    std::int32_t number = 0;
    if (StyledTextToNumber(detail::ToCodePage(text), style_, number) && number >= minimum() && number <= maximum()) {
      return QValidator::Acceptable;
    }
    return QValidator::Intermediate;
  }

 private:
  QFont plainFont_;
  NumberingStyle style_ = NumberingStyle::Decimal;
};

class NumberingDialog final : public ProgramDialog {
 public:
  NumberingDialog(const NumberingContent& content, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Number Atoms"), QStringLiteral("number_atoms")), content_(content) {
    SetHelp(content.help);
    prefix_ = AddField(QStringLiteral("prefix"), content.fields.prefix, content.affixLength, kFieldWidth);
    system_ = new QComboBox(this);
    system_->setObjectName(QStringLiteral("system"));
    for (const std::string& name : content.systems) system_->addItem(detail::FromCodePage(name));
    system_->setCurrentIndex(content.fields.system);
    suffix_ = AddField(QStringLiteral("suffix"), content.fields.suffix, content.affixLength, kFieldWidth);
    start_ = new StyledNumberBox(this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setRange(content.startMin, content.startMax);
    start_->setSingleStep(1);
    start_->setFixedWidth(kStartWidth);
    start_->setValue(content.fields.start);
    start_->SetStyle(StyleOfEntry(content.fields.system));
    connect(system_, &QComboBox::currentIndexChanged, this,
            [this](int entry) { start_->SetStyle(StyleOfEntry(entry)); });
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
    start_->interpretText();
    NumberingFields fields{.prefix = detail::ToCodePage(prefix_->text()),
                           .system = system_->currentIndex(),
                           .suffix = detail::ToCodePage(suffix_->text()),
                           .start = start_->value()};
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
  StyledNumberBox* start_;
  NumberingFields fields_;
};

}  // namespace

std::optional<NumberingFields> RunNumberingDialog(QWidget* owner, const NumberingContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  NumberingDialog dialog(content, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

}  // namespace ventrolo::ui
