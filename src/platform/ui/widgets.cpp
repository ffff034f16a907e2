// The widgets behind the windows: a self-painted host for plain windows, real controls for the rest, and
// the bridge that hands their events to the window objects as typed events.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "graphics/qt_raster_image.h"
#include "graphics/raster_context.h"
#include "platform/ui/dispatch_guard.h"
#include "platform/ui/help_key.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/paint.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui::detail {
namespace {

RecordPtr RecordOf(WindowHandle window) { return WindowTable::Get().Find(window); }

/// A plain window: everything it shows comes from its retained image.
class HostWidget : public QWidget {
 public:
  HostWidget(WindowHandle window, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const auto record = RecordOf(window_);
    if (!record || record->destroyed) return;
    EnsureImage(*record);
    if (!record->invalid.isEmpty()) {
      Guarded([this] { PaintInvalidArea(window_); });
      if (const auto still = RecordOf(window_)) still->invalid = QRegion();
    }
    const auto live = RecordOf(window_);
    if (!live || live->image.IsEmpty()) return;
    const QImage& pixels = live->image.Impl().image;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRectF drawn(0, 0, pixels.width() / live->pixelRatio, pixels.height() / live->pixelRatio);
    painter.drawImage(drawn, pixels);
    // The image ends where the scroll bars begin; the corner between two bars shows the window colour
    // instead of whatever the screen held there.
    const QRegion beyond = event->region().subtracted(QRegion(drawn.toAlignedRect()));
    if (!beyond.isEmpty()) {
      painter.setClipRegion(beyond);
      painter.fillRect(rect(), palette().color(QPalette::Window));
    }
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (const auto record = RecordOf(window_)) LayoutScrollBars(*record);
  }

 private:
  void EnsureImage(WindowRecord& record) {
    const QSize client = LayoutScrollBars(record);
    const qreal ratio = devicePixelRatioF();
    const int width = std::max(1, qRound(client.width() * ratio));
    const int height = std::max(1, qRound(client.height() * ratio));
    if (record.image.Width() == width && record.image.Height() == height && record.pixelRatio == ratio) return;
    record.image = TRasterImage(width, height);
    record.pixelRatio = ratio;
    record.image.Impl().image.fill(QColor::fromRgb(record.background));
    record.invalid = QRegion(0, 0, client.width(), client.height());
  }

  WindowHandle window_;
};

/// Turns the input and life events of a window's widgets into messages.
class InputBridge : public QObject {
 public:
  static InputBridge& Get() {
    static InputBridge* bridge = new InputBridge;
    return *bridge;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const RecordPtr record = RecordFor(widget);
    if (!record || record->destroyed) return false;
    bool consumed = false;
    Guarded([&] { consumed = Translate(record, widget, event); });
    return consumed;
  }

  void Watch(QWidget* widget) { widget->installEventFilter(this); }

 private:
  bool Translate(const RecordPtr& record, QWidget* widget, QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return Mouse(record, widget, static_cast<QMouseEvent&>(*event));
      case QEvent::Wheel:
        return Wheel(record, static_cast<QWheelEvent&>(*event));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Key(record, static_cast<QKeyEvent&>(*event));
      case QEvent::FocusIn:
        if (widget == record->widget || widget == record->widget->focusProxy()) {
          DeliverEvent(record->handle, TFocusEvent{.gained = true});
        }
        return false;
      case QEvent::FocusOut:
        if (widget == record->widget || widget == record->widget->focusProxy()) {
          DeliverEvent(record->handle, TFocusEvent{.gained = false});
        }
        return false;
      case QEvent::Close:
        if (widget != record->widget) return false;
        event->ignore();
        RequestClose(record->handle);
        return true;
      case QEvent::Resize:
        if (widget == record->widget) PostSize(record);
        return false;
      case QEvent::Move:
        if (widget == record->widget) {
          const QPoint at = widget->pos();
          DeliverEvent(record->handle, TMoveEvent{{at.x(), at.y()}});
        }
        return false;
      case QEvent::WindowStateChange:
        if (widget == record->widget) PostSize(record);
        return false;
      default:
        return false;
    }
  }

