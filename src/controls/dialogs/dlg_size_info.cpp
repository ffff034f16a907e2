#include "controls/dialogs/dlg_size_info.h"

#include <algorithm>

#include "controls/dialogs/dialog_bounds.h"
#include "owl/window_state.h"

namespace ventrolo {

TDlgSizeInfo::TDlgSizeInfo(ui::WindowHandle dialog, std::string_view name, TDlgSizeOptions options)
    : dialog_(dialog), baseClient_(ui::ClientRect(dialog)), name_(name), options_(options) {}

TDlgSizeInfo::~TDlgSizeInfo() {
  if (!name_.empty()) SaveBounds();
}

// A child's window rectangle is in its parent's client coordinates; the parent may lie below the dialog.
TRect TDlgSizeInfo::RectInDialog(ui::WindowHandle control) const {
  const TRect own = ui::WindowRect(control);
  const ui::WindowHandle parent = ui::ParentOf(control);
  if (parent == dialog_) return own;
  const TPoint topLeft = ui::ScreenToClient(dialog_, ui::ClientToScreen(parent, {own.Left, own.Top}));
  return {topLeft.X, topLeft.Y, topLeft.X + own.Width(), topLeft.Y + own.Height()};
}

void TDlgSizeInfo::MoveInDialog(ui::WindowHandle control, const TRect& rect) const {
  const ui::WindowHandle parent = ui::ParentOf(control);
  if (parent == dialog_) {
    ui::MoveWindow(control, rect);
    return;
  }
  const TPoint topLeft = ui::ScreenToClient(parent, ui::ClientToScreen(dialog_, {rect.Left, rect.Top}));
  ui::MoveWindow(control, {topLeft.X, topLeft.Y, topLeft.X + rect.Width(), topLeft.Y + rect.Height()});
}

void TDlgSizeInfo::AddControl(ui::WindowHandle control, Anchors anchors) {
  if (!ui::IsWindow(control)) return;
  items_.push_back({control, RectInDialog(control), anchors});
}

void TDlgSizeInfo::ApplyOnce() { ApplyLayout(ui::ClientRect(dialog_)); }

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
      if (ui::IsWindow(item.Wnd)) MoveInDialog(item.Wnd, AnchoredRect(item, baseClient_, newClient));
    }
  } else if (!options_.NoInitialLoad) {
    LoadBounds();
  }
  applied_ = true;
}

void TDlgSizeInfo::ApplyMinSize(TRect& rect) const {
  rect.Right = std::max(rect.Right, rect.Left + MinWidth);
  rect.Bottom = std::max(rect.Bottom, rect.Top + MinHeight);
}

void TDlgSizeInfo::LoadBounds() {
  applied_ = true;
  const std::optional<TRect> bounds = ReadDialogBounds(name_);
  if (!bounds) return;
  ui::MoveWindow(dialog_, *bounds);
  if (!options_.KeepPosition) CenterWindowOnMonitor(dialog_);
}

void TDlgSizeInfo::LoadBoundsKeepPos() {
  if (const std::optional<TRect> bounds = ReadDialogBounds(name_)) ui::MoveWindow(dialog_, *bounds);
}

void TDlgSizeInfo::SaveBounds() { WriteDialogBounds(name_, ui::WindowRect(dialog_)); }

void TDlgSizeInfo::Restore() {
  LoadBounds();
  ApplyOnce();
}

void TDlgSizeInfo::Recapture() {
  baseClient_ = ui::ClientRect(dialog_);
  for (TDlgSizeInfoItem& item : items_) {
    if (ui::IsWindow(item.Wnd)) item.Rect = RectInDialog(item.Wnd);
  }
}

}  // namespace ventrolo
