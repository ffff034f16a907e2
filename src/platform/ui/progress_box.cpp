#include "platform/ui/progress_box.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kLineMinimumWidth = 360;

class ProgressBox final : public QDialog {
 public:
  ProgressBox(const ProgressBoxContent& content, QWidget* parent) : QDialog(parent), content_(content) {
    setWindowTitle(detail::FromCodePage(content.title));
    setObjectName(QString::fromStdString(content.name));
    // The box ends with the work or through Cancel; it has no close box of its own.
    setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    auto* layout = new QVBoxLayout(this);
    for (const std::string& text : content.lines) {
      auto* line = new QLabel(detail::FromCodePage(text), this);
      line->setTextFormat(Qt::PlainText);
      line->setAlignment(Qt::AlignCenter);
      line->setMinimumWidth(kLineMinimumWidth);
      layout->addWidget(line);
      lines_.push_back(line);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->setCenterButtons(true);
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &ProgressBox::Cancel);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (content_.running && content_.running(setter_)) return;
      timer_.stop();
      done(cancelled_ ? QDialog::Rejected : QDialog::Accepted);
    });
    cancel_->setFocus();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
    if (started_) return;
    started_ = true;
    if (content_.started) content_.started();
    timer_.start(content_.pollMilliseconds);
  }

  // Escape is Cancel and waits as Cancel does.
  void reject() override { Cancel(); }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    Cancel();
  }

 private:
  void Cancel() {
    if (!cancel_->isEnabled()) return;
    cancelled_ = true;
    if (!content_.cancel || content_.cancel(setter_)) {
      timer_.stop();
      done(QDialog::Rejected);
      return;
    }
    cancel_->setEnabled(false);
  }

  const ProgressBoxContent& content_;
  std::vector<QLabel*> lines_;
  QPushButton* cancel_;
  QTimer timer_;
  bool started_ = false;
  bool cancelled_ = false;
  ProgressLineSetter setter_ = [this](std::size_t index, const std::string& text) {
    if (index < lines_.size()) lines_[index]->setText(detail::FromCodePage(text));
  };
};

}  // namespace

ProgressEnd RunProgressBox(QWidget* owner, const ProgressBoxContent& content) {
  if (!DialogsAllowed()) {
    if (content.started) content.started();
    const ProgressLineSetter ignore = [](std::size_t, const std::string&) {};
    while (content.running && content.running(ignore)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(content.pollMilliseconds));
    }
    return ProgressEnd::Finished;
  }
  ProgressBox box(content, detail::DialogParent(owner));
  return detail::RunModal(box) == QDialog::Accepted ? ProgressEnd::Finished : ProgressEnd::Cancelled;
}

}  // namespace ventrolo::ui