  RecordPtr RecordFor(QWidget* widget) const {
    for (QWidget* current = widget; current; current = current->parentWidget()) {
      if (auto record = WindowTable::Get().FindWidget(current)) return record;
      if (current->isWindow()) break;
    }
    return nullptr;
  }

  static void PostSize(const RecordPtr& record) {
    QWidget* widget = record->widget.data();
    SizeState state = SizeState::Restored;
    if (widget->isWindow() && (widget->windowState() & Qt::WindowMinimized)) state = SizeState::Minimized;
    if (widget->isWindow() && (widget->windowState() & Qt::WindowMaximized)) state = SizeState::Maximized;
    const TRect client = ClientRect(record->handle);
    DeliverEvent(record->handle, TSizeEvent{.size = {client.Width(), client.Height()}, .state = state});
  }

  static PointerButtons ButtonsOf(Qt::MouseButtons buttons) {
    PointerButtons set = 0;
    if (buttons & Qt::LeftButton) set |= kLeftButton;
    if (buttons & Qt::RightButton) set |= kRightButton;
    if (buttons & Qt::MiddleButton) set |= kMiddleButton;
    return set;
  }

  static Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    Modifiers set = 0;
    if (modifiers & Qt::ShiftModifier) set |= kShiftModifier;
    if (modifiers & Qt::ControlModifier) set |= kControlModifier;
    if (modifiers & Qt::AltModifier) set |= kAltModifier;
    return set;
  }

  static PointerButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
      case Qt::LeftButton:
        return kLeftButton;
      case Qt::RightButton:
        return kRightButton;
      case Qt::MiddleButton:
        return kMiddleButton;
      default:
        return kNoButton;
    }
  }

  bool Mouse(const RecordPtr& record, QWidget* widget, QMouseEvent& event) {
    TPointerEvent pointer;
    switch (event.type()) {
      case QEvent::MouseMove:
        pointer.action = PointerAction::Move;
        break;
      case QEvent::MouseButtonRelease:
        pointer.action = PointerAction::Release;
        break;
      case QEvent::MouseButtonDblClick:
        pointer.action = PointerAction::Press;
        pointer.clicks = 2;
        break;
      default:
        pointer.action = PointerAction::Press;
        pointer.clicks = 1;
        break;
    }
    if (pointer.action != PointerAction::Move) {
      pointer.button = ButtonOf(event.button());
      if (pointer.button == kNoButton) return false;
    }
    QPoint at = event.position().toPoint();
    if (widget != record->widget) at = widget->mapTo(record->widget.data(), at);
    pointer.point = {at.x(), at.y()};
    pointer.buttons = ButtonsOf(event.buttons());
    pointer.modifiers = ModifiersOf(event.modifiers());
    if (Duplicate(record->handle, static_cast<int>(event.type()) * 8 + pointer.button, event.timestamp())) return false;
    return DeliverEvent(record->handle, pointer);
  }

  bool Wheel(const RecordPtr& record, QWheelEvent& event) {
    const QPoint global = event.globalPosition().toPoint();
    const QPoint local = event.position().toPoint();
    const TWheelEvent wheel{.point = {local.x(), local.y()},
                            .screenPoint = {global.x(), global.y()},
                            .delta = event.angleDelta().y(),
                            .buttons = ButtonsOf(event.buttons()),
                            .modifiers = ModifiersOf(event.modifiers())};
    if (Duplicate(record->handle, static_cast<int>(QEvent::Wheel) * 8, event.timestamp())) return false;
    return DeliverEvent(record->handle, wheel);
  }

  bool Key(const RecordPtr& record, QKeyEvent& event) {
    // A modal dialog keeps its keys from the program's key filter, which would take F1 for the frame.
    if (ReportDialogHelpKey(record->widget.data(), event)) return true;
    const bool down = event.type() == QEvent::KeyPress;
    // A key held down repeats its press only: the release comes once, when the key is let go.
    if (!down && event.isAutoRepeat()) return true;
    if (Duplicate(record->handle, static_cast<int>(event.type()) * 8,
                  event.timestamp() + static_cast<unsigned long>(event.key()))) {
      return false;
    }
    const TKeyEvent key{.action = down ? KeyAction::Press : KeyAction::Release,
                        .key = VirtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier)),
                        .modifiers = ModifiersOf(event.modifiers()),
                        .autoRepeat = event.isAutoRepeat()};
    if (FilterKey(record->handle, key)) return true;
    const bool keyTaken = DeliverKeyToWindow(record->handle, key);
    if (!down || event.text().isEmpty() || !IsWindow(record->handle)) return keyTaken;
    bool charsTaken = false;
    for (const char byte : ToCodePage(event.text())) {
      if (static_cast<unsigned char>(byte) < 0x20 && byte != '\r' && byte != '\b' && byte != '\x1b') continue;
      charsTaken = DeliverEvent(record->handle, TCharEvent{byte, event.isAutoRepeat()}) || charsTaken;
      if (!IsWindow(record->handle)) return true;
    }
    return keyTaken || charsTaken;
  }

  // A widget that does not accept an event passes it on to its parent, which may be watched too.
  bool Duplicate(WindowHandle window, int kind, unsigned long stamp) {
    const bool same = window == lastWindow_ && kind == lastKind_ && stamp == lastStamp_ && stamp != 0;
    lastWindow_ = window;
    lastKind_ = kind;
    lastStamp_ = stamp;
    return same;
  }

  WindowHandle lastWindow_;
  int lastKind_ = 0;
  unsigned long lastStamp_ = 0;
};

