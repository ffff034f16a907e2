#include "platform/ui/tips_dialog.h"

#include <QCheckBox>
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

/// Room for a tip of a few lines without the window changing its size from tip to tip.
constexpr int kTipWidth = 460;
constexpr int kTipLines = 5;

class TipsDialog final : public QDialog {
 public:
  TipsDialog(const std::vector<std::string>& tips, TipsState state, QWidget* parent)
      : QDialog(parent), tips_(tips), current_(tips.empty() ? 0 : state.current % tips.size()) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setObjectName(QStringLiteral("tips"));
    tip_ = new QLabel(this);
    tip_->setObjectName(QStringLiteral("tip"));
    tip_->setTextFormat(Qt::PlainText);
    tip_->setWordWrap(true);
    tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip_->setFixedWidth(kTipWidth);
    tip_->setMinimumHeight(tip_->fontMetrics().lineSpacing() * kTipLines);
    startup_ = new QCheckBox(QStringLiteral("&Show tips at start-up"), this);
    startup_->setChecked(state.showAtStartup);
    auto* next = new QPushButton(QStringLiteral("&Next Tip"), this);
    next->setEnabled(tips.size() >= 2);
    next->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] {
      current_ = (current_ + 1) % tips_.size();
      ShowCurrent();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(startup_);
    row->addStretch();
    row->addWidget(next);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tip_);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowCurrent();
    close->setFocus();
  }

  std::size_t Current() const { return current_; }
  bool ShowAtStartup() const { return startup_->isChecked(); }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

 private:
  void ShowCurrent() { tip_->setText(tips_.empty() ? QString() : detail::FromCodePage(tips_[current_])); }

  const std::vector<std::string>& tips_;
  std::size_t current_;
  QLabel* tip_;
  QCheckBox* startup_;
};

}  // namespace

TipsState RunTipsDialog(QWidget* owner, const std::vector<std::string>& tips, TipsState state) {
  if (!DialogsAllowed()) return state;
  TipsDialog dialog(tips, state, detail::DialogParent(owner));
  const bool closed = detail::RunModal(dialog) == QDialog::Accepted;
  return {dialog.Current(), closed ? dialog.ShowAtStartup() : state.showAtStartup};
}

}  // namespace ventrolo::ui
