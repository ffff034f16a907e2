#include "platform/ui/input_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/validators.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

/// Wide enough for a prompt of a few words and a formula typed after it.
constexpr int kFieldMinimumWidth = 320;
constexpr int kBesideFieldMinimumWidth = 260;

class InputDialog final : public QDialog {
 public:
  InputDialog(const InputRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
    setWindowTitle(detail::FromCodePage(request.caption));
    auto* prompt = new QLabel(detail::FromCodePage(request.prompt), this);
    field_ = new QLineEdit(detail::FromCodePage(request.text), this);
    prompt->setBuddy(field_);
    field_->setMaxLength(request.bufferSize > 0 ? static_cast<int>(request.bufferSize - 1) : 0);
    if (request.validator) field_->setValidator(request.validator);
    // The present text is chosen whole, so that typing replaces it and an arrow key keeps it.
    field_->selectAll();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    if (request.help) {
      auto* help = new QPushButton(QStringLiteral("Help"), this);
      help->setAutoDefault(false);
      connect(help, &QPushButton::clicked, this, [this] { request_.help(); });
      buttons->addWidget(help);
    }

    auto* layout = new QVBoxLayout(this);
    if (request.promptBeside) {
      auto* line = new QHBoxLayout;
      line->addWidget(prompt);
      line->addWidget(field_, 1);
      field_->setMinimumWidth(kBesideFieldMinimumWidth);
      layout->addLayout(line);
    } else {
      layout->addWidget(prompt);
      layout->addWidget(field_);
      field_->setMinimumWidth(kFieldMinimumWidth);
    }
    layout->addSpacing(layout->spacing());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    field_->setFocus();
  }

  std::string Text() const { return detail::ToCodePage(field_->text()); }

  void accept() override {
    // A text that the validator refuses keeps the dialog open, with the field ready to be mended.
    if (request_.validator && !request_.validator->Valid(Text())) {
      field_->setFocus();
      return;
    }
    QDialog::accept();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
    // F1 is this dialog's Help; without help it does nothing, and no other help answers it either.
    if (request_.help && !event->isAutoRepeat()) request_.help();
    event->accept();
  }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

 private:
  const InputRequest& request_;
  QLineEdit* field_;
};

}  // namespace

std::optional<std::string> RunInputDialog(WindowHandle owner, const InputRequest& request) {
  if (!DialogsAllowed()) return request.text;
  InputDialog dialog(request, detail::WidgetOf(owner ? owner : ActiveWindow()));
  if (request.validator) request.validator->SetOwnerWindow(owner);
  if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

}  // namespace ventrolo::ui