Qt::WindowFlags TopLevelFlags(const WindowFrame& frame) {
  // A fixed frame without minimise and maximise boxes is a dialog to the window manager.
  const bool dialog = !frame.Has(FrameOption::SizableFrame) && !frame.Has(FrameOption::MinimizeBox) &&
                      !frame.Has(FrameOption::MaximizeBox);
  Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
  if (frame.Has(FrameOption::StayOnTop)) flags |= Qt::WindowStaysOnTopHint;
  const bool edged =
      frame.Has(FrameOption::Caption) || frame.Has(FrameOption::Border) || frame.Has(FrameOption::DialogFrame);
  if (!edged && frame.IsPopup()) {
    flags |= Qt::FramelessWindowHint;
    return flags;
  }
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (frame.Has(FrameOption::SystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (frame.Has(FrameOption::MinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
  if (frame.Has(FrameOption::MaximizeBox)) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

ButtonType TypeOfButton(WindowHandle window) { return ControlOptionsOf(window).button; }

void NotifyParent(WindowHandle window, std::uint16_t code) {
  const auto record = RecordOf(window);
  if (!record || record->destroyed || !record->parent) return;
  const WindowHandle parent = record->parent;
  const auto id = static_cast<std::uint16_t>(record->controlId);
  Guarded([&] { DeliverEvent(parent, TControlNotice{window, id, code}); });
}

/// An automatic radio button unchecks the other automatic radio buttons of its group: the siblings
/// between the nearest group marks.
void UncheckGroupSiblings(WindowHandle window) {
  const std::vector<WindowHandle> siblings = ChildWindows(ParentOf(window));
  const auto at = std::find(siblings.begin(), siblings.end(), window);
  if (at == siblings.end()) return;
  auto first = at;
  while (first != siblings.begin() && !FrameOf(*first).Has(FrameOption::Group)) --first;
  for (auto it = first; it != siblings.end(); ++it) {
    if (it != first && FrameOf(*it).Has(FrameOption::Group)) break;
    if (*it == window || KindOf(*it) != WindowKind::Button) continue;
    if (TypeOfButton(*it) != ButtonType::AutoRadio) continue;
    if (auto* radio = qobject_cast<QAbstractButton*>(WidgetOf(*it))) radio->setChecked(false);
  }
}

/// A check box of three states steps from clear to ticked to grey, as desktop programs do; Qt's own box
/// steps through grey first.
class CycleCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    if (!isTristate()) return QCheckBox::nextCheckState();
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                  : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
  }
};

QWidget* MakeButton(const RecordPtr& record, QWidget* parent) {
  const WindowHandle window = record->handle;
  const ButtonType type = record->options.button;
  if (type == ButtonType::GroupBox) {
    auto* box = new QGroupBox(parent);
    // A group box is a sibling of the controls it frames and lies below them; clicks go through it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
  }
  QAbstractButton* button = nullptr;
  if (IsCheckType(type)) {
    auto* check = new CycleCheckBox(parent);
    check->setTristate(IsThreeStateType(type));
    button = check;
  } else if (IsRadioType(type)) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false);
    button = radio;
  } else {
    auto* push = new QPushButton(parent);
    push->setAutoDefault(false);
    button = push;
  }
  QObject::connect(button, &QAbstractButton::clicked, button, [window, button] {
    const ButtonType kind = TypeOfButton(window);
    if (button->isCheckable() && !IsAutomaticType(kind)) {
      // Only automatic buttons change their own state; the others wait to be told.
      const QSignalBlocker blocker(button);
      if (auto* check = qobject_cast<QCheckBox*>(button); check && check->isTristate()) {
        check->setCheckState(Qt::Unchecked);
      }
      button->setChecked(!button->isChecked());
    }
    if (kind == ButtonType::AutoRadio) {
      button->setChecked(true);
      UncheckGroupSiblings(window);
    }
    NotifyParent(window, kButtonClicked);
  });
  return button;
}

/// The scroll action of a slider action; nothing for the actions that the window does not report.
std::optional<ScrollAction> ScrollActionOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollAction::LineDown;
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollAction::LineUp;
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollAction::PageDown;
    case QAbstractSlider::SliderPageStepSub:
      return ScrollAction::PageUp;
    case QAbstractSlider::SliderMove:
      return ScrollAction::ThumbTrack;
    default:
      return std::nullopt;
  }
}

