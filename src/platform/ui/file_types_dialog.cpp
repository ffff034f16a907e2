#include "platform/ui/file_types_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kResultYes = 6;
constexpr int kResultNo = 7;
constexpr int kResultCancel = 2;
constexpr int kProgramLabelWidth = 380;
/// Past this many types the list scrolls.
constexpr int kVisibleTypes = 8;

/// A path that keeps its start and its file name and loses the middle when the label is too narrow.
class PathLabel final : public QLabel {
 public:
  explicit PathLabel(QWidget* parent) : QLabel(parent) {
    setMinimumWidth(kProgramLabelWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  void SetPath(const QString& path) {
    path_ = path;
    setToolTip(path);
    Elide();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Elide();
  }

 private:
  void Elide() { setText(QFontMetrics(font()).elidedText(path_, Qt::ElideMiddle, width())); }
  QString path_;
};

class FileTypesDialog final : public ProgramDialog {
 public:
  FileTypesDialog(const std::string& programPath, std::span<const FileTypeChoice> types, bool performCheck,
                  QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("File Types (%1)").arg(detail::FromCodePage(programPath)),
                      QStringLiteral("file_types")),
        types_(types) {
    auto* info = new QLabel(InfoText(types.size()), this);
    info->setObjectName(QStringLiteral("info"));
    info->setWordWrap(true);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("types"));
    auto* available = new QLabel(QStringLiteral("&Available file types:"), main);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    for (const FileTypeChoice& type : types) {
      const QString text =
          QStringLiteral("%1 (*.%2)").arg(detail::FromCodePage(type.description), detail::FromCodePage(type.extension));
      auto* box = new QCheckBox(text, list);
      box->setObjectName(QStringLiteral("type_") + detail::FromCodePage(type.extension));
      QFont font = box->font();
      font.setBold(type.taken);
      box->setFont(font);
      box->setChecked(type.checked);
      box->installEventFilter(this);
      connect(box, &QCheckBox::toggled, this, [this] { UpdateControls(); });
      boxes_.push_back(box);
      listLayout->addWidget(box);
    }
    listLayout->addStretch();
    auto* scroll = new QScrollArea(main);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    if (!boxes_.empty()) {
      available->setBuddy(boxes_.front());
      const int rows = std::min(static_cast<int>(boxes_.size()), kVisibleTypes);
      scroll->setMinimumHeight(rows * boxes_.front()->sizeHint().height() + 2 * listLayout->contentsMargins().top());
    }
    auto* assigned = new QLabel(QStringLiteral("Opens now with:"), main);
    program_ = new PathLabel(main);
    program_->setObjectName(QStringLiteral("program"));
    selectAll_ = new QPushButton(QStringLiteral("&Select All"), main);
    selectAll_->setObjectName(QStringLiteral("select_all"));
    unselectAll_ = new QPushButton(QStringLiteral("&Unselect All"), main);
    unselectAll_->setObjectName(QStringLiteral("unselect_all"));
    connect(selectAll_, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(unselectAll_, &QPushButton::clicked, this, [this] { CheckAll(false); });
    auto* selectButtons = new QHBoxLayout;
    selectButtons->addStretch();
    selectButtons->addWidget(selectAll_);
    selectButtons->addWidget(unselectAll_);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(available);
    mainLayout->addWidget(scroll, 1);
    mainLayout->addLayout(selectButtons);
    mainLayout->addWidget(assigned);
    mainLayout->addWidget(program_);

    performCheck_ = new QCheckBox(QStringLiteral("&Look at the file types at each start"), this);
    performCheck_->setObjectName(QStringLiteral("perform_check"));
    performCheck_->setChecked(performCheck);

    // Yes accepts; No and Cancel both reject, told apart by the button that was pressed.
    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    yes_ = buttons->button(QDialogButtonBox::Yes);
    no_ = buttons->button(QDialogButtonBox::No);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    yes_->setObjectName(QStringLiteral("yes"));
    no_->setObjectName(QStringLiteral("no"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) { pressed_ = button; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(main, 1);
    layout->addWidget(performCheck_);
    layout->addWidget(buttons);

    if (boxes_.empty()) {
      // Nothing to choose: the answer is only about the check at start-up.
      main->hide();
      no_->hide();
      cancel_->hide();
      yes_->setText(QStringLiteral("Ok"));
      SetFixedLayout(*layout);
    } else {
      ShowProgram(0);
    }
    SetDefaultButton(*yes_);
    UpdateControls();
  }

  FileTypesAnswer Answer(int result) const {
    FileTypesAnswer answer;
    answer.result = result == QDialog::Accepted ? kResultYes : pressed_ == no_ ? kResultNo : kResultCancel;
    for (const QCheckBox* box : boxes_) answer.checked.push_back(box->isChecked());
    answer.performCheck = performCheck_->isChecked();
    return answer;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    ProgramDialog::showEvent(event);
    if (!boxes_.empty()) boxes_.front()->setFocus();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const auto at = std::find(boxes_.begin(), boxes_.end(), watched);
      if (at != boxes_.end()) ShowProgram(static_cast<std::size_t>(at - boxes_.begin()));
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  static QString InfoText(std::size_t count) {
    if (count == 0) return QStringLiteral("Every file type of this program opens with it.");
    if (count == 1) {
      return QStringLiteral(
          "This file type does not open with this program. Check it and choose Yes to open "
          "it with this program again.");
    }
    return QStringLiteral(
        "These file types do not open with this program. Check those that it is to open again "
        "and choose Yes.");
  }

  void ShowProgram(std::size_t index) {
    const std::string& program = types_[index].program;
    program_->SetPath(program.empty() ? QStringLiteral("(no program)") : detail::FromCodePage(program));
  }

  void CheckAll(bool checked) {
    for (QCheckBox* box : boxes_) box->setChecked(checked);
    UpdateControls();
  }

  void UpdateControls() {
    const auto checked = std::count_if(boxes_.begin(), boxes_.end(), [](QCheckBox* box) { return box->isChecked(); });
    const auto count = static_cast<std::ptrdiff_t>(boxes_.size());
    const bool selectButtons = count >= 2;
    selectAll_->setVisible(selectButtons);
    unselectAll_->setVisible(selectButtons);
    selectAll_->setEnabled(checked < count);
    unselectAll_->setEnabled(checked > 0);
    yes_->setEnabled(count == 0 || checked > 0);
  }

  std::span<const FileTypeChoice> types_;
  std::vector<QCheckBox*> boxes_;
  PathLabel* program_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QPushButton* unselectAll_ = nullptr;
  QCheckBox* performCheck_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* cancel_ = nullptr;
  const QAbstractButton* pressed_ = nullptr;
};

}  // namespace

FileTypesAnswer RunFileTypesDialog(QWidget* owner, const std::string& programPath,
                                   std::span<const FileTypeChoice> types, bool performCheck) {
  FileTypesAnswer answer;
  answer.performCheck = performCheck;
  for (const FileTypeChoice& type : types) answer.checked.push_back(type.checked);
  if (!DialogsAllowed()) return answer;
  FileTypesDialog dialog(programPath, types, performCheck, owner);
  return dialog.Answer(dialog.Run());
}

}  // namespace ventrolo::ui
