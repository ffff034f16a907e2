#include "platform/ui/run_macro_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kFieldMinimumWidth = 380;

class RunMacroDialog final : public ProgramDialog {
 public:
  RunMacroDialog(const RunMacroContent& content, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Run Macro"), QStringLiteral("run_macro")), content_(content) {
    file_ = new QLineEdit(detail::FromCodePage(content.fields.file), this);
    file_->setObjectName(QStringLiteral("macro_file"));
    file_->setMinimumWidth(kFieldMinimumWidth);
    auto* fileLabel = new QLabel(QStringLiteral("&Macro file:"), this);
    fileLabel->setBuddy(file_);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
      if (!content_.browse) return;
      if (const std::optional<std::string> chosen = content_.browse(detail::ToCodePage(file_->text()))) {
        file_->setText(detail::FromCodePage(*chosen));
      }
    });
    parameters_ = new QLineEdit(detail::FromCodePage(content.fields.parameters), this);
    parameters_->setObjectName(QStringLiteral("parameters"));
    auto* parametersLabel = new QLabel(QStringLiteral("&Parameters:"), this);
    parametersLabel->setBuddy(parameters_);

    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Cancel);
    QPushButton* run = buttons->addButton(QStringLiteral("&Run"), QDialogButtonBox::AcceptRole);
    SetDefaultButton(*run);

    auto* layout = new QGridLayout(this);
    layout->addWidget(fileLabel, 0, 0, 1, 2);
    layout->addWidget(file_, 1, 0);
    layout->addWidget(browse, 1, 1);
    layout->addWidget(parametersLabel, 2, 0, 1, 2);
    layout->addWidget(parameters_, 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
    SetFixedLayout(*layout);
    file_->setFocus();
  }

  const RunMacroFields& Fields() const { return fields_; }

 private:
  bool Validate() override {
    RunMacroFields fields{.file = detail::ToCodePage(file_->text()),
                          .parameters = detail::ToCodePage(parameters_->text())};
    if (content_.accept && !content_.accept(fields)) {
      file_->setFocus();
      return false;
    }
    fields_ = std::move(fields);
    return true;
  }

  const RunMacroContent& content_;
  QLineEdit* file_;
  QLineEdit* parameters_;
  RunMacroFields fields_;
};

}  // namespace

std::optional<RunMacroFields> RunRunMacroDialog(QWidget* owner, const RunMacroContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  RunMacroDialog dialog(content, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

}  // namespace ventrolo::ui
