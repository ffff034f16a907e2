#include "controls/forms/caption_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "base/settings.h"
#include "controls/dialogs/dialog_bounds.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kBarHeight = 24;
constexpr std::int32_t kButtonInset = 3;
constexpr std::int32_t kTitleIndent = 8;

const QColor kActiveBar(0x1F, 0x4A, 0x7A);  // a dark slate blue
const QColor kInactiveBar(0x80, 0x8C, 0x9C);
const QColor kTitleText(Qt::white);
/// The face of a caption button under the pointer or pressed.
const QColor kButtonFace(0x3F, 0x6A, 0x9A);
constexpr int kGlyphInset = 6;
constexpr qreal kGlyphPen = 2.0;

/// The close glyph: a cross in the title's colour, drawn for the device pixels of the button.
QIcon CrossIcon(const QWidget& button) {
  const qreal ratio = button.devicePixelRatioF();
  QPixmap pixmap(button.size() * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kTitleText, kGlyphPen));
  const QRectF glyph =
      QRectF(QPointF(0, 0), QSizeF(button.size())).adjusted(kGlyphInset, kGlyphInset, -kGlyphInset, -kGlyphInset);
  painter.drawLine(glyph.topLeft(), glyph.bottomRight());
  painter.drawLine(glyph.bottomLeft(), glyph.topRight());
  return QIcon(pixmap);
}

}  // namespace

// ---- Caption buttons -------------------------------------------------------------------------------------------

TQORCaptionButton::TQORCaptionButton(TQORCaptionBar& bar) : QToolButton(&bar), bar_(bar) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  const int size = kBarHeight - 2 * kButtonInset;
  setFixedSize(size, size);
  connect(this, &QToolButton::clicked, this, [this] { Click(); });
  bar_.Attach(*this);
}

void TQORCaptionButton::Click() {
  if (OnButtonClick) OnButtonClick();
}

QWidget& TQORCaptionButton::Panel() const { return bar_.Panel(); }

TQORCloseCaptionButton::TQORCloseCaptionButton(TQORCaptionBar& bar) : TQORCaptionButton(bar) {
  setIconSize(size());
  setIcon(CrossIcon(*this));
  setToolTip(QStringLiteral("Close"));
}

void TQORCloseCaptionButton::Click() { Panel().close(); }

TQORHidePanelButton::TQORHidePanelButton(TQORCaptionBar& bar) : TQORCaptionButton(bar) { ShowState(); }

void TQORHidePanelButton::ShowState() {
  // A triangle pointing up hides the panel; pointing down it shows the panel again.
  setArrowType(collapsed_ ? Qt::DownArrow : Qt::UpArrow);
  setToolTip(collapsed_ ? QStringLiteral("Show the panel") : QStringLiteral("Hide the panel"));
}

void TQORHidePanelButton::SetCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  QWidget& panel = Panel();
  if (panel.isVisible() && (panel.isMaximized() || panel.isMinimized())) panel.showNormal();
  collapsed_ = collapsed;
  ShowState();
  auto* listener = dynamic_cast<ICollapsingPanel*>(&panel);
  if (listener) listener->CollapseChanging(collapsed);
  if (collapsed) {
    savedWidth_ = panel.width();
    savedHeight_ = panel.height();
    minimumHeight_ = panel.minimumHeight();
    maximumHeight_ = panel.maximumHeight();
    panel.setFixedHeight(TQORCaptionBar::BarHeight());
    panel.resize(savedWidth_, TQORCaptionBar::BarHeight());
  } else {
    panel.setMinimumHeight(minimumHeight_);
    panel.setMaximumHeight(maximumHeight_);
    panel.resize(savedWidth_, savedHeight_);
  }
  if (listener) listener->CollapseChanged(collapsed);
}

std::string TQORHidePanelButton::StateKey(std::string_view key) const {
  if (!key.empty()) return std::string(key);
  return std::string(kDialogsKey) + "\\" + Panel().objectName().toStdString();
}

void TQORHidePanelButton::SaveState(std::string_view key) const {
  const std::string at = StateKey(key);
  UserRegWriteBool(at, kHideButtonPressedValue, collapsed_);
  UserRegWriteDWord(at, kHideButtonSavedHeightValue, static_cast<std::uint32_t>(savedHeight_));
}

void TQORHidePanelButton::LoadState(std::string_view key) {
  const std::string at = StateKey(key);
  bool collapsed = false;
  std::int32_t height = 0;
  if (!UserRegReadBool(at, kHideButtonPressedValue, collapsed) ||
      !UserRegReadInt(at, kHideButtonSavedHeightValue, height)) {
    return;
  }
  SetCollapsed(collapsed);
  savedHeight_ = height;
}

// ---- The bar -----------------------------------------------------------------------------------------------------

TQORCaptionBar::TQORCaptionBar(QWidget& panel)
    : QWidget(&panel), panel_(panel), row_(new QHBoxLayout(this)), title_(new QLabel(this)) {
  // The desktop's frame gives way to the bar.
  panel.setWindowFlag(Qt::FramelessWindowHint);
  // The panel's own widgets lie below the bar.
  panel.setContentsMargins(0, kBarHeight, 0, 0);
  setFixedHeight(kBarHeight);
  row_->setContentsMargins(kTitleIndent, kButtonInset, kButtonInset, kButtonInset);
  row_->setSpacing(kButtonInset);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, kTitleText);
  palette.setColor(QPalette::ButtonText, kTitleText);
  palette.setColor(QPalette::Button, kButtonFace);
  setPalette(palette);
  title_->setText(panel.windowTitle());
  row_->addWidget(title_, 1);
  close_ = new TQORCloseCaptionButton(*this);
  panel.installEventFilter(this);
  FitToPanel();
}

std::int32_t TQORCaptionBar::BarHeight() { return kBarHeight; }

void TQORCaptionBar::Attach(TQORCaptionButton& button) {
  // The first button (close) stands at the right edge, each later one to the left of those before.
  row_->insertWidget(1, &button);
  buttons_.push_back(&button);
}

void TQORCaptionBar::FitToPanel() {
  setGeometry(0, 0, panel_.width(), kBarHeight);
  raise();
}

bool TQORCaptionBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &panel_) {
    switch (event->type()) {
      case QEvent::Resize:
        FitToPanel();
        break;
      case QEvent::WindowTitleChange:
        title_->setText(panel_.windowTitle());
        break;
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
        update();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TQORCaptionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), panel_.isActiveWindow() ? kActiveBar : kInactiveBar);
}

void TQORCaptionBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragStart_ = event->globalPosition().toPoint();
  panelAtDragStart_ = panel_.pos();
}

void TQORCaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  panel_.move(panelAtDragStart_ + event->globalPosition().toPoint() - dragStart_);
}

void TQORCaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
}

}  // namespace ventrolo