/// Reports the bar's actions as scroll events to `target`, with `from` as the scroll bar. The bar
/// itself moves only when told to: a step is taken back at once, and a dragged thumb goes back on
/// release unless the receiver set the position.
void WireScrollBar(QScrollBar* bar, ScrollBarKind kind, std::function<WindowHandle()> target, WindowHandle from) {
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, kind, target, from](int action) {
    const std::optional<ScrollAction> scroll = ScrollActionOf(action);
    if (!scroll) return;
    const int track = bar->sliderPosition();
    if (*scroll != ScrollAction::ThumbTrack) bar->setSliderPosition(bar->value());
    const WindowHandle to = target();
    Guarded([&] { DeliverEvent(to, TScrollEvent{kind, *scroll, track, from}); });
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, kind, target, from] {
    const int track = bar->sliderPosition();
    const WindowHandle to = target();
    Guarded([&] { DeliverEvent(to, TScrollEvent{kind, ScrollAction::ThumbPosition, track, from}); });
    if (IsWindow(to)) bar->setSliderPosition(bar->value());
  });
}

QWidget* MakeScrollBar(const RecordPtr& record, QWidget* parent) {
  const WindowHandle window = record->handle;
  const bool vertical = record->options.bar == ScrollBarOrientation::Vertical;
  auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  bar->setRange(0, 0);
  // A scroll bar control reports to its parent.
  WireScrollBar(
      bar, vertical ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal, [window] { return ParentOf(window); },
      window);
  return bar;
}

