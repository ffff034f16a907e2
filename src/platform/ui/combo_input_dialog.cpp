#include "platform/ui/combo_input_dialog.h"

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

constexpr int kFieldMinimumWidth = 140;

class ComboInputDialog final : public QDialog {
 public:
  ComboInputDialog(const ComboInputRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
    setWindowTitle(detail::FromCodePage(request.caption));
    setObjectName(QStringLiteral("combo_input"));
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    for (QComboBox* combo : findChildren<QComboBox*>()) {
      detail::ReturnPressesDefault(*combo, *buttons->button(QDialogButtonBox::Ok));
    }
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    combo_->setFocus();
  }

  std::string Text() const { return detail::ToCodePage(combo_->currentText()); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
    if (request_.help && !event->isAutoRepeat()) request_.help();
    event->accept();
  }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

 private:
  const ComboInputRequest& request_;
  QComboBox* combo_;
};

}  // namespace

std::optional<std::string> RunComboInputDialog(WindowHandle owner, const ComboInputRequest& request) {
  if (!DialogsAllowed()) return request.text;
  ComboInputDialog dialog(request, detail::WidgetOf(owner ? owner : ActiveWindow()));
  if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

}  // namespace ventrolo::ui
