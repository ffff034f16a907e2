#include "controls/forms/validating_edit.h"

#include <fmt/format.h>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/numbers.h"
#include "platform/ui/clipboard.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

constexpr std::string_view kValidatorTypeKey = "ValidatorType";
constexpr std::string_view kLineEnd = "\r\n";

// Characters that pass the keystroke check unseen: the null character that marks a swallowed key, and the
// editing keys Backspace, form feed, Enter and Escape.
constexpr char kNullChar = 0;
constexpr char kBackspaceChar = 8;
constexpr char kFormFeedChar = 12;
constexpr char kReturnChar = 13;
constexpr char kEscapeChar = 27;

/// The up and down buttons take a third of the edit's height in width.
constexpr int kUpDownWidthDivisor = 3;
/// A held button steps again after this many milliseconds, then at this interval.
constexpr int kRepeatDelay = 400;
constexpr int kRepeatInterval = 50;

bool PassesUnchecked(char c) {
  return c == kNullChar || c == kBackspaceChar || c == kFormFeedChar || c == kReturnChar || c == kEscapeChar;
}

std::unique_ptr<TQORValidator> NewValidator(TQORValidatorType type, TQORCustomEdit* owner) {
  switch (type) {
    case TQORValidatorType::vtFilter:
      return std::make_unique<TQORFilterValidator>(owner);
    case TQORValidatorType::vtLongRange:
      return std::make_unique<TQORLongRangeValidator>(owner);
    case TQORValidatorType::vtRealRange:
      return std::make_unique<TQORRealRangeValidator>(owner);
    case TQORValidatorType::vtSimple:
      break;
  }
  return std::make_unique<TQORValidator>(owner);
}

TSettingLines SplitLines(std::string_view text) {
  TSettingLines lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
    if (text.starts_with(kLineEnd))
      text.remove_prefix(kLineEnd.size());
    else
      text.remove_prefix(1);
  }
  return lines;
}

}  // namespace

TQORCustomEdit::TQORCustomEdit(QWidget* parent)
    : QLineEdit(parent), validator_(std::make_unique<TQORValidator>(this)) {}

TQORCustomEdit::~TQORCustomEdit() = default;

std::string TQORCustomEdit::Text() const { return sys::Utf8ToCp1252(text().toStdString()); }

void TQORCustomEdit::SetText(const std::string& text) { setText(QString::fromStdString(sys::Cp1252ToUtf8(text))); }

// ---- Validator -------------------------------------------------------------------------------------------------

void TQORCustomEdit::SetValidator(std::unique_ptr<TQORValidator> validator) {
  if (!validator || validator.get() == validator_.get()) return;
  std::string carried = validator_ ? validator_->DefaultText : Text();
  validator_ = std::move(validator);
  if (!dynamic_cast<TQORRangeValidator*>(validator_.get())) SetUpDownEnabled(false);
  validator_->SetDefaultText(carried);
}

TQORValidatorType TQORCustomEdit::ValidatorType() const {
  if (dynamic_cast<const TQORRealRangeValidator*>(validator_.get())) return TQORValidatorType::vtRealRange;
  if (dynamic_cast<const TQORLongRangeValidator*>(validator_.get())) return TQORValidatorType::vtLongRange;
  if (dynamic_cast<const TQORFilterValidator*>(validator_.get())) return TQORValidatorType::vtFilter;
  return TQORValidatorType::vtSimple;
}

void TQORCustomEdit::SetValidatorType(TQORValidatorType type) {
  if (type == ValidatorType() || static_cast<int>(type) > static_cast<int>(TQORValidatorType::vtRealRange)) return;
  auto validator = NewValidator(type, this);
  validator->CanBeEmpty = validator_->CanBeEmpty;
  validator->SuppressFill = validator_->SuppressFill;
  SetValidator(std::move(validator));
}

void TQORCustomEdit::SetUpDownEnabled(bool value) {
  if (value == upDownEnabled_) return;
  if (!value) {
    SetUpDownVisible(false);
    upDownEnabled_ = false;
    return;
  }
  upDownEnabled_ = true;
  if (!dynamic_cast<TQORRangeValidator*>(validator_.get()))
    SetValidator(std::make_unique<TQORLongRangeValidator>(this));
}

