#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/resources.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kMargin = 12;
/// The text and the choices together stay below this height; the choices scroll beyond it.
constexpr int kChoicesLimit = 500;
/// Choices from this many on take as many columns as fit.
constexpr int kColumnsFrom = 10;
constexpr int kCountDownPeriodMs = 500;
constexpr int kBeepPeriodMs = 1000;
constexpr int kLongestCountDown = 59 * 60 + 59;
constexpr int kCancelId = 2;
constexpr ResId kCopyAllCaption{8330};
constexpr ResId kCopySelectionCaption{8331};

QString Shown(std::string_view text) { return detail::FromCodePage(text); }

/// The lines of a text whose lines end by CR LF, as Qt shows them.
QString ShownLines(std::string_view text) {
  QString shown = Shown(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

/// Every line followed by CR LF, as the clipboard gets it.
std::string CrLfEachLine(QString text) {
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  std::string copied;
  for (const QString& line : text.split(QLatin1Char('\n'))) copied += detail::ToCodePage(line) + "\r\n";
  return copied;
}

/// The character after the first single "&", upper-cased; none when there is none.
QChar MnemonicOf(const QString& text) {
  for (qsizetype at = 0; at + 1 < text.size(); ++at) {
    if (text[at] != QLatin1Char('&')) continue;
    if (text[at + 1] == QLatin1Char('&')) {
      ++at;
      continue;
    }
    return text[at + 1].toUpper();
  }
  return {};
}

QStyle::StandardPixmap PixmapOf(StandardIcon icon) {
  switch (icon) {
    case StandardIcon::Warning:
      return QStyle::SP_MessageBoxWarning;
    case StandardIcon::Error:
      return QStyle::SP_MessageBoxCritical;
    case StandardIcon::Question:
      return QStyle::SP_MessageBoxQuestion;
    case StandardIcon::Information:
    case StandardIcon::None:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

struct BoxLimits {
  int minWidth = 0;
  int maxWidth = 0;
  int minHeight = 0;
  int maxHeight = 0;
};

struct TextBox {
  int width = 0;
  int height = 0;
  int textHeight = 0;
};

/// Grows the box from three quarters of the width range, a tenth of each range at a time, until the text
/// fits; a text that never fits gets the tallest box that holds whole lines, and scrolls.
TextBox FitTextBox(const std::function<QSize(int)>& measure, int lineHeight, int requestedWidth,
                   const BoxLimits& limits) {
  const int startWidth = limits.minWidth + 3 * (limits.maxWidth - limits.minWidth) / 4;
  const int widthStep = std::max((limits.maxWidth - startWidth) / 10, 1);
  const int heightStep = std::max((limits.maxHeight - limits.minHeight) / 10, 1);
  int keep = 0;
  TextBox box;
  if (requestedWidth <= startWidth) {
    keep = std::max(requestedWidth, limits.minWidth);
    box = {startWidth, limits.minHeight, 0};
  } else if (requestedWidth < limits.maxWidth) {
    keep = requestedWidth;
    const int steps = (requestedWidth - startWidth + widthStep - 1) / widthStep;
    box = {startWidth + steps * widthStep, limits.minHeight + steps * heightStep, 0};
  } else {
    keep = limits.maxWidth;
    box = {limits.maxWidth, limits.maxHeight, 0};
  }
  QSize measured;
  while (box.width <= limits.maxWidth) {
    measured = measure(box.width);
    if (measured.height() < box.height) return {std::max(keep, measured.width()), measured.height(), measured.height()};
    box.width += widthStep;
    box.height += heightStep;
  }
  const int line = std::max(lineHeight, 1);
  TextBox result;
  result.textHeight = measured.height();
  result.height = (limits.maxHeight / line) * line;
  if (result.height + line <= limits.maxHeight) result.height += line;
  result.width = std::max(measured.width(), keep);
  return result;
}

class MessageBox final : public QDialog {
 public:
  MessageBox(const MessageBoxContent& content, QWidget* parent) : QDialog(parent), content_(content) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (content.closeBox) flags |= Qt::WindowCloseButtonHint;
    if (content.topMost) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(Shown(content.caption));
    setObjectName(QStringLiteral("message_box"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* body = new QHBoxLayout;
    body->setSpacing(kMargin);
    layout->addLayout(body);
    if (content.icon != StandardIcon::None) {
      auto* icon = new QLabel(this);
      const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
      icon->setPixmap(style()->standardIcon(PixmapOf(content.icon), nullptr, this).pixmap(size, size));
      icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
      icon->setObjectName(QStringLiteral("icon"));
      body->addWidget(icon, 0, Qt::AlignTop);
      iconHeight_ = size;
      iconWidth_ = size;
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    body->addLayout(column, 1);
    MakeText(*column);
    MakeChoices(*column);
    column->addStretch();
    MakeButtons(*layout);
    MakeFooter(*layout);
    SizeTextAndChoices();
    StartTimers();
    Watch(this);
  }

  MessageBoxAnswer Answer(int id) const {
    MessageBoxAnswer answer{.id = id, .chosen = -1, .remember = false};
    if (group_) answer.chosen = group_->checkedId();
    if (remember_) answer.remember = remember_->isChecked();
    return answer;
  }

  void reject() override {
    // Escape presses the cancel button; a box without one stays.
    for (const auto& [id, button] : buttons_) {
      if (IsCancel(id)) return done(id);
    }
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (!content_.closeBox) return event->ignore();
    event->accept();
    done(kCancelId);
  }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    detail::PresentDialog(*this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        StopBeeping();
        if (watched == countDownLabel_) ToggleCountDown();
        break;
      case QEvent::KeyPress:
        StopBeeping();
        if (HandleKey(watched, static_cast<const QKeyEvent&>(*event))) return true;
        break;
      default:
        break;
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }

  bool IsCancel(int id) const {
    for (const MessageBoxButton& button : content_.buttons) {
      if (button.id == id) return button.isCancel;
    }
    return false;
  }

  void MakeText(QVBoxLayout& column) {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("message_text"));
    text_->setPlainText(ShownLines(content_.text));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setFocusPolicy(Qt::ClickFocus);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It reads like a label: the dialog's colour behind it.
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    text_->setPalette(palette);
    if (content_.centreText) {
      for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(format);
      }
    }
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      QMenu menu(this);
      const auto plain = [](ResId id) {
        QString caption = Shown(LoadResStr(id));
        return caption.left(caption.indexOf(QLatin1Char('\t')));
      };
      menu.addAction(plain(kCopyAllCaption), this, [this] { CopyAll(); });
      menu.addAction(plain(kCopySelectionCaption), this, [this] { CopySelection(); })
          ->setEnabled(text_->textCursor().hasSelection());
      menu.exec(text_->mapToGlobal(at));
    });
    column.addWidget(text_);
  }

  void MakeChoices(QVBoxLayout& column) {
    if (content_.choices.empty()) return;
    choices_ = new QScrollArea(this);
    choices_->setObjectName(QStringLiteral("choices"));
    choices_->setFrameShape(content_.choicesFramed ? QFrame::StyledPanel : QFrame::NoFrame);
    choices_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    choices_->setWidgetResizable(true);
    auto* inside = new QWidget;
    inside->setAutoFillBackground(true);
    inside->setBackgroundRole(content_.choicesOwnColour ? QPalette::Base : QPalette::Window);
    choices_->viewport()->setBackgroundRole(inside->backgroundRole());
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int index = 0; index < static_cast<int>(content_.choices.size()); ++index) {
      const MessageBoxChoice& choice = content_.choices[static_cast<std::size_t>(index)];
      auto* radio = new QRadioButton(Shown(choice.text), inside);
      radio->setEnabled(choice.enabled);
      radio->setObjectName(QStringLiteral("choice_%1").arg(index));
      group_->addButton(radio, index);
    }
    if (QAbstractButton* chosen = group_->button(content_.chosen)) chosen->setChecked(true);
    choices_->setWidget(inside);
    column.addSpacing(fontMetrics().height() / 2);
    column.addWidget(choices_, 0, Qt::AlignHCenter);
  }

  void MakeButtons(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kButtonGap);
    row->addStretch();
    QPushButton* focused = nullptr;
    for (const MessageBoxButton& spec : content_.buttons) {
      auto* button = new QPushButton(Shown(spec.caption), this);
      button->setObjectName(QStringLiteral("button_%1").arg(spec.id));
      button->setMinimumSize(kButtonWidth, kButtonHeight);
      button->setDefault(spec.isDefault);
      if (spec.bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
      }
      const int id = spec.id;
      connect(button, &QPushButton::clicked, this, [this, id] { Pressed(id); });
      row->addWidget(button);
      buttons_.emplace_back(id, button);
      if (spec.isDefault) defaultId_ = id;
      if (id == content_.focusId || (!focused && spec.isDefault)) focused = button;
    }
    row->addStretch();
    layout.addLayout(row);
    if (group_ && group_->checkedButton()) {
      group_->checkedButton()->setFocus();
    } else if (group_ && !group_->buttons().isEmpty()) {
      group_->buttons().front()->setFocus();
    } else if (focused) {
      focused->setFocus();
    }
  }

  void MakeFooter(QVBoxLayout& layout) {
    if (content_.rememberCaption.empty() && content_.countDown <= 0) return;
    auto* row = new QHBoxLayout;
    if (!content_.rememberCaption.empty()) {
      remember_ = new QCheckBox(Shown(content_.rememberCaption), this);
      remember_->setObjectName(QStringLiteral("remember"));
      remember_->setChecked(content_.rememberChecked);
      row->addWidget(remember_);
    }
    row->addStretch();
    if (content_.countDown > 0) {
      countDown_ = std::min(content_.countDown, kLongestCountDown);
      countDownLabel_ = new QLabel(Shown(CountDownText(countDown_)), this);
      countDownLabel_->setObjectName(QStringLiteral("count_down"));
      row->addWidget(countDownLabel_);
      // A label alone stands in the middle.
      if (!remember_) row->addStretch();
    }
    layout.addLayout(row);
  }

  /// The text box takes the size that FitTextBox gives it for the width that the buttons and the caption
  /// need; the choices lie under it, as wide as their widest item.
  void SizeTextAndChoices() {
    const QScreen* screen = ScreenOfBox();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const BoxLimits limits{std::max(area.width(), 640) / 6, std::max(area.width(), 640) * 2 / 3,
                           std::max(area.height(), 480) / 10, std::max(area.height(), 480) * 2 / 5};
    const int textLeft = iconWidth_ > 0 ? kMargin + iconWidth_ + kMargin : kMargin;
    const int count = static_cast<int>(buttons_.size());
    const int rowWidth = count * kButtonWidth + std::max(count - 1, 0) * kButtonGap + 2 * kMargin;
    const int smallIcon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) + 3 * smallIcon;
    const int requested = std::max(rowWidth, captionWidth) - textLeft - kMargin;
    // The edit's own margins: its document margin on each side and the frame it has not got.
    const int padding = 2 * static_cast<int>(text_->document()->documentMargin()) + 2;
    const QFontMetrics metrics(text_->font());
    const QString shown = text_->toPlainText();
    const auto measure = [&](int width) {
      const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(width - padding, 1), 1 << 20),
                                                Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs,
                                                shown.isEmpty() ? " " : shown);
      return QSize(bounds.width() + padding, bounds.height() + padding);
    };
    TextBox box = FitTextBox(measure, metrics.lineSpacing(), requested, limits);
    if (box.textHeight > box.height) text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    int choicesWidth = 0;
    if (choices_) choicesWidth = SizeChoices(box);
    text_->setFixedSize(std::max(box.width, choicesWidth), box.height);
    if (iconHeight_ > box.height) text_->setContentsMargins(0, (iconHeight_ - box.height) / 2, 0, 0);
  }

  /// Lays the choices out in columns and answers the width they take.
  int SizeChoices(const TextBox& box) {
    const QList<QAbstractButton*> radios = group_->buttons();
    int widest = 1;
    int itemHeight = 1;
    for (const QAbstractButton* radio : radios) {
      widest = std::max(widest, radio->sizeHint().width());
      itemHeight = std::max(itemHeight, radio->sizeHint().height());
    }
    const int count = static_cast<int>(radios.size());
    const bool oneColumn = count < kColumnsFrom || content_.oneColumn;
    const int frame = 2 * choices_->frameWidth();
    const int columns = oneColumn ? 1 : std::max((box.width - frame) / widest, 1);
    const int rows = (count + columns - 1) / columns;
    auto* grid = new QGridLayout(choices_->widget());
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setVerticalSpacing(0);
    for (int index = 0; index < count; ++index) grid->addWidget(radios[index], index % rows, index / rows);
    int height = rows * itemHeight + frame;
    if (height + box.height > kChoicesLimit) height = std::max(kChoicesLimit - box.height, 2 * itemHeight);
    const int width = oneColumn ? widest + 4 + frame : box.width;
    choices_->setFixedSize(
        width + (height < rows * itemHeight + frame ? choices_->verticalScrollBar()->sizeHint().width() : 0), height);
    return choices_->width();
  }

  void StartTimers() {
    if (countDownLabel_) {
      connect(&countDownTimer_, &QTimer::timeout, this, [this] { Tick(); });
      countDownTimer_.start(kCountDownPeriodMs);
      started_.start();
    }
    if (content_.beep) {
      connect(&beepTimer_, &QTimer::timeout, this, [] { QApplication::beep(); });
      beepTimer_.start(kBeepPeriodMs);
      if (content_.beepAtOnce) QApplication::beep();
    }
  }

  void StopBeeping() {
    if (!content_.beepPersists) beepTimer_.stop();
  }

  int Elapsed() const { return static_cast<int>(started_.elapsed() / 1000); }

  void Tick() {
    if (paused_) return;
    const int elapsed = Elapsed();
    if (elapsed > countDown_) {
      countDownLabel_->setText(Shown(CountDownText(0)));
      countDownTimer_.stop();
      QTimer::singleShot(0, this, [this] { Pressed(defaultId_); });
      return;
    }
    countDownLabel_->setText(Shown(CountDownText(countDown_ - elapsed)));
  }

  void ToggleCountDown() {
    if (!content_.countDownPausable || !countDownTimer_.isActive()) return;
    if (!paused_) {
      countDown_ = std::max(countDown_ - Elapsed(), 0);
      paused_ = true;
    } else {
      started_.restart();
      paused_ = false;
    }
  }

  bool HandleKey(QObject* watched, const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_A) {
      CopyAll();
      return true;
    }
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Insert) {
      CopySelection();
      return true;
    }
    // In the choices a letter alone picks the choice whose mnemonic it is; Alt and a letter do it anywhere
    // through the choices' own mnemonics.
    const bool inChoices = group_ && group_->buttons().contains(qobject_cast<QAbstractButton*>(watched));
    if (!inChoices || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return false;
    const QString typed = event.text();
    return typed.size() == 1 && typed[0].isLetterOrNumber() && SelectByMnemonic(typed[0].toUpper());
  }

  /// From the current choice on, round to it again: the first whose mnemonic is the key becomes current,
  /// and the chosen one when it is enabled.
  bool SelectByMnemonic(QChar key) {
    const QList<QAbstractButton*> radios = group_->buttons();
    const int count = static_cast<int>(radios.size());
    int current = 0;
    for (int index = 0; index < count; ++index) {
      if (radios[index]->hasFocus()) current = index;
    }
    for (int step = 0; step < count; ++step) {
      QAbstractButton* radio = radios[(current + step) % count];
      if (MnemonicOf(radio->text()) != key) continue;
      if (radio->isEnabled()) {
        radio->setChecked(true);
        radio->setFocus();
      }
      return true;
    }
    return false;
  }

  void CopyAll() { SetClipboardText(CrLfEachLine(text_->toPlainText())); }

  void CopySelection() {
    const QTextCursor cursor = text_->textCursor();
    if (cursor.hasSelection()) SetClipboardText(CrLfEachLine(cursor.selectedText()));
  }

  void Pressed(int id) {
    if (id == kMessageHelpId) {
      if (content_.help) content_.help();
      return;
    }
    done(id);
  }

  const QScreen* ScreenOfBox() const {
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    return anchor ? anchor->screen() : QGuiApplication::primaryScreen();
  }

  const MessageBoxContent& content_;
  QPlainTextEdit* text_ = nullptr;
  QScrollArea* choices_ = nullptr;
  QButtonGroup* group_ = nullptr;
  std::vector<std::pair<int, QPushButton*>> buttons_;
  QCheckBox* remember_ = nullptr;
  QLabel* countDownLabel_ = nullptr;
  QTimer countDownTimer_;
  QTimer beepTimer_;
  QElapsedTimer started_;
  int countDown_ = 0;
  bool paused_ = false;
  int defaultId_ = 0;
  int iconWidth_ = 0;
  int iconHeight_ = 0;
};

}  // namespace

MessageBoxAnswer RunMessageBox(QWidget* owner, const MessageBoxContent& content) {
  QWidget* parent = detail::DialogParent(owner);
  // A box asked while one of the program's own dialogs runs stands on that dialog.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && (!parent || parent->window() != modal)) {
    parent = modal;
  }
  MessageBox box(content, parent ? parent->window() : nullptr);
  const int id = detail::RunModal(box);
  return box.Answer(id == QDialog::Rejected ? kCancelId : id);
}

std::string CountDownText(int seconds) {
  seconds = std::clamp(seconds, 0, kLongestCountDown);
  const auto two = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
  return "Time left: " + two(seconds / 60) + ":" + two(seconds % 60);
}

}  // namespace ventrolo::ui
