#include "controls/lists/float_list_box.h"

#include <algorithm>

#include "controls/lists/list_messages.h"
#include "controls/lists/list_owner.h"
#include "controls/lists/popup_geometry.h"
#include "graphics/colors.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/geometry.h"
#include "ports/port/gui_fonts.h"

namespace ventrolo {
namespace {

/// Room for the border above and below the rows.
constexpr std::int32_t kRowsExtra = 2;
/// Room beside the longest text of a fitted list.
constexpr std::int32_t kTextExtra = 10;
constexpr std::int32_t kTextIndent = 3;
/// Width of the bar that shows which part of a long list is in view.
constexpr std::int32_t kScrollMarkWidth = 4;

TColor SystemColor(TSystemColor which) { return ResolveColor(SystemColorRef(which)); }

}  // namespace

TFloatListBox::TFloatListBox(ui::WinControl* owner, std::int32_t minChars) : TCustomListWnd(owner), MinChars(minChars) {
  rowHeight_ = std::max(Port->Font().Height(), 1);
}

const MessageClass& TFloatListBox::StaticClass() {
  static const MessageClass kClass("TFloatListBox", &TCustomListWnd::StaticClass());
  return kClass;
}

std::int32_t TFloatListBox::AddString(std::string_view text) {
  items_.emplace_back(text.substr(0, kFloatListMaxText));
  if (Window()) ui::InvalidateWindow(Window());
  return GetCount() - 1;
}

std::string TFloatListBox::GetItemText(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return {};
  return items_[static_cast<std::size_t>(index)];
}

TRect TFloatListBox::ClientArea() const { return InnerRect(); }

bool TFloatListBox::SetTopIndex(std::int32_t index) {
  if (index < 0 || index >= GetCount()) return false;
  // The list never scrolls past the point where its last item is at the bottom.
  const std::int32_t rows = std::max(ClientArea().Height() / rowHeight_, 1);
  index = std::min(index, std::max(GetCount() - rows, 0));
  if (index == top_) return true;
  top_ = index;
  if (Window()) ui::InvalidateWindow(Window());
  return true;
}

void TFloatListBox::SetSelIndex(std::int32_t index) {
  if (index < -1 || index >= GetCount() || index == selected_) return;
  selected_ = index;
  if (index >= 0) {
    if (index < top_) {
      SetTopIndex(index);
    } else if (const std::int32_t last = LastFullyVisible(); last >= 0 && index > last) {
      SetTopIndex(top_ + (index - last));
    }
  }
  if (Window()) ui::InvalidateWindow(Window());
}

bool TFloatListBox::GetItemRect(std::int32_t index, TRect& rect) const {
  rect = {};
  if (index < 0 || index >= GetCount()) return false;
  const TRect client = ClientArea();
  const std::int32_t top = client.Top + (index - top_) * rowHeight_;
  rect = {client.Left, top, client.Right, top + rowHeight_};
  return true;
}

std::int32_t TFloatListBox::LastFullyVisible() const {
  if (GetTopIndex() < 0) return -1;
  const TRect client = ClientArea();
  std::int32_t last = top_;
  for (std::int32_t index = top_; index < GetCount(); ++index) {
    TRect r;
    if (!GetItemRect(index, r) || r.Bottom > client.Bottom) break;
    last = index;
  }
  return last;
}

void TFloatListBox::DropDown(const std::vector<std::string>* items, std::int32_t index, bool fitTexts) {
  if (!Window() && !CreateElement()) {
    Release();
    return;
  }
  if (items) {
    for (const std::string& text : *items) AddString(text);
    SetSelIndex(index);
  }
  SizeAndPlace(fitTexts && items);
  if (selected_ >= 0) SetSelIndex(std::exchange(selected_, -1));
  TCustomListWnd::DropDown();
  if (!Window()) return;
  ui::SetActiveWindow(Window());
  ui::SetFocus(Window());
}

void TFloatListBox::SizeAndPlace(bool fitTexts) {
  const std::int32_t rows = std::clamp(GetCount(), 1, kFloatListMaxRows);
  const std::int32_t height = rowHeight_ * rows + kRowsExtra;
  std::int32_t width = Port->Font().CharWidthW() * MinChars;
  if (fitTexts) {
    for (const std::string& text : items_) width = std::max(width, Port->Font().TextWidth(text) + kTextExtra);
  }
  const ui::WindowHandle owner = OwnerWindow();
  if (!owner) {
    SetBounds(ui::RectOfSize(0, 0, width, height));
    return;
  }
  // The edges are those of the monitor that holds the owner, so the list opens at its button there too.
  const TRect ownerRect = ScreenClientRect(owner);
  const TRect monitor = ui::WorkAreaOf(owner);
  std::int32_t top = ownerRect.Bottom - 1;
  std::int32_t left = std::max(monitor.Left, ownerRect.Left);
  if (monitor.Bottom < top + height) top = ownerRect.Top - height + 1;
  if (left + width > monitor.Right) left = monitor.Right - width;
  SetBounds(ui::RectOfSize(left, top, width, height));
}

void TFloatListBox::Paint(TDeviceContext& dc, TPaintInfo&) {
  const TRect client = ClientArea();
  Port->BeginDraw(&dc);
  DrawBorder(*Port);
  Port->Pen().SetNone();
  Port->Brush().SetSolid(SystemColor(TSystemColor::Window));
  Port->FillRect(client);
  const std::int32_t last = std::min(GetCount() - 1, top_ + client.Height() / rowHeight_);
  for (std::int32_t index = top_; index <= last; ++index) {
    TRect r;
    if (!GetItemRect(index, r)) break;
    const bool selected = index == selected_;
    if (selected) {
      Port->Brush().SetSolid(SystemColor(TSystemColor::Highlight));
      Port->FillRect(r);
    }
    Port->Font().SetColor(SystemColor(selected ? TSystemColor::HighlightText : TSystemColor::WindowText));
    Port->TextInRect({r.Left + kTextIndent, r.Top, r.Right - kScrollMarkWidth, r.Bottom}, items_[index],
                     kAlignLeft | kAlignMiddle);
  }
  // A long list shows where its view lies.
  const std::int32_t rows = std::max(client.Height() / rowHeight_, 1);
  if (GetCount() > rows) {
    const std::int32_t span = client.Height();
    const std::int32_t markTop = client.Top + span * top_ / GetCount();
    const std::int32_t markBottom = client.Top + span * std::min(top_ + rows, GetCount()) / GetCount();
    Port->Brush().SetSolid(SystemColor(TSystemColor::ButtonShadow));
    Port->FillRect({client.Right - kScrollMarkWidth, markTop, client.Right, std::max(markBottom, markTop + 2)});
  }
  Port->EndDraw();
}

void TFloatListBox::Choose() {
  if (IListOwner* owner = ListOwnerOf(OwnerWindow())) owner->ListChosen(0, selected_);
  if (OwnerCtrl) RequestClose();
}

// With the button held: one item scrolls for each move past an edge, and the selection follows the height of
// the pointer.
void TFloatListBox::TrackTo(TPoint p, bool scroll) {
  const TRect client = ClientArea();
  if (scroll) {
    if (p.Y < client.Top && top_ > 0) {
      SetTopIndex(top_ - 1);
    } else if (p.Y > client.Bottom && LastFullyVisible() < GetCount() - 1) {
      SetTopIndex(top_ + 1);
    }
  }
  const std::int32_t last = LastFullyVisible();
  std::int32_t chosen = top_;
  for (std::int32_t index = top_; index <= last; ++index) {
    TRect r;
    if (!GetItemRect(index, r)) break;
    if (r.Top <= p.Y) chosen = index;
  }
  if (last >= 0) SetSelIndex(chosen);
}

bool TFloatListBox::PointerEvent(const ui::TPointerEvent& event) {
  if (event.IsPress(ui::kLeftButton)) {
    Pressed(event.point);
  } else if (event.IsRelease(ui::kLeftButton)) {
    if (!tracking_) return true;
    tracking_ = false;
    if (Window() && ui::CaptureWindow() == Window()) ui::ReleaseCapture();
    Choose();
  } else if (event.action == ui::PointerAction::Move) {
    if (tracking_) TrackTo(event.point, true);
  } else {
    return TCustomListWnd::PointerEvent(event);
  }
  return true;
}

void TFloatListBox::Pressed(TPoint p) {
  if (GetTopIndex() < 0 || !Window()) return;
  const TRect client = ClientArea();
  for (std::int32_t index = top_; index < GetCount(); ++index) {
    TRect r;
    if (!GetItemRect(index, r)) break;
    r.Bottom = std::min(r.Bottom, client.Bottom);
    if (r.IsEmpty()) break;
    if (r.Contains(p)) SetSelIndex(index);
  }
  tracking_ = true;
  ui::SetCapture(Window());
}

void TFloatListBox::CaptureLost() { tracking_ = false; }

bool TFloatListBox::WheelEvent(const ui::TWheelEvent& event) {
  if (event.delta > 0 && top_ > 0) SetTopIndex(top_ - 1);
  if (event.delta < 0) SetTopIndex(top_ + 1);
  return true;
}

bool TFloatListBox::KeyEvent(const ui::TKeyEvent& event) {
  if (event.action != ui::KeyAction::Press) return TCustomListWnd::KeyEvent(event);
  const std::int32_t count = GetCount();
  const std::int32_t page = std::max(LastFullyVisible() - top_, 1);
  switch (event.key) {
    case ui::key::kReturn:
      Choose();
      return true;
    case ui::key::kUp:
      if (count > 0) SetSelIndex(selected_ <= 0 ? 0 : selected_ - 1);
      return true;
    case ui::key::kDown:
      if (count > 0) SetSelIndex(std::min(selected_ + 1, count - 1));
      return true;
    case ui::key::kHome:
      if (count > 0) SetSelIndex(0);
      return true;
    case ui::key::kEnd:
      if (count > 0) SetSelIndex(count - 1);
      return true;
    case ui::key::kPrior:
      if (count > 0) SetSelIndex(std::max(selected_ - page, 0));
      return true;
    case ui::key::kNext:
      if (count > 0) SetSelIndex(std::min(selected_ + page, count - 1));
      return true;
    default:
      return TCustomListWnd::KeyEvent(event);
  }
}

}  // namespace ventrolo
