#include "platform/ui/run_macro_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

constexpr int kFieldMinimumWidth = 380;

class RunMacroDialog final : public QDialog {
 public:
  RunMacroDialog(const RunMacroContent& content, QWidget* parent) : QDialog(parent), content_(content) {
    setWindowTitle(QStringLiteral("Run Macro"));
    setObjectName(QStringLiteral("run_macro"));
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

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* run = buttons->addButton(QStringLiteral("&Run"), QDialogButtonBox::AcceptRole);
    run->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &RunMacroDialog::TryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(fileLabel, 0, 0, 1, 2);
    layout->addWidget(file_, 1, 0);
    layout->addWidget(browse, 1, 1);
    layout->addWidget(parametersLabel, 2, 0, 1, 2);
    layout->addWidget(parameters_, 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    file_->setFocus();
  }

  const RunMacroFields& Fields() const { return fields_; }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

 private:
  void TryAccept() {
    RunMacroFields fields{.file = detail::ToCodePage(file_->text()),
                          .parameters = detail::ToCodePage(parameters_->text())};
    if (content_.accept && !content_.accept(fields)) {
      file_->setFocus();
      return;
    }
    fields_ = std::move(fields);
    accept();
  }

  const RunMacroContent& content_;
  QLineEdit* file_;
  QLineEdit* parameters_;
  RunMacroFields fields_;
};

}  // namespace

std::optional<RunMacroFields> RunRunMacroDialog(WindowHandle owner, const RunMacroContent& content) {
  if (!DialogsAllowed()) return std::nullopt;
  RunMacroDialog dialog(content, detail::WidgetOf(owner ? owner : ActiveWindow()));
  if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

}  // namespace ventrolo::ui
