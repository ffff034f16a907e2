#include "platform/ui/value_edit_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "platform/ui/key_codes.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/value_edit_widget.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

class ValueEditBox::Impl {
 public:
  Impl(QWidget* parent, ValueEditEvents events) : events_(std::move(events)) {
    detail::PanelLineEdit::Hooks hooks;
    hooks.enter = [this] {
      Commit();
      if (events_.finished) events_.finished();
    };
    hooks.escape = [this] {
      if (events_.cancelled) events_.cancelled();
      if (events_.finished) events_.finished();
    };
    hooks.tab = [this] {
      if (events_.finished) events_.finished();
    };
    hooks.step = [this](int direction) {
      if (events_.stepped) events_.stepped(direction);
    };
    hooks.forward = [this](const TKeyEvent& key) {
      if (events_.forwardKey) events_.forwardKey(key);
    };
    widget_ = new detail::ValueEditWidget(
        parent, std::move(hooks),
        [this](int direction) {
          if (events_.upDownPressed) events_.upDownPressed(direction);
        },
        [this] {
          if (events_.upDownReleased) events_.upDownReleased();
        });
    // Enter, and the loss of the focus after it, are one commit.
    QObject::connect(widget_->Edit(), &QLineEdit::textEdited, [this](const QString&) {
      if (events_.edited) events_.edited();
    });
    QObject::connect(&repeat_, &QTimer::timeout, [this] {
      if (events_.repeatTick) events_.repeatTick();
    });
    widget_->show();
  }
  ~Impl() {
    repeat_.stop();
    delete widget_.data();
  }

  void Commit() {
    detail::PanelLineEdit* edit = widget_->Edit();
    edit->setModified(false);
    if (events_.committed) events_.committed(detail::ToCodePage(edit->text()));
  }

  QPointer<detail::ValueEditWidget> widget_;
  ValueEditEvents events_;
  QTimer repeat_;
};

ValueEditBox::ValueEditBox(WindowHandle host, ValueEditEvents events)
    : impl_(std::make_unique<Impl>(detail::WidgetOf(host), std::move(events))) {}
ValueEditBox::ValueEditBox(QWidget* parent, ValueEditEvents events)
    : impl_(std::make_unique<Impl>(parent, std::move(events))) {}

QWidget* ValueEditBox::Widget() const { return impl_->widget_; }
ValueEditBox::~ValueEditBox() = default;

void ValueEditBox::SetBounds(const TRect& bounds) {
  impl_->widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

int ValueEditBox::PreferredHeight() const { return impl_->widget_->Edit()->sizeHint().height(); }

int ValueEditBox::WidthForChars(int chars) const {
  const QFontMetrics metrics(impl_->widget_->Edit()->font());
  return chars * metrics.averageCharWidth() + 2 * metrics.averageCharWidth() + detail::kUpDownWidth;
}

void ValueEditBox::SetText(std::string_view text) {
  detail::PanelLineEdit* edit = impl_->widget_->Edit();
  const QString shown = detail::FromCodePage(text);
  // Showing again what the box shows changes nothing, so that a refresh in idle time wakes no repaint.
  if (!edit->isModified() && edit->text() == shown) return;
  edit->setText(shown);
  edit->setModified(false);
  edit->setCursorPosition(0);
}

std::string ValueEditBox::Text() const { return detail::ToCodePage(impl_->widget_->Edit()->text()); }
void ValueEditBox::SetEnabled(bool enabled) { impl_->widget_->setEnabled(enabled); }
bool ValueEditBox::Enabled() const { return impl_->widget_->isEnabled(); }
bool ValueEditBox::HasFocus() const { return impl_->widget_->Edit()->hasFocus(); }

void ValueEditBox::StartRepeat(int periodMs) {
  if (impl_->repeat_.isActive() && impl_->repeat_.interval() == periodMs) return;
  impl_->repeat_.start(periodMs);
}

void ValueEditBox::StopRepeat() { impl_->repeat_.stop(); }

void ValueEditBox::TypeText(std::string_view text) {
  detail::PanelLineEdit* edit = impl_->widget_->Edit();
  edit->selectAll();
  edit->insert(detail::FromCodePage(text));
}

void ValueEditBox::PressKey(const TKeyEvent& key) {
  Qt::KeyboardModifiers modifiers;
  if (key.modifiers & kShiftModifier) modifiers |= Qt::ShiftModifier;
  if (key.modifiers & kControlModifier) modifiers |= Qt::ControlModifier;
  QKeyEvent press(QEvent::KeyPress, detail::QtKeyOf(key.key), modifiers);
  QApplication::sendEvent(impl_->widget_->Edit(), &press);
}

void ValueEditBox::PressUpDown(int direction) {
  if (impl_->widget_->isEnabled()) impl_->widget_->Buttons()->Press(direction);
}

void ValueEditBox::ReleaseUpDown() { impl_->widget_->Buttons()->Release(); }

}  // namespace ventrolo::ui