/// The scroll bars of a self-painted window report to the window itself, without a scroll bar handle.
void WireOwnScrollBar(WindowHandle window, QScrollBar* bar, ScrollBarKind kind) {
  WireScrollBar(
      bar, kind, [window] { return window; }, WindowHandle());
}

void WatchInput(QWidget* widget) {
  InputBridge::Get().Watch(widget);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) InputBridge::Get().Watch(area->viewport());
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
    InputBridge::Get().Watch(combo->lineEdit());
  }
}

}  // namespace

std::string WidgetText(const WindowRecord& record) {
  QWidget* widget = record.widget.data();
  if (!widget) return {};
  if (widget->isWindow()) return ToCodePage(widget->windowTitle());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ToCodePage(button->text());
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return ToCodePage(box->title());
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return ToCodePage(line->text());
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    return ToCodePage(memo->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")));
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToCodePage(label->property("windowText").toString());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return ToCodePage(combo->currentText());
  return ToCodePage(widget->property("windowText").toString());
}

void SetWidgetText(WindowRecord& record, std::string_view text) {
  QWidget* widget = record.widget.data();
  if (!widget) return;
  const QString value = FromCodePage(text);
  if (widget->isWindow()) {
    widget->setWindowTitle(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(value);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(value);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    QString plain = value;
    memo->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setProperty("windowText", value);
    QString shown = value;
    if (!record.options.text.noPrefix) shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&');
    label->setText(shown.replace(QChar(1), QChar('&')));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (combo->isEditable()) combo->setEditText(value);
  } else {
    widget->setProperty("windowText", value);
  }
}

namespace {

DialogCodes DialogCodeOf(const WindowRecord& record) {
  switch (record.kind) {
    case WindowKind::Button: {
      const ButtonType type = record.options.button;
      if (type == ButtonType::GroupBox) return kDialogCodeStatic;
      if (IsRadioType(type)) return kDialogCodeButton | kDialogCodeRadioButton;
      if (type == ButtonType::DefaultPush) return kDialogCodeDefaultPushButton;
      if (type == ButtonType::Push) return kDialogCodeUndefaultPushButton;
      return kDialogCodeButton;
    }
    case WindowKind::Edit:
      return kDialogCodeWantChars | kDialogCodeHasSetSel | kDialogCodeWantArrows;
    case WindowKind::Memo:
      return kDialogCodeWantChars | kDialogCodeHasSetSel | kDialogCodeWantArrows | kDialogCodeWantAllKeys;
    case WindowKind::ListBox:
    case WindowKind::ComboBox:
    case WindowKind::ScrollBar:
      return kDialogCodeWantArrows;
    case WindowKind::Static:
      return kDialogCodeStatic;
    case WindowKind::Window:
      return 0;
  }
  return 0;
}

}  // namespace

QWidget* MakeWidget(const RecordPtr& record, const WindowSpec& spec) {
  QWidget* parent = WidgetOf(spec.frame.IsChild() ? record->parent : record->owner);
  QWidget* widget = nullptr;
  if (!spec.frame.IsChild() || !parent) {
    auto* host = new HostWidget(record->handle, parent, TopLevelFlags(spec.frame));
    widget = host;
  } else {
    switch (spec.kind) {
      case WindowKind::Window:
        widget = new HostWidget(record->handle, parent, Qt::Widget);
        break;
      case WindowKind::Button:
        widget = MakeButton(record, parent);
        break;
      case WindowKind::Edit: {
        auto* line = new QLineEdit(parent);
        const WindowHandle window = record->handle;
        QObject::connect(line, &QLineEdit::textChanged, line, [window] { NotifyParent(window, kEditChange); });
        widget = line;
        break;
      }
      case WindowKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        const WindowHandle window = record->handle;
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [window] { NotifyParent(window, kEditChange); });
        widget = memo;
        break;
      }
      case WindowKind::ListBox: {
        auto* list = new QListWidget(parent);
        const WindowHandle window = record->handle;
        QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                         [window] { NotifyParent(window, kListSelectionChange); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [window] { NotifyParent(window, kListDoubleClick); });
        widget = list;
        break;
      }
      case WindowKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        const ComboStyle form = spec.options.combo.form;
        combo->setEditable(form == ComboStyle::DropDown || form == ComboStyle::Simple);
        const WindowHandle window = record->handle;
        QObject::connect(combo, &QComboBox::activated, combo,
                         [window] { NotifyParent(window, kComboSelectionChange); });
        QObject::connect(combo, &QComboBox::editTextChanged, combo,
                         [window] { NotifyParent(window, kComboEditChange); });
        widget = combo;
        break;
      }
      case WindowKind::Static:
        widget = new QLabel(parent);
        break;
      case WindowKind::ScrollBar:
        widget = MakeScrollBar(record, parent);
        break;
    }
  }
  WindowTable::Get().Bind(record, widget);
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  widget->setGeometry(spec.bounds.Left, spec.bounds.Top, std::max(spec.bounds.Width(), 0),
                      std::max(spec.bounds.Height(), 0));
  widget->hide();
  if (spec.frame.Has(FrameOption::Disabled)) widget->setEnabled(false);
  ApplyFrameToWidget(*record);
  SetWidgetText(*record, spec.text);
  WatchInput(widget);
  return widget;
}

