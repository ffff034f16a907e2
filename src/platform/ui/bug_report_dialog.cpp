#include "platform/ui/bug_report_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kAddressMinimumWidth = 380;
/// The fields stand under their radio buttons, indented as far as a button's text.
constexpr int kFieldIndent = 24;

class BugReportDialog final : public ProgramDialog {
 public:
  BugReportDialog(const BugReportWay& way, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Bug Report Settings"), QStringLiteral("bug_report_settings")) {
    auto* group = new QGroupBox(QStringLiteral("When I report a bug"), this);
    page_ = new QRadioButton(QStringLiteral("&Open this web page:"), group);
    page_->setObjectName(QStringLiteral("page"));
    web_ = new QLineEdit(detail::FromCodePage(way.webAddress), group);
    web_->setObjectName(QStringLiteral("web_address"));
    mail_ = new QRadioButton(QStringLiteral("&Send a mail to:"), group);
    mail_->setObjectName(QStringLiteral("mail"));
    address_ = new QLineEdit(detail::FromCodePage(way.mailAddress), group);
    address_->setObjectName(QStringLiteral("mail_address"));
    web_->setMinimumWidth(kAddressMinimumWidth);
    address_->setMinimumWidth(kAddressMinimumWidth);
    ways_.addButton(page_);
    ways_.addButton(mail_);
    (way.sendMail ? mail_ : page_)->setChecked(true);
    connect(web_, &QLineEdit::textEdited, page_, [this] { page_->setChecked(true); });
    connect(address_, &QLineEdit::textEdited, mail_, [this] { mail_->setChecked(true); });
    auto* grid = new QGridLayout(group);
    grid->setColumnMinimumWidth(0, kFieldIndent);
    grid->addWidget(page_, 0, 0, 1, 2);
    grid->addWidget(web_, 1, 1);
    grid->addWidget(mail_, 2, 0, 1, 2);
    grid->addWidget(address_, 3, 1);

    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    SetFixedLayout(*layout);
    (way.sendMail ? mail_ : page_)->setFocus();
  }

  BugReportWay Way() const {
    return {mail_->isChecked(), detail::ToCodePage(address_->text()), detail::ToCodePage(web_->text())};
  }

 private:
  QButtonGroup ways_;
  QRadioButton* page_;
  QLineEdit* web_;
  QRadioButton* mail_;
  QLineEdit* address_;
};

}  // namespace

std::optional<BugReportWay> RunBugReportDialog(QWidget* owner, const BugReportWay& way) {
  if (!DialogsAllowed()) return way;
  BugReportDialog dialog(way, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Way();
}

}  // namespace ventrolo::ui
