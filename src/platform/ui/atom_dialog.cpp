#include "platform/ui/atom_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

/// A valence, charge or mass number is a few characters; the number text a line.
constexpr int kChoiceTextLength = 10;
constexpr int kNumberTextLength = 254;
constexpr int kFieldWidth = 220;

class AtomDialog final : public QDialog {
 public:
  AtomDialog(const AtomDialogContent& content, QWidget* parent) : QDialog(parent), content_(content) {
    setWindowTitle(QStringLiteral("Atom Properties"));
    setObjectName(QStringLiteral("atom_properties"));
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    for (QComboBox* combo : findChildren<QComboBox*>()) {
      detail::ReturnPressesDefault(*combo, *buttons->button(QDialogButtonBox::Ok));
    }
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &AtomDialog::TryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(keepDisplay_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    (content.takesChemistry ? static_cast<QWidget*>(valence_) : number_)->setFocus();
  }

  const AtomDialogAnswer& Answer() const { return answer_; }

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

  void TryAccept() {
    const auto text = [](const QString& shown) { return detail::ToCodePage(shown); };
    AtomDialogAnswer answer{.valence = text(valence_->currentText()),
                            .charge = text(charge_->currentText()),
                            .isotope = text(isotope_->currentText()),
                            .numberText = text(number_->text()),
                            .keepDisplay = content_.offerKeepDisplay && keepDisplay_->isChecked()};
    if (content_.accept && !content_.accept(answer)) return;
    answer_ = std::move(answer);
    accept();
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

std::optional<AtomDialogAnswer> RunAtomDialog(WindowHandle owner, const AtomDialogContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  AtomDialog dialog(content, detail::WidgetOf(owner ? owner : ActiveWindow()));
  if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Answer();
}

}  // namespace ventrolo::ui
