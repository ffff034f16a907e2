#include "controls/dialogs/dlg_size_info.h"

#include <QEvent>
#include <QScreen>
#include <algorithm>

#include "controls/dialogs/dialog_bounds.h"

namespace ventrolo {
namespace {

TRect RectOf(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

TDlgSizeInfo::TDlgSizeInfo(QWidget& dialog, std::string_view name, TDlgSizeOptions options)
    : QObject(&dialog), dialog_(&dialog), name_(name), options_(options) {
  baseClient_ = ClientRect();
}

TDlgSizeInfo::~TDlgSizeInfo() {
  if (!name_.empty()) SaveBounds();
}

void TDlgSizeInfo::Watch() {
  if (dialog_) dialog_->installEventFilter(this);
}

bool TDlgSizeInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialog_) {
    switch (event->type()) {
      case QEvent::Show:
        if (!applied_) Restore();
        break;
      case QEvent::Resize:
        if (applied_) ApplyOnce();
        break;
      case QEvent::Hide:
        if (!name_.empty()) SaveBounds();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

TRect TDlgSizeInfo::ClientRect() const { return dialog_ ? TRect{0, 0, dialog_->width(), dialog_->height()} : TRect{}; }

// A control's geometry is in its parent's coordinates; the parent may lie below the dialog.
TRect TDlgSizeInfo::RectInDialog(const QWidget& control) const {
  const QPoint topLeft = control.mapTo(dialog_, QPoint(0, 0));
  return {topLeft.x(), topLeft.y(), topLeft.x() + control.width(), topLeft.y() + control.height()};
}

void TDlgSizeInfo::MoveInDialog(QWidget& control, const TRect& rect) const {
  QWidget* parent = control.parentWidget();
  const QPoint topLeft =
      parent && parent != dialog_ ? parent->mapFrom(dialog_, QPoint(rect.Left, rect.Top)) : QPoint(rect.Left, rect.Top);
  control.setGeometry(topLeft.x(), topLeft.y(), rect.Width(), rect.Height());
}

void TDlgSizeInfo::AddControl(QWidget* control, Anchors anchors) {
  if (!control || !dialog_ || !dialog_->isAncestorOf(control)) return;
  items_.push_back({control, RectInDialog(*control), anchors});
}

void TDlgSizeInfo::ApplyOnce() { ApplyLayout(ClientRect()); }

TRect TDlgSizeInfo::AnchoredRect(const TDlgSizeInfoItem& item, const TRect& base, const TRect& now) {
  TRect r = item.Rect;
  const std::int32_t dx = now.Right - base.Right;
  const std::int32_t dy = now.Bottom - base.Bottom;
  if (item.Anchor & kAnchorLeftToRight) r.Left += dx;
  if (item.Anchor & kAnchorTopToBottom) r.Top += dy;
  if (item.Anchor & kAnchorRightToRight) r.Right += dx;
  if (item.Anchor & kAnchorBottomToBottom) r.Bottom += dy;
  return r;
}

void TDlgSizeInfo::ApplyLayout(const TRect& newClient) {
  if (applied_) {
    for (const TDlgSizeInfoItem& item : items_) {
      if (item.Control) MoveInDialog(*item.Control, AnchoredRect(item, baseClient_, newClient));
    }
  } else if (!options_.NoInitialLoad) {
    LoadBounds();
  }
  applied_ = true;
}

void TDlgSizeInfo::ApplyMinSize(TRect& rect) const {
  rect.Right = std::max(rect.Right, rect.Left + minWidth_);
  rect.Bottom = std::max(rect.Bottom, rect.Top + minHeight_);
}

void TDlgSizeInfo::SetMinimumSize(std::int32_t width, std::int32_t height) {
  minWidth_ = width;
  minHeight_ = height;
  if (!dialog_) return;
  // The minimum is the window's, frame included; Qt's is the client area's.
  const QSize frame = dialog_->frameGeometry().size() - dialog_->size();
  dialog_->setMinimumSize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
}

void TDlgSizeInfo::PlaceWindow(const TRect& bounds) const {
  TRect placed = bounds;
  ApplyMinSize(placed);
  const QSize frame = dialog_->frameGeometry().size() - dialog_->size();
  dialog_->resize(placed.Width() - frame.width(), placed.Height() - frame.height());
  dialog_->move(placed.Left, placed.Top);
}

void TDlgSizeInfo::LoadBounds() {
  applied_ = true;
  const std::optional<TRect> bounds = ReadDialogBounds(name_);
  if (!bounds || !dialog_) return;
  PlaceWindow(*bounds);
  if (options_.KeepPosition) return;
  const QScreen* screen = dialog_->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = dialog_->frameGeometry();
  dialog_->move(area.left() + (area.width() - std::min(frame.width(), area.width())) / 2,
                area.top() + (area.height() - std::min(frame.height(), area.height())) / 2);
}

void TDlgSizeInfo::LoadBoundsKeepPos() {
  if (const std::optional<TRect> bounds = ReadDialogBounds(name_); bounds && dialog_) PlaceWindow(*bounds);
}

void TDlgSizeInfo::SaveBounds() {
  if (dialog_) WriteDialogBounds(name_, RectOf(dialog_->frameGeometry()));
}

void TDlgSizeInfo::Restore() {
  LoadBounds();
  ApplyOnce();
}

void TDlgSizeInfo::Recapture() {
  baseClient_ = ClientRect();
  for (TDlgSizeInfoItem& item : items_) {
    if (item.Control) item.Rect = RectInDialog(*item.Control);
  }
}

}  // namespace ventrolo