void ApplyFrameToWidget(WindowRecord& record) {
  QWidget* widget = record.widget.data();
  if (!widget) return;
  const WindowFrame& frame = record.frame;
  const ControlOptions& options = record.options;
  if (widget->isWindow()) {
    const bool visible = widget->isVisible();
    const Qt::WindowFlags flags = TopLevelFlags(frame);
    if (widget->windowFlags() != flags) {
      widget->setWindowFlags(flags);
      if (visible) widget->show();
    }
  }
  if (record.kind != WindowKind::Window || widget->isWindow()) {
    if (record.kind != WindowKind::Static && record.kind != WindowKind::Window) {
      const bool group = record.kind == WindowKind::Button && options.button == ButtonType::GroupBox;
      if (!group) widget->setFocusPolicy(frame.Has(FrameOption::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
  }
  switch (record.kind) {
    case WindowKind::Window: {
      const bool horizontal = frame.Has(FrameOption::HorizontalScrollBar);
      const bool vertical = frame.Has(FrameOption::VerticalScrollBar);
      auto ensure = [&](ScrollBarState& state, Qt::Orientation orientation, bool wanted, ScrollBarKind kind) {
        if (wanted && !state.bar) {
          state.bar = new QScrollBar(orientation, widget);
          state.bar->setRange(0, 0);
          WireOwnScrollBar(record.handle, state.bar, kind);
          state.shown = true;
        }
        if (state.bar) state.shown = wanted;
      };
      ensure(record.horizontal, Qt::Horizontal, horizontal, ScrollBarKind::Horizontal);
      ensure(record.vertical, Qt::Vertical, vertical, ScrollBarKind::Vertical);
      LayoutScrollBars(record);
      break;
    }
    case WindowKind::Button:
      if (auto* push = qobject_cast<QPushButton*>(widget)) push->setDefault(options.button == ButtonType::DefaultPush);
      break;
    case WindowKind::Edit:
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setReadOnly(options.edit.readOnly);
        line->setEchoMode(options.edit.password ? QLineEdit::Password : QLineEdit::Normal);
      }
      break;
    case WindowKind::Memo:
      if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->setReadOnly(options.edit.readOnly);
        memo->setLineWrapMode(options.edit.autoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(frame.Has(FrameOption::HorizontalScrollBar) ? Qt::ScrollBarAsNeeded
                                                                                       : Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(frame.Has(FrameOption::VerticalScrollBar) ? Qt::ScrollBarAsNeeded
                                                                                   : Qt::ScrollBarAlwaysOff);
      }
      break;
    case WindowKind::ListBox:
      if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->setSortingEnabled(options.list.sorted);
        if (options.list.multipleSelection && options.list.extendedSelection) {
          list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        } else if (options.list.multipleSelection) {
          list->setSelectionMode(QAbstractItemView::MultiSelection);
        } else {
          list->setSelectionMode(QAbstractItemView::SingleSelection);
        }
      }
      break;
    case WindowKind::Static:
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        const StaticOptions& text = options.text;
        Qt::Alignment alignment = Qt::AlignLeft;
        if (text.alignment == TextAlignment::Centre) alignment = Qt::AlignHCenter;
        if (text.alignment == TextAlignment::Right) alignment = Qt::AlignRight;
        label->setAlignment(alignment | Qt::AlignTop);
        const bool filled = text.fill != StaticFill::None;
        label->setWordWrap(!filled);
        label->setAutoFillBackground(filled);
        if (filled) {
          QPalette palette = label->palette();
          const QColor colour = text.fill == StaticFill::Black  ? QColor(Qt::black)
                                : text.fill == StaticFill::Grey ? QColor(0x80, 0x80, 0x80)
                                                                : QColor(Qt::white);
          palette.setColor(QPalette::Window, colour);
          label->setPalette(palette);
        }
      }
      break;
    case WindowKind::ComboBox:
    case WindowKind::ScrollBar:
      break;
  }
}

QSize LayoutScrollBars(WindowRecord& record) {
  QWidget* widget = record.widget.data();
  if (!widget) return {};
  int width = widget->width();
  int height = widget->height();
  const int extent = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
  const bool horizontal = record.horizontal.bar && record.horizontal.shown;
  const bool vertical = record.vertical.bar && record.vertical.shown;
  if (vertical) width = std::max(0, width - extent);
  if (horizontal) height = std::max(0, height - extent);
  if (record.horizontal.bar) {
    record.horizontal.bar->setVisible(horizontal);
    if (horizontal) record.horizontal.bar->setGeometry(0, height, width, extent);
  }
  if (record.vertical.bar) {
    record.vertical.bar->setVisible(vertical);
    if (vertical) record.vertical.bar->setGeometry(width, 0, extent, height);
  }
  return {width, height};
}

void FillInvalidBackground(WindowRecord& record) {
  if (record.kind != WindowKind::Window || record.image.IsEmpty() || record.invalid.isEmpty()) return;
  QImage& pixels = record.image.Impl().image;
  QPainter painter(&pixels);
  painter.scale(record.pixelRatio, record.pixelRatio);
  painter.setClipRegion(record.invalid);
  painter.fillRect(QRectF(0, 0, pixels.width() / record.pixelRatio, pixels.height() / record.pixelRatio),
                   QColor::fromRgb(record.background));
}

}  // namespace ventrolo::ui::detail