void TQORCustomEdit::SetUpDownVisible(bool value) {
  if (value == UpDownVisible()) return;
  if (!value) {
    delete upDown_;
    upDown_ = nullptr;
    LayoutUpDown();
    return;
  }
  upDown_ = new QWidget(this);
  auto* column = new QVBoxLayout(upDown_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const Direction direction : {Direction::Up, Direction::Down}) {
    auto* button = new QToolButton(upDown_);
    button->setArrowType(direction == Direction::Up ? Qt::UpArrow : Qt::DownArrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelay);
    button->setAutoRepeatInterval(kRepeatInterval);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(button, &QToolButton::clicked, this, [this, direction] { Stepped(direction); });
    column->addWidget(button);
  }
  upDown_->show();
  upDownEnabled_ = true;
  LayoutUpDown();
  if (!dynamic_cast<TQORRangeValidator*>(validator_.get()))
    SetValidator(std::make_unique<TQORLongRangeValidator>(this));
}

void TQORCustomEdit::LayoutUpDown() {
  const int width = upDown_ ? height() / kUpDownWidthDivisor * 2 : 0;
  // The text stops short of the buttons.
  setTextMargins(0, 0, width, 0);
  if (upDown_) upDown_->setGeometry(rect().width() - width, 0, width, rect().height());
}

void TQORCustomEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  LayoutUpDown();
}

// ---- Checking the text -----------------------------------------------------------------------------------------

void TQORCustomEdit::PutText(const std::string& text) {
  if (Text() != text) SetText(text);
}

void TQORCustomEdit::ValidatorError() {
  if (onValidatorError) onValidatorError(*this);
}

bool TQORCustomEdit::ValidateText(const std::string& text) {
  std::string candidate = text;
  if (validator_->Validate(candidate)) {
    PutText(candidate);
    return true;
  }
  if (onValidatorCorrect) {
    onValidatorCorrect(*this, candidate);
    if (validator_->Validate(candidate)) {
      PutText(candidate);
      return true;
    }
  }
  ValidatorError();
  return false;
}

void TQORCustomEdit::SetValidatedText(const std::string& text) {
  ValidateText(text);
  validator_->SetDefaultText(text);
}

bool TQORCustomEdit::IsValid() { return ValidateText(Text()); }

std::string TQORCustomEdit::WithSelectionReplaced(std::string_view insert, std::size_t& start) const {
  // Code page 1252 holds one byte per character, so the edit's positions index the text as they stand.
  std::string text = Text();
  const int from = hasSelectedText() ? selectionStart() : cursorPosition();
  const int to = hasSelectedText() ? selectionEnd() : from;
  start = std::min<std::size_t>(static_cast<std::size_t>(std::max(from, 0)), text.size());
  const std::size_t end = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(to, 0)), start, text.size());
  return text.substr(0, start) + std::string(insert) + text.substr(end);
}

bool TQORCustomEdit::AcceptsCorrected(std::string& candidate) {
  if (validator_->ValidateInput(candidate)) return true;
  if (!onValidatorCorrect) return false;
  onValidatorCorrect(*this, candidate);
  return validator_->ValidateInput(candidate);
}

bool TQORCustomEdit::CheckKeystroke(char typed) {
  char key = typed;
  if (onKeyPress) onKeyPress(*this, key);
  if (upDownOnly_) key = kNullChar;
  if (!PassesUnchecked(key)) {
    std::size_t start = 0;
    std::string candidate = WithSelectionReplaced(std::string_view(&key, 1), start);
    if (!AcceptsCorrected(candidate)) {
      ValidatorError();
      key = kNullChar;
      ui::MessageBeep();
    }
  }
  if (key == kNullChar) return true;  // swallowed: the edit never sees it
  if (key == typed) return false;
  // A corrected character goes in in place of the typed one.
  std::size_t start = 0;
  const std::string text = WithSelectionReplaced(std::string_view(&key, 1), start);
  PutText(text);
  setCursorPosition(static_cast<int>(std::min(start + 1, text.size())));
  return true;
}

