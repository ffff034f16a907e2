#include "platform/ui/program_dialog.h"

#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/dialog_results.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_modality.h"

namespace ventrolo::ui {
namespace {

QString ButtonText(QDialogButtonBox::StandardButton button) {
  switch (button) {
    case QDialogButtonBox::Ok:
      return QStringLiteral("OK");
    case QDialogButtonBox::Cancel:
      return QStringLiteral("Cancel");
    case QDialogButtonBox::Close:
      return QStringLiteral("Close");
    case QDialogButtonBox::Help:
      return QStringLiteral("Help");
    case QDialogButtonBox::Yes:
      return QStringLiteral("&Yes");
    case QDialogButtonBox::No:
      return QStringLiteral("&No");
    default:
      return {};
  }
}

}  // namespace

ProgramDialog::ProgramDialog(QWidget* owner, const QString& title, const QString& name)
    : QDialog(detail::DialogParent(owner)) {
  setWindowTitle(title);
  setObjectName(name);
}

int ProgramDialog::Run() {
  BeforeModalHook();
  return detail::RunModal(*this);
}

QDialogButtonBox* ProgramDialog::MakeButtons(QDialogButtonBox::StandardButtons buttons) {
  if (AlwaysShowHelp) buttons |= QDialogButtonBox::Help;
  auto* box = new QDialogButtonBox(buttons, this);
  for (QAbstractButton* button : box->buttons()) {
    const QString text = ButtonText(box->standardButton(button));
    if (!text.isEmpty()) button->setText(text);
    // The program's buttons are words alone, as in its other dialogs and message boxes.
    button->setIcon(QIcon());
  }
  if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) SetDefaultButton(*ok);
  if (QPushButton* help = box->button(QDialogButtonBox::Help)) {
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] {
      if (help_) help_();
    });
  }
  connect(box, &QDialogButtonBox::accepted, this, &ProgramDialog::TryAccept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return box;
}

void ProgramDialog::SetDefaultButton(QPushButton& button) {
  button.setDefault(true);
  for (QComboBox* combo : findChildren<QComboBox*>()) {
    if (combo->isEditable()) detail::ReturnPressesDefault(*combo, button);
  }
}

void ProgramDialog::SetFixedLayout(QLayout& layout) { layout.setSizeConstraint(QLayout::SetFixedSize); }

void ProgramDialog::TryAccept() {
  if (Validate()) accept();
}

void ProgramDialog::RefuseField(QWidget& field, const std::string& text) {
  RunMessageBox(parentWidget(), {.caption = detail::ToCodePage(windowTitle()),
                                 .text = text,
                                 .icon = StandardIcon::Error,
                                 .buttons = {{.id = kIdOk, .caption = "OK", .isDefault = true, .isCancel = true}}});
  field.setFocus();
}

void ProgramDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
  if (help_ && !event->isAutoRepeat()) help_();
  event->accept();
}

void ProgramDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  detail::PresentDialog(*this);
}

}  // namespace ventrolo::ui
