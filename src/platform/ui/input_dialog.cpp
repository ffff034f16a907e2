#include "platform/ui/input_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/validators.h"

namespace ventrolo::ui {
namespace {

/// Wide enough for a prompt of a few words and a formula typed after it.
constexpr int kFieldMinimumWidth = 320;
constexpr int kBesideFieldMinimumWidth = 260;

class InputDialog final : public ProgramDialog {
 public:
  InputDialog(const InputRequest& request, QWidget* owner)
      : ProgramDialog(owner, detail::FromCodePage(request.caption), QStringLiteral("input")), request_(request) {
    SetHelp(request.help);
    auto* prompt = new QLabel(detail::FromCodePage(request.prompt), this);
    field_ = new QLineEdit(detail::FromCodePage(request.text), this);
    prompt->setBuddy(field_);
    field_->setMaxLength(request.bufferSize > 0 ? static_cast<int>(request.bufferSize - 1) : 0);
    if (request.validator) field_->setValidator(request.validator);
    // The present text is chosen whole, so that typing replaces it and an arrow key keeps it.
    field_->selectAll();

    QDialogButtonBox::StandardButtons shown = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (request.help) shown |= QDialogButtonBox::Help;
    QDialogButtonBox* buttons = MakeButtons(shown);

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
    layout->addWidget(buttons);
    SetFixedLayout(*layout);
    field_->setFocus();
  }

  std::string Text() const { return detail::ToCodePage(field_->text()); }

  bool Validate() override {
    // A text that the validator refuses keeps the dialog open, with the field ready to be mended.
    if (request_.validator && !request_.validator->Valid(Text())) {
      field_->setFocus();
      return false;
    }
    return true;
  }

 private:
  const InputRequest& request_;
  QLineEdit* field_;
};

}  // namespace

std::optional<std::string> RunInputDialog(QWidget* owner, const InputRequest& request) {
  if (!DialogsAllowed()) return request.text;
  InputDialog dialog(request, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

}  // namespace ventrolo::ui
