#include "controls/lists/custom_list_window.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/resources.h"
#include "controls/lists/list_messages.h"
#include "controls/lists/list_owner.h"
#include "controls/lists/popup_geometry.h"
#include "owl/owl_application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/geometry.h"
#include "platform/ui/paint.h"
#include "ports/port/gui_fonts.h"
#include "screen/window/window_port.h"

namespace ventrolo {
namespace {

// The list draws its own border: a bordered popup would get the window manager's frame.
constexpr ui::WindowFrame kListWindowStyle = ui::WindowFrame(ui::FrameKind::Popup, {ui::FrameOption::ClipSiblings});
/// The window is this much larger than its cells: border and margin.
constexpr std::int32_t kCellMargin = 3;
constexpr std::int32_t kTopLineExtra = 4;
constexpr std::int32_t kHotFrameWidth = 2;
constexpr TColor kHotFrameColor = 0x00FFFF00;

}  // namespace

// TCustomListWnd

TCustomListWnd::TCustomListWnd(ui::WinControl* owner)
    : TWindow(nullptr, ""), Port(std::make_unique<TClientPort>()), OwnerCtrl(owner) {
  SetStyle(kListWindowStyle);
  if (owner) {
    owner->InsertComponent(this);
    if (owner->HandleAllocated()) SetParentWindow(TopLevelOf(owner->HandleIfAllocated()));
  }
  UseArialFont(*Port);
}

TCustomListWnd::~TCustomListWnd() {
  if (Window() && TimerId != 0) ui::KillTimer(Window(), kListHoverTimerId);
  if (AccelSuspended) {
    if (TOWLApplication* application = OWLApplication()) application->ResumeAccelerators();
  }
}

const MessageClass& TCustomListWnd::StaticClass() {
  static const MessageClass kClass("TCustomListWnd", &TWindow::StaticClass());
  return kClass;
}

ui::WindowHandle TCustomListWnd::OwnerWindow() const {
  return OwnerCtrl && OwnerCtrl->HandleAllocated() ? OwnerCtrl->HandleIfAllocated() : ui::WindowHandle();
}

bool TCustomListWnd::CanClose() {
  if (TimerId != 0) {
    if (Window()) ui::KillTimer(Window(), kListHoverTimerId);
    TimerId = 0;
  }
  if (IListOwner* owner = ListOwnerOf(OwnerWindow())) owner->ListClosed(nullptr);
  OwnerCtrl = nullptr;
  if (AccelSuspended) {
    AccelSuspended = false;
    if (TOWLApplication* application = OWLApplication()) application->ResumeAccelerators();
  }
  return true;
}

TPoint TCustomListWnd::PlaceBelow(const TRect& ownerRect, std::int32_t width, std::int32_t height,
                                  const TRect& monitor) {
  TPoint at{ownerRect.Left, ownerRect.Bottom - 1};
  // The monitor's last pixel row and column are at Bottom - 1 and Right - 1.
  const std::int32_t lastRow = monitor.Bottom - 1;
  const std::int32_t lastColumn = monitor.Right - 1;
  if (at.Y + height > lastRow) at.Y = ownerRect.Top - height + 1;
  if (at.X + width > lastColumn) at.X = lastColumn - width;
  return at;
}

void TCustomListWnd::SetupWindow() {
  TWindow::SetupWindow();
  const ui::WindowHandle owner = OwnerWindow();
  if (!owner || !Window()) return;
  const TRect bounds = Bounds();
  const TPoint at = PlaceBelow(ScreenClientRect(owner), bounds.Width(), bounds.Height(), ui::WorkAreaOf(owner));
  SetBounds(ui::RectOfSize(at.X, at.Y, bounds.Width(), bounds.Height()));
}

void TCustomListWnd::DropDown() {
  if (TOWLApplication* application = OWLApplication()) {
    application->SuspendAccelerators();
    AccelSuspended = true;
  }
  if (!Window() && !CreateElement()) {
    Release();
    return;
  }
  ui::ShowWindow(Window(), ui::ShowCommand::ShowNA);
  SetVisible(true);
  ui::InvalidateWindow(Window());
  releasesSeen_ = ui::LeftButtonUpCount();
  ui::SetTimer(Window(), kListHoverTimerId, kListHoverPeriodMs);
  TimerId = kListHoverTimerId;
}

void TCustomListWnd::RequestClose() {
  if (Window()) ui::PostCall(Window(), [this] { CloseList(); });
}

TRect TCustomListWnd::InnerRect() const {
  const TRect bounds = Bounds();
  return {kListBorder, kListBorder, bounds.Width() - kListBorder, bounds.Height() - kListBorder};
}

void TCustomListWnd::DrawBorder(TDCPort& port) {
  const TRect bounds = Bounds();
  port.Pen().SetSolid(1, kListBorderColor);
  port.Brush().SetNone();
  port.Rectangle(0, 0, bounds.Width() - 1, bounds.Height() - 1);
}

void TCustomListWnd::MouseMoved(TPoint) {}
void TCustomListWnd::LeftButtonUp(TPoint) {}
bool TCustomListWnd::RightButtonUp(TPoint) { return false; }
void TCustomListWnd::MouseLeft() {}

bool TCustomListWnd::PointerEvent(const ui::TPointerEvent& event) {
  if (event.action == ui::PointerAction::Move) {
    MouseMoved(event.point);
  } else if (event.IsRelease(ui::kLeftButton)) {
    LeftButtonUp(event.point);
    if (OwnerCtrl) RequestClose();
  } else if (event.IsRelease(ui::kRightButton)) {
    if (RightButtonUp(event.point) && OwnerCtrl) RequestClose();
  } else {
    return TWindow::PointerEvent(event);
  }
  return true;
}

void TCustomListWnd::CloseList() {
  // Several reasons to close may be posted before the list goes; the first one closes it.
  if (closing_) return;
  closing_ = true;
  CloseWindow();
}

// The list never takes the activation, so a press elsewhere stands for its deactivation: the tick that sees
// one asks the list to close.
void TCustomListWnd::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id != kListHoverTimerId || !Window()) {
    TWindow::TimerEvent(event);
    return;
  }
  const TPoint cursor = ui::CursorPosition();
  const bool inside = ScreenClientRect(Window()).Contains(cursor);
  if (!inside) MouseLeft();
  // A press on the owner is the owner's: it closes the list itself when it wants to.
  const ui::WindowHandle owner = OwnerWindow();
  const bool onOwner = owner && ScreenClientRect(owner).Contains(cursor);
  const std::uint64_t releases = ui::LeftButtonUpCount();
  const bool pressed =
      releases != releasesSeen_ || ui::IsKeyDown(ui::key::kLButton) || ui::IsKeyDown(ui::key::kRButton);
  releasesSeen_ = releases;
  if (pressed && !inside && !onOwner && OwnerCtrl) RequestClose();
}

