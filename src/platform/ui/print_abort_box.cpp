#include "platform/ui/print_abort_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kLineMinimumWidth = 300;

class AbortBox final : public ProgramDialog {
 public:
  AbortBox(QWidget* owner, const PrintAbortTexts& texts, std::function<void()> cancel)
      : ProgramDialog(owner, QStringLiteral("Printing"), QStringLiteral("print_abort")), cancel_(std::move(cancel)) {
    setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setWindowModality(Qt::ApplicationModal);
    const std::array<QString, 4> shown{
        QStringLiteral("Printing"), detail::FromCodePage(texts.document),
        QStringLiteral("on %1").arg(detail::FromCodePage(texts.printer)),
        texts.port.empty() ? QString() : QStringLiteral("at %1").arg(detail::FromCodePage(texts.port))};
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      lines_[i] = new QLabel(shown[i], this);
      lines_[i]->setTextFormat(Qt::PlainText);
      lines_[i]->setAlignment(Qt::AlignCenter);
      lines_[i]->setMinimumWidth(kLineMinimumWidth);
      layout->addWidget(lines_[i]);
    }
    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Cancel);
    buttons->setCenterButtons(true);
    cancelButton_ = buttons->button(QDialogButtonBox::Cancel);
    SetDefaultButton(*cancelButton_);
    layout->addWidget(buttons);
    SetFixedLayout(*layout);
  }

  QString Line(std::size_t index) const { return index < lines_.size() ? lines_[index]->text() : QString(); }
  bool CancelEnabled() const { return cancelButton_->isEnabled(); }

  // Cancel and Escape stop the printing; the box stays until the printing code closes it.
  void reject() override {
    if (!cancelButton_->isEnabled()) return;
    if (cancel_) cancel_();
    lines_[0]->setText(QStringLiteral("Aborting"));
    cancelButton_->setEnabled(false);
    repaint();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    reject();
  }

 private:
  std::function<void()> cancel_;
  std::array<QLabel*, 4> lines_{};
  QPushButton* cancelButton_;
};

AbortBox& BoxOf(const std::unique_ptr<QDialog>& box) { return static_cast<AbortBox&>(*box); }

}  // namespace

PrintAbortBox::PrintAbortBox(QWidget* owner, const PrintAbortTexts& texts, std::function<void()> cancel)
    : box_(std::make_unique<AbortBox>(owner, texts, std::move(cancel))) {}

PrintAbortBox::~PrintAbortBox() = default;

void PrintAbortBox::Show() { box_->show(); }

std::string PrintAbortBox::Line(int index) const {
  return detail::ToCodePage(BoxOf(box_).Line(static_cast<std::size_t>(index)));
}

void PrintAbortBox::Cancel() { box_->reject(); }

bool PrintAbortBox::CancelEnabled() const { return BoxOf(box_).CancelEnabled(); }

}  // namespace ventrolo::ui
