#include "platform/ui/combo_input_dialog.h"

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

constexpr int kFieldMinimumWidth = 140;

class ComboInputDialog final : public ProgramDialog {
 public:
  ComboInputDialog(const ComboInputRequest& request, QWidget* owner)
      : ProgramDialog(owner, detail::FromCodePage(request.caption), QStringLiteral("combo_input")) {
    SetHelp(request.help);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("value"));
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->lineEdit()->setMaxLength(request.maxLength);
    combo_->setMinimumWidth(kFieldMinimumWidth);
    for (const std::string& entry : request.entries) combo_->addItem(detail::FromCodePage(entry));
    // A text of the list stands as its entry, so that the list opens on it and Return leaves it as it is.
    const QString text = detail::FromCodePage(request.text);
    if (const int entry = combo_->findText(text); entry >= 0) {
      combo_->setCurrentIndex(entry);
    } else {
      combo_->setEditText(text);
    }
    auto* form = new QFormLayout;
    form->addRow(detail::FromCodePage(request.label), combo_);

    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    SetFixedLayout(*layout);
    combo_->setFocus();
  }

  std::string Text() const { return detail::ToCodePage(combo_->currentText()); }

 private:
  QComboBox* combo_;
};

}  // namespace

std::optional<std::string> RunComboInputDialog(QWidget* owner, const ComboInputRequest& request) {
  if (!DialogsAllowed()) return request.text;
  ComboInputDialog dialog(request, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

}  // namespace ventrolo::ui