// TCustomIndexListWnd

TCustomIndexListWnd::TCustomIndexListWnd(ui::WinControl* owner, std::int32_t columns, std::int32_t count,
                                         TPoint cellSize, std::int32_t index, bool hasTopLine)
    : TCustomListWnd(owner),
      InitialIndex(index),
      HotIndex(index),
      Count(std::max(count, 0)),
      Columns(std::max(columns, 1)),
      Rows((Count + Columns - 1) / Columns),
      HasTopLine(hasTopLine) {
  CellWidth = TrueRound(Port->PointsToUnits(static_cast<float>(cellSize.X)));
  CellHeight = TrueRound(Port->PointsToUnits(static_cast<float>(cellSize.Y)));
  std::int32_t height = CellHeight * Rows + kCellMargin;
  if (HasTopLine) height += TopLineHeight();
  SetBounds(ui::RectOfSize(0, 0, CellWidth * Columns + kCellMargin, height));
}

std::int32_t TCustomIndexListWnd::TopLineHeight() const {
  return HasTopLine ? Port->Font().Height() + kTopLineExtra : 0;
}

TRect TCustomIndexListWnd::CellRect(std::int32_t index) const {
  const std::int32_t x = kListBorder + (index % Columns) * CellWidth;
  const std::int32_t y = kListBorder + TopLineHeight() + (index / Columns) * CellHeight;
  return {x, y, x + CellWidth, y + CellHeight};
}

