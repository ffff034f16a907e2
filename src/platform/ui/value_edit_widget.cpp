#include "platform/ui/value_edit_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/ui/key_codes.h"

namespace ventrolo::ui::detail {

namespace {

/// Keys with Control that a text field answers itself.
bool FieldOwnsKey(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Paste) ||
      event.matches(QKeySequence::SelectAll)) {
    return true;
  }
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
      return true;
    default:
      return false;
  }
}

bool ForwardsKey(const QKeyEvent& event) {
  const bool function = event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F12;
  return (function || (event.modifiers() & Qt::ControlModifier)) && !FieldOwnsKey(event);
}

}  // namespace

Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  Modifiers result = 0;
  if (modifiers & Qt::ShiftModifier) result |= kShiftModifier;
  if (modifiers & Qt::ControlModifier) result |= kControlModifier;
  if (modifiers & Qt::AltModifier) result |= kAltModifier;
  return result;
}

TKeyEvent KeyEventOf(const QKeyEvent& event) {
  return TKeyEvent{.action = KeyAction::Press,
                   .key = VirtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier)),
                   .modifiers = ModifiersOf(event.modifiers()),
                   .autoRepeat = event.isAutoRepeat()};
}

// ---- The up-down button ----------------------------------------------------------------------------------------

UpDownButton::UpDownButton(QWidget* parent, std::function<void(int)> pressed, std::function<void()> released)
    : QWidget(parent), pressed_(std::move(pressed)), released_(std::move(released)) {
  setFixedWidth(kUpDownWidth);
  setFocusPolicy(Qt::NoFocus);
}

void UpDownButton::Press(int direction) {
  held_ = direction;
  update();
  if (pressed_) pressed_(direction);
}

void UpDownButton::Release() {
  if (held_ == 0) return;
  held_ = 0;
  update();
  if (released_) released_();
}

void UpDownButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int half = height() / 2;
  const auto drawHalf = [&](const QRect& rect, QStyle::PrimitiveElement arrow, bool down) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = rect;
    button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption option;
    option.initFrom(this);
    option.rect = rect.adjusted(3, 2, -3, -2);
    style()->drawPrimitive(arrow, &option, &painter, this);
  };
  drawHalf(QRect(0, 0, width(), half), QStyle::PE_IndicatorArrowUp, held_ > 0);
  drawHalf(QRect(0, half, width(), height() - half), QStyle::PE_IndicatorArrowDown, held_ < 0);
}

void UpDownButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Press(event->position().y() < height() / 2.0 ? 1 : -1);
}

// The second press of a double click is a press of its own.
void UpDownButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void UpDownButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release();
}

void UpDownButton::changeEvent(QEvent* event) {
  // A button disabled while held gets no release: it lets go now.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) Release();
  QWidget::changeEvent(event);
}

// ---- The line edit ---------------------------------------------------------------------------------------------

PanelLineEdit::PanelLineEdit(QWidget* parent, Hooks hooks) : QLineEdit(parent), hooks_(std::move(hooks)) {}

bool PanelLineEdit::UndoesTyping(const QKeyEvent& event) const {
  return event.matches(QKeySequence::Undo) && isModified() && isUndoAvailable();
}

bool PanelLineEdit::event(QEvent* event) {
  // The document's shortcuts (Undo above all) go on to the document even while the text has the focus.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (ForwardsKey(*key) || UndoesTyping(*key)) {
      key->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && hooks_.tab) {
    // Tab leaves the field as leaving it with the pointer does; the focus then moves on.
    if (isModified() && hooks_.enter) hooks_.enter();
    hooks_.tab();
  }
  return QLineEdit::event(event);
}

void PanelLineEdit::keyPressEvent(QKeyEvent* event) {
  if (UndoesTyping(*event)) {
    undo();
    // Back at the text it was given, the field holds no edit: the next Undo is the document's.
    if (!isUndoAvailable()) setModified(false);
    return;
  }
  if (ForwardsKey(*event)) {
    if (hooks_.forward) hooks_.forward(KeyEventOf(*event));
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (hooks_.enter) hooks_.enter();
      return;
    case Qt::Key_Escape:
      if (hooks_.escape) hooks_.escape();
      return;
    case Qt::Key_Up:
      if (hooks_.step) return hooks_.step(1);
      break;
    case Qt::Key_Down:
      if (hooks_.step) return hooks_.step(-1);
      break;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void PanelLineEdit::focusOutEvent(QFocusEvent* event) {
  leaving_ = true;
  QLineEdit::focusOutEvent(event);
  leaving_ = false;
  if (hooks_.enter && isModified()) hooks_.enter();
}

// ---- Both ------------------------------------------------------------------------------------------------------

ValueEditWidget::ValueEditWidget(QWidget* parent, PanelLineEdit::Hooks hooks, std::function<void(int)> pressed,
                                 std::function<void()> released)
    : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  edit_ = new PanelLineEdit(this, std::move(hooks));
  upDown_ = new UpDownButton(this, std::move(pressed), std::move(released));
  layout->addWidget(edit_);
  layout->addWidget(upDown_);
}

void ValueEditWidget::changeEvent(QEvent* event) {
  // A disabled edit hides its up-down button; enabled again, the button comes back.
  if (event->type() == QEvent::EnabledChange) upDown_->setVisible(isEnabled());
  QWidget::changeEvent(event);
}

}  // namespace ventrolo::ui::detail
