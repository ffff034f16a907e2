#include "platform/ui/report_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kReportMinimumWidth = 420;
constexpr int kReportLines = 5;

class ReportDialog final : public QDialog {
 public:
  ReportDialog(const ReportDialogContent& content, QWidget* parent) : QDialog(parent), content_(content) {
    setWindowTitle(detail::FromCodePage(content.title));
    setObjectName(QStringLiteral("report"));
    QString text = detail::FromCodePage(content.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* report = new QLabel(text, this);
    report->setObjectName(QStringLiteral("report_text"));
    report->setTextFormat(Qt::PlainText);
    report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    report->setMinimumSize(kReportMinimumWidth, report->fontMetrics().lineSpacing() * kReportLines);
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (!content.actionCaption.empty()) {
      auto* action = new QPushButton(detail::FromCodePage(content.actionCaption), this);
      action->setAutoDefault(false);
      connect(action, &QPushButton::clicked, this, [this] {
        if (content_.action) content_.action();
      });
      row->addWidget(action);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

 private:
  const ReportDialogContent& content_;
};

}  // namespace

void RunReportDialog(QWidget* owner, const ReportDialogContent& content) {
  if (!DialogsAllowed()) return;
  ReportDialog dialog(content, detail::DialogParent(owner));
  detail::RunModal(dialog);
}

}  // namespace ventrolo::ui