void TCustomIndexListWnd::Paint(TDeviceContext& dc, TPaintInfo&) {
  Port->BeginDraw(&dc);
  DrawBorder(*Port);
  Port->Pen().SetSolid(0, 0);
  if (HasTopLine) {
    const TRect client = InnerRect();
    const std::string text = LoadResStr(kIdsMixedValue);
    if (!text.empty()) {
      Port->Font().SetColor(0);
      Port->TextInRect({client.Left, client.Top, client.Right, client.Top + TopLineHeight()}, text,
                       kAlignCentre | kAlignMiddle);
    }
  }
  for (std::int32_t index = 0; index < Count; ++index) {
    const TRect cell = CellRect(index);
    DrawCell(index, {cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2});
  }
  DrawHotFrame(*Port, HotIndex);
  Port->EndDraw();
}

void TCustomIndexListWnd::DrawCell(std::int32_t, const TRect&) {}

std::int32_t TCustomIndexListWnd::IndexAtPoint(TPoint p) {
  p = {p.X - kListBorder, p.Y - kListBorder};
  const std::int32_t y = p.Y - TopLineHeight();
  if (y < 0 && HasTopLine) return kTopLineIndex;
  if (p.X < 0 || y < 0 || CellWidth <= 0 || CellHeight <= 0) return -1;
  // The column right of the last cell of a row belongs to no cell, not to the next row.
  const std::int32_t column = p.X / CellWidth;
  if (column >= Columns) return -1;
  const std::int32_t index = column + (y / CellHeight) * Columns;
  if (index >= Columns * Rows) return -1;
  return std::min(index, Count - 1);
}

void TCustomIndexListWnd::DrawHotFrame(TDCPort& port, std::int32_t index) {
  if (index < 0) return;
  port.SetRop(kRopXor);
  port.Pen().SetSolid(kHotFrameWidth, kHotFrameColor);
  port.Brush().SetNone();
  if (index == kTopLineIndex) {
    if (!HasTopLine) return;
    const TRect client = InnerRect();
    port.Rectangle(client.Left + 1, client.Top + 1, client.Right - 1, client.Top + TopLineHeight() - 1);
  } else {
    const TRect cell = CellRect(index);
    port.Rectangle(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1);
  }
  port.SetRop(kRopCopy);
  port.Pen().SetSolid(0, 0);
}

void TCustomIndexListWnd::SetHotIndex(std::int32_t index) {
  if (index == HotIndex) return;
  if (Window()) {
    if (std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(Window())) {
      Port->BeginDraw(dc.get());
      DrawHotFrame(*Port, HotIndex);
      DrawHotFrame(*Port, index);
      Port->EndDraw();
      dc.reset();
      ui::FlushRetainedImage(Window(), ui::ClientRect(Window()));
    }
  }
  HotIndex = index;
}

void TCustomIndexListWnd::MouseMoved(TPoint p) {
  const std::int32_t index = IndexAtPoint(p);
  if (index != HotIndex) SetHotIndex(index);
}

void TCustomIndexListWnd::LeftButtonUp(TPoint p) {
  const std::int32_t index = IndexAtPoint(p);
  if (index != -1) ChooseIndex(index);
}

void TCustomIndexListWnd::MouseLeft() { SetHotIndex(InitialIndex); }

void TCustomIndexListWnd::ChooseIndex(std::int32_t index) {
  if (IListOwner* owner = ListOwnerOf(OwnerWindow())) owner->ListChosen(0, index);
}

}  // namespace ventrolo