namespace ventrolo::ui {

DialogCodes DialogCodesOf(WindowHandle window) {
  const detail::RecordPtr record = detail::WindowTable::Get().Find(window);
  if (!record || record->destroyed) return 0;
  const DialogCodes byKind = detail::DialogCodeOf(*record);
  return record->events ? record->events->WantedKeys(byKind) : byKind;
}

TRasterImage* RetainedImageOf(WindowHandle window) {
  const auto record = detail::WindowTable::Get().Find(window);
  return record && !record->image.IsEmpty() ? &record->image : nullptr;
}

double PixelRatioOf(WindowHandle window) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record || !record->widget) return 1.0;
  return record->image.IsEmpty() ? record->widget->devicePixelRatioF() : record->pixelRatio;
}

double ScreenPixelRatio() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app ? app->devicePixelRatio() : 1.0;
}

std::unique_ptr<TDeviceContext> CreateScaledContext(TRasterImage& image, double ratio) {
  constexpr int kRatioScale = 100;
  const int scaled = std::max(1, static_cast<int>(std::lround(ratio * kRatioScale)));
  auto context = CreateRasterContext(image, static_cast<int>(std::lround(kScreenPixelsPerInch * ratio)));
  TMapping mapping;
  mapping.WindowExt = {kRatioScale, kRatioScale};
  mapping.ViewportExt = {scaled, scaled};
  context->SetMapping(mapping);
  return context;
}

