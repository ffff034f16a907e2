#include "platform/ui/grid_choice_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <map>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 26;
constexpr int kButtonSpacing = 2;
constexpr int kGapHeight = 8;
/// Letters typed within this time make one label.
constexpr qint64 kTypeAheadMs = 1000;

class GridChoiceDialog final : public QDialog {
 public:
  GridChoiceDialog(const GridChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
    setWindowTitle(detail::FromCodePage(choice.title));
    auto* grid = new QGridLayout;
    grid->setSpacing(kButtonSpacing);
    for (const int row : choice.gapRows) grid->setRowMinimumHeight(row, kGapHeight);
    for (int index = 0; index < static_cast<int>(choice.cells.size()); ++index) AddButton(*grid, index);
    description_ = new QLabel(this);
    description_->setMinimumHeight(description_->fontMetrics().height() + 4);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(description_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (choice.current >= 0 && choice.current < static_cast<int>(buttons_.size())) {
      buttons_[static_cast<std::size_t>(choice.current)]->setFocus();
      Describe(choice.current);
    }
  }

  int Chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const int index = IndexOf(watched);
    if (index < 0) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::FocusIn:
        Describe(index);
        break;
      case QEvent::KeyPress:
        if (HandleKey(index, *static_cast<QKeyEvent*>(event))) return true;
        break;
      default:
        break;
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  void AddButton(QGridLayout& grid, int index) {
    const GridCell& cell = choice_.cells[static_cast<std::size_t>(index)];
    auto* button = new QPushButton(detail::FromCodePage(cell.label), this);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setToolTip(detail::FromCodePage(cell.description));
    button->setAccessibleName(detail::FromCodePage(cell.description));
    button->setAutoDefault(true);
    const QColor colour(RedOf(cell.colour), GreenOf(cell.colour), BlueOf(cell.colour));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #8a8f98; "
                                         "border-radius: 2px; padding: 0; } "
                                         "QPushButton:hover { border-color: #1f5fbf; } "
                                         "QPushButton:focus { border: 2px solid #1f5fbf; }")
                              .arg(colour.name()));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, index] {
      chosen_ = index;
      accept();
    });
    grid.addWidget(button, cell.row, cell.column);
    buttons_.push_back(button);
    places_[{cell.row, cell.column}] = index;
  }

  int IndexOf(const QObject* object) const {
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
      if (buttons_[index] == object) return static_cast<int>(index);
    }
    return -1;
  }

  void Describe(int index) {
    description_->setText(detail::FromCodePage(choice_.cells[static_cast<std::size_t>(index)].description));
  }

  bool HandleKey(int index, const QKeyEvent& key) {
    switch (key.key()) {
      case Qt::Key_Left:
        return Move(index, 0, -1);
      case Qt::Key_Right:
        return Move(index, 0, 1);
      case Qt::Key_Up:
        return Move(index, -1, 0);
      case Qt::Key_Down:
        return Move(index, 1, 0);
      default:
        break;
    }
    const QString text = key.text();
    if (text.size() != 1 || !text[0].isLetter() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      return false;
    }
    if (!typed_.isValid() || typed_.elapsed() > kTypeAheadMs) typing_.clear();
    typed_.start();
    typing_ += text;
    return GoToLabel(typing_) || (typing_.size() > 1 && GoToLabel(typing_ = text));
  }

  /// Moves the focus to the nearest button in that direction: along the row, or to the next row that has
  /// a button near the column.
  bool Move(int index, int rowStep, int columnStep) {
    const GridCell& from = choice_.cells[static_cast<std::size_t>(index)];
    const int lastRow = places_.empty() ? 0 : places_.rbegin()->first.first;
    if (columnStep != 0) {
      for (int column = from.column + columnStep; column >= 0 && column < kMaxColumns; column += columnStep) {
        if (Focus(from.row, column)) return true;
      }
      return true;
    }
    for (int row = from.row + rowStep; row >= 0 && row <= lastRow; row += rowStep) {
      for (int distance = 0; distance < kMaxColumns; ++distance) {
        if (Focus(row, from.column - distance) || Focus(row, from.column + distance)) return true;
      }
    }
    return true;
  }

  bool Focus(int row, int column) {
    const auto at = places_.find({row, column});
    if (at == places_.end()) return false;
    buttons_[static_cast<std::size_t>(at->second)]->setFocus(Qt::OtherFocusReason);
    return true;
  }

  /// Goes to the label that equals the text, else to the first that begins with it.
  bool GoToLabel(const QString& text) {
    int prefix = -1;
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
      const QString label = buttons_[index]->text();
      if (label.compare(text, Qt::CaseInsensitive) == 0) {
        buttons_[index]->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (prefix < 0 && label.startsWith(text, Qt::CaseInsensitive)) prefix = static_cast<int>(index);
    }
    if (prefix < 0) return false;
    buttons_[static_cast<std::size_t>(prefix)]->setFocus(Qt::OtherFocusReason);
    return true;
  }

  static constexpr int kMaxColumns = 64;
  const GridChoice& choice_;
  std::vector<QPushButton*> buttons_;
  std::map<std::pair<int, int>, int> places_;
  QLabel* description_ = nullptr;
  QElapsedTimer typed_;
  QString typing_;
  int chosen_ = -1;
};

}  // namespace

std::optional<int> RunGridChoiceDialog(QWidget* owner, const GridChoice& choice) {
  if (!DialogsAllowed() || choice.cells.empty()) return std::nullopt;
  GridChoiceDialog dialog(choice, detail::DialogParent(owner));
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace ventrolo::ui
