#include "platform/ui/atom_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

/// A valence, charge or mass number is a few characters; the number text a line.
constexpr int kChoiceTextLength = 10;
constexpr int kNumberTextLength = 254;
constexpr int kFieldWidth = 220;

class AtomDialog final : public ProgramDialog {
 public:
  AtomDialog(const AtomDialogContent& content, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Atom Properties"), QStringLiteral("atom_properties")), content_(content) {
    SetHelp(content.help);
    auto* form = new QFormLayout;
    valence_ = AddChoice(*form, QStringLiteral("&Valence:"), QStringLiteral("valence"), content.valence);
    charge_ = AddChoice(*form, QStringLiteral("&Charge or radical:"), QStringLiteral("charge"), content.charge);
    isotope_ = AddChoice(*form, QStringLiteral("&Isotope:"), QStringLiteral("isotope"), content.isotope);
    number_ = new QLineEdit(detail::FromCodePage(content.numberText), this);
    number_->setObjectName(QStringLiteral("number_text"));
    number_->setMaxLength(kNumberTextLength);
    number_->setMinimumWidth(kFieldWidth);
    form->addRow(QStringLiteral("&Number text:"), number_);
    keepDisplay_ = new QCheckBox(QStringLiteral("&Keep the display settings"), this);
    keepDisplay_->setObjectName(QStringLiteral("keep_display"));
    keepDisplay_->setVisible(content.offerKeepDisplay);

    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(keepDisplay_);
    layout->addWidget(buttons);
    SetFixedLayout(*layout);
    (content.takesChemistry ? static_cast<QWidget*>(valence_) : number_)->setFocus();
  }

  const AtomDialogAnswer& Answer() const { return answer_; }

 private:
  QComboBox* AddChoice(QFormLayout& form, const QString& label, const QString& name, const AtomDialogChoice& choice) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(kChoiceTextLength);
    combo->setMinimumWidth(kFieldWidth);
    for (const std::string& entry : choice.entries) combo->addItem(detail::FromCodePage(entry));
    if (choice.selected >= 0 && choice.selected < combo->count()) {
      combo->setCurrentIndex(choice.selected);
    } else {
      combo->setEditText({});
    }
    combo->setEnabled(content_.takesChemistry);
    form.addRow(label, combo);
    return combo;
  }

  bool Validate() override {
    const auto text = [](const QString& shown) { return detail::ToCodePage(shown); };
    AtomDialogAnswer answer{.valence = text(valence_->currentText()),
                            .charge = text(charge_->currentText()),
                            .isotope = text(isotope_->currentText()),
                            .numberText = text(number_->text()),
                            .keepDisplay = content_.offerKeepDisplay && keepDisplay_->isChecked()};
    if (content_.accept && !content_.accept(answer)) return false;
    answer_ = std::move(answer);
    return true;
  }

  const AtomDialogContent& content_;
  QComboBox* valence_;
  QComboBox* charge_;
  QComboBox* isotope_;
  QLineEdit* number_;
  QCheckBox* keepDisplay_;
  AtomDialogAnswer answer_;
};

}  // namespace

std::optional<AtomDialogAnswer> RunAtomDialog(QWidget* owner, const AtomDialogContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  AtomDialog dialog(content, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Answer();
}

}  // namespace ventrolo::ui