std::unique_ptr<TDeviceContext> CreateWindowContext(WindowHandle window) {
  TRasterImage* image = RetainedImageOf(window);
  if (!image) return nullptr;
  return CreateScaledContext(*image, PixelRatioOf(window));
}

void FlushRetainedImage(WindowHandle window, const TRect& rect) {
  if (QWidget* widget = detail::WidgetOf(window)) widget->update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void SetBackgroundColour(WindowHandle window, std::uint32_t rgb) {
  if (const auto record = detail::WindowTable::Get().Find(window)) record->background = rgb & 0xFFFFFF;
}

void InvalidateWindow(WindowHandle window) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record || !record->widget) return;
  if (record->kind == WindowKind::Window) {
    const QSize client = detail::LayoutScrollBars(*record);
    record->invalid += QRect(0, 0, client.width(), client.height());
  }
  record->widget->update();
}

void InvalidateRect(WindowHandle window, const TRect& rect) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record || !record->widget || rect.IsEmpty()) return;
  const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
  if (record->kind == WindowKind::Window) record->invalid += area;
  record->widget->update(area);
}

void UpdateWindow(WindowHandle window) {
  if (QWidget* widget = detail::WidgetOf(window)) widget->repaint();
}

bool HasScrollBar(WindowHandle window, ScrollBarKind bar) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record) return false;
  const auto& state = bar == ScrollBarKind::Horizontal ? record->horizontal : record->vertical;
  return state.bar && state.shown;
}

namespace {
detail::ScrollBarState* StateOf(WindowHandle window, ScrollBarKind bar) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record) return nullptr;
  auto& state = bar == ScrollBarKind::Horizontal ? record->horizontal : record->vertical;
  return state.bar ? &state : nullptr;
}

void ApplyScroll(detail::ScrollBarState& state) {
  const int page = std::max(state.page, 0);
  const int last = std::max(state.min, page > 0 ? state.max - page + 1 : state.max);
  state.position = std::clamp(state.position, state.min, last);
  const QSignalBlocker blocker(state.bar.data());
  state.bar->setRange(state.min, last);
  state.bar->setPageStep(std::max(page, 1));
  state.bar->setValue(state.position);
}
}  // namespace

void ShowScrollBar(WindowHandle window, ScrollBarKind bar, bool show) {
  const auto record = detail::WindowTable::Get().Find(window);
  if (!record || record->kind != WindowKind::Window) return;
  record->frame.Set(ScrollBarOption(bar), show);
  detail::ApplyFrameToWidget(*record);
}

void SetScrollRange(WindowHandle window, ScrollBarKind bar, ScrollRange range) {
  if (auto* state = StateOf(window, bar)) {
    state->min = range.min;
    state->max = std::max(range.min, range.max);
    ApplyScroll(*state);
  }
}

ScrollRange ScrollRangeOf(WindowHandle window, ScrollBarKind bar) {
  const auto* state = StateOf(window, bar);
  return state ? ScrollRange{state->min, state->max} : ScrollRange{};
}

int SetScrollPosition(WindowHandle window, ScrollBarKind bar, int position) {
  auto* state = StateOf(window, bar);
  if (!state) return 0;
  const int old = state->position;
  state->position = position;
  ApplyScroll(*state);
  return old;
}

int ScrollPositionOf(WindowHandle window, ScrollBarKind bar) {
  const auto* state = StateOf(window, bar);
  return state ? state->position : 0;
}

void SetScrollPage(WindowHandle window, ScrollBarKind bar, int page) {
  if (auto* state = StateOf(window, bar)) {
    state->page = page;
    ApplyScroll(*state);
  }
}

}  // namespace ventrolo::ui