void TQORCustomEdit::Paste() {
  if (Locked()) return;
  const std::string pasted = ui::ClipboardText();
  std::size_t start = 0;
  std::string candidate = WithSelectionReplaced(pasted, start);
  if (!AcceptsCorrected(candidate)) {
    ValidatorError();
    return;
  }
  PutText(candidate);
  setCursorPosition(static_cast<int>(std::min(start + pasted.size(), candidate.size())));
}

// ---- Stepping --------------------------------------------------------------------------------------------------

void TQORCustomEdit::Stepped(Direction direction) {
  if (isReadOnly()) {
    ui::MessageBeep();
    return;
  }
  const bool up = direction == Direction::Up;
  if (auto& before = up ? onUpClick : onDownClick) before(*this);
  if (auto* range = dynamic_cast<TQORRangeValidator*>(validator_.get())) {
    std::string text = Text();
    if (up)
      range->StepUp(text);
    else
      range->StepDown(text);
    PutText(text);
  }
  if (auto& after = up ? onAfterUpClick : onAfterDownClick) after(*this);
}

void TQORCustomEdit::UpClick() { Stepped(Direction::Up); }

void TQORCustomEdit::DownClick() { Stepped(Direction::Down); }

// ---- Stored property -------------------------------------------------------------------------------------------

std::string TQORCustomEdit::WriteValidator() const {
  TSettingLines lines{fmt::format("{}={}", kValidatorTypeKey, static_cast<int>(ValidatorType()))};
  validator_->ReadWrite(true, lines);
  std::string stored;
  for (const std::string& line : lines) stored += line + std::string(kLineEnd);
  return stored;
}

void TQORCustomEdit::ReadValidator(const std::string& stored) {
  TSettingLines lines = SplitLines(stored);
  std::string typeText;
  std::int32_t type = 0;
  bool read = FindSetting(lines, kValidatorTypeKey, typeText) && TextToInt(typeText, type);
  if (read) {
    SetValidatorType(static_cast<TQORValidatorType>(std::clamp(type, 0, 255)));
    read = validator_->ReadWrite(false, lines);
  }
  if (!read) SetValidator(std::make_unique<TQORValidator>(this));
}

// ---- Keys, focus and the context menu ------------------------------------------------------------------------

void TQORCustomEdit::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // Keyboard paste goes through the validator; a locked edit refuses a keyboard cut.
  if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && shift)) {
    Paste();
    return;
  }
  if ((event->matches(QKeySequence::Cut) || (event->key() == Qt::Key_Delete && shift)) && Locked()) return;
  if (upDownOnly_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) return;
  if (upDownEnabled_ && event->key() == Qt::Key_Up) UpClick();
  if (upDownEnabled_ && event->key() == Qt::Key_Down) DownClick();
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hasFocus()) ValidateText(Text());
  const std::string typed = sys::Utf8ToCp1252(event->text().toStdString());
  const bool character = typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (character && CheckKeystroke(typed.front())) return;
  QLineEdit::keyPressEvent(event);
}

void TQORCustomEdit::focusOutEvent(QFocusEvent* event) {
  ValidateText(Text());
  QLineEdit::focusOutEvent(event);
}

void TQORCustomEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    const QString name = action->objectName();
    if (name == QStringLiteral("edit-paste")) {
      // The menu's paste goes through the validator as the keyboard's does.
      action->disconnect();
      action->setEnabled(!Locked());
      connect(action, &QAction::triggered, this, &TQORCustomEdit::Paste);
    } else if (name == QStringLiteral("edit-cut") || name == QStringLiteral("edit-delete")) {
      if (Locked()) action->setEnabled(false);
    }
  }
  menu->popup(event->globalPos());
}

bool TQORCustomEdit::ValueIsValid() {
  if (!isEnabled() || !isVisible() || IsValid()) return true;
  setFocus();
  return false;
}

bool AllValuesValid(QWidget& parent) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* control = dynamic_cast<TQORControl*>(child)) {
      if (!control->ValueIsValid()) return false;
    } else if (!AllValuesValid(*child)) {
      return false;
    }
  }
  return true;
}

}  // namespace ventrolo
