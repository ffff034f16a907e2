#include "platform/ui/showing_mode_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"

namespace ventrolo::ui {
namespace {

constexpr std::array<const char*, 3> kModeCaptions = {"&Answer it at once, without showing the box",
                                                      "&Show every box, with the answer preselected",
                                                      "Show the box when the answer was given &today"};

class ShowingModeDialog final : public QDialog {
 public:
  ShowingModeDialog(int mode, const ShowingModeActions& actions, QWidget* parent) : QDialog(parent), actions_(actions) {
    setWindowTitle(QStringLiteral("Remembered answers"));
    setObjectName(QStringLiteral("showing_mode"));
    auto* modes = new QGroupBox(QStringLiteral("When a message box has a remembered answer"), this);
    auto* modeColumn = new QVBoxLayout(modes);
    for (int index = 0; index < static_cast<int>(kModeCaptions.size()); ++index) {
      auto* radio = new QRadioButton(QString::fromLatin1(kModeCaptions[static_cast<std::size_t>(index)]), modes);
      radio->setObjectName(QStringLiteral("mode_%1").arg(index));
      group_.addButton(radio, index);
      modeColumn->addWidget(radio);
    }
    if (QAbstractButton* chosen = group_.button(mode)) chosen->setChecked(true);

    auto* forget = new QGroupBox(QStringLiteral("Forget remembered answers"), this);
    auto* forgetRow = new QHBoxLayout(forget);
    auto* today = new QPushButton(QStringLiteral("Forget to&day's"), forget);
    auto* all = new QPushButton(QStringLiteral("Forget a&ll"), forget);
    for (QPushButton* button : {today, all}) {
      button->setAutoDefault(false);
      forgetRow->addWidget(button);
    }
    connect(today, &QPushButton::clicked, this, [this] {
      if (actions_.forgetToday) actions_.forgetToday();
    });
    connect(all, &QPushButton::clicked, this, [this] {
      if (actions_.forgetAll) actions_.forgetAll();
    });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addWidget(forget);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (QAbstractButton* checked = group_.checkedButton()) checked->setFocus();
  }

  int Mode() const { return std::max(group_.checkedId(), 0); }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
    if (actions_.help && !event->isAutoRepeat()) actions_.help();
    event->accept();
  }

 private:
  const ShowingModeActions& actions_;
  QButtonGroup group_;
};

}  // namespace

std::optional<int> RunShowingModeDialog(QWidget* owner, int mode, const ShowingModeActions& actions) {
  if (!DialogsAllowed()) return mode;
  ShowingModeDialog dialog(mode, actions, detail::DialogParent(owner));
  if (detail::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Mode();
}

}  // namespace ventrolo::ui
