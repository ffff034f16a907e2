#include "owl/scroller.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "owl/owl_messages.h"
#include "owl/window.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kPixelsPerLineStep = 10;

/// The step along one axis toward a mouse position outside [0, far].
std::int32_t AutoStep(std::int32_t at, std::int32_t far, std::int32_t line, std::int32_t page) {
  if (at < 0) return std::min(-line, std::max(-page, (at / kPixelsPerLineStep) * line));
  if (at > far) return std::max(line, std::min(page, ((at - far) / kPixelsPerLineStep) * line));
  return 0;
}

}  // namespace

TScroller::TScroller(TWindow* window, std::int32_t xUnit, std::int32_t yUnit, std::int32_t xRange, std::int32_t yRange)
    : Window(window), XUnit(xUnit), YUnit(yUnit), XRange(xRange), YRange(yRange) {
  // A form always has both scroll bars; they show when the range asks for them.
  HasHScrollBar = window != nullptr;
  HasVScrollBar = window != nullptr;
  SetSBarRange();
}

TScroller::~TScroller() {
  if (Window) Window->ForgetScroller(this);
}

void TScroller::ScrollTo(std::int32_t x, std::int32_t y) {
  if (!Window) return;
  const std::int32_t newX = std::max(0, std::min(x, XRange));
  const std::int32_t newY = std::max(0, std::min(y, YRange));
  if (newX == XPos && newY == YPos) return;
  std::int32_t takenX = newX;
  std::int32_t takenY = newY;
  if (AutoOrg || (std::abs(YPos - newY) < YPage && std::abs(XPos - newX) < XPage)) {
    // The scroll bars move by the difference, and their own limits win.
    ui::FormScrollBar& horizontal = Window->HorzScrollBar();
    ui::FormScrollBar& vertical = Window->VertScrollBar();
    if (HasHScrollBar) horizontal.position -= (XPos - newX) * XUnit;
    if (HasVScrollBar) vertical.position -= (YPos - newY) * YUnit;
    Window->UpdateScrollBars();
    if (HasHScrollBar && XUnit > 0) takenX = horizontal.position / XUnit;
    if (HasVScrollBar && YUnit > 0) takenY = vertical.position / YUnit;
  } else if (Window->HandleAllocated()) {
    Window->Invalidate();
  }
  const bool xChanged = takenX != XPos;
  const bool yChanged = takenY != YPos;
  XPos = takenX;
  YPos = takenY;
  if (Window->HandleAllocated() && (xChanged || yChanged)) {
    Window->Repaint();
    BroadcastNotice(xChanged, yChanged, true);
  }
}

void TScroller::ScrollBy(std::int32_t dx, std::int32_t dy) { ScrollTo(XPos + dx, YPos + dy); }

void TScroller::HScroll(ui::ScrollAction action, int position) {
  switch (action) {
    case ui::ScrollAction::LineUp:
      ScrollBy(-XLine, 0);
      break;
    case ui::ScrollAction::LineDown:
      ScrollBy(XLine, 0);
      break;
    case ui::ScrollAction::PageUp:
      ScrollBy(-XPage, 0);
      break;
    case ui::ScrollAction::PageDown:
      ScrollBy(XPage, 0);
      break;
    case ui::ScrollAction::ThumbPosition:
      ScrollTo(position / XUnit, YPos);
      break;
    case ui::ScrollAction::ThumbTrack:
      if (TrackMode) ScrollTo(position / XUnit, YPos);
      break;
    default:
      break;
  }
}

void TScroller::VScroll(ui::ScrollAction action, int position) {
  switch (action) {
    case ui::ScrollAction::LineUp:
      ScrollBy(0, -YLine);
      break;
    case ui::ScrollAction::LineDown:
      ScrollBy(0, YLine);
      break;
    case ui::ScrollAction::PageUp:
      ScrollBy(0, -YPage);
      break;
    case ui::ScrollAction::PageDown:
      ScrollBy(0, YPage);
      break;
    case ui::ScrollAction::ThumbPosition:
      ScrollTo(XPos, position / YUnit);
      break;
    case ui::ScrollAction::ThumbTrack:
      if (TrackMode) ScrollTo(XPos, position / YUnit);
      break;
    default:
      break;
  }
}

void TScroller::SetPageSize() {
  if (!Window || XUnit < 1 || YUnit < 1) return;
  const std::int32_t width = Window->Width();
  const std::int32_t height = Window->Height();
  if (width == 0 || height == 0) return;
  XPage = (width + 1) / XUnit - 1;
  YPage = (height + 1) / YUnit - 1;
}

void TScroller::SetSBarRange() {
  if (!Window) return;
  const TRect client = Window->HandleAllocated() ? ui::ClientRect(Window->HandleIfAllocated())
                                                 : ui::RectOfSize(0, 0, Window->Width(), Window->Height());
  if (HasHScrollBar) {
    const std::int32_t extent = XRange * XUnit;
    Window->HorzScrollBar().range = extent >= 1 ? client.Width() + extent : 0;
  }
  if (HasVScrollBar) {
    const std::int32_t extent = YRange * YUnit;
    Window->VertScrollBar().range = extent >= 1 ? client.Height() + extent : 0;
  }
  Window->UpdateScrollBars();
}

void TScroller::SetBarPositions() {
  if (!Window) return;
  if (HasHScrollBar) Window->HorzScrollBar().position = XPos * XUnit;
  if (HasVScrollBar) Window->VertScrollBar().position = YPos * YUnit;
  Window->UpdateScrollBars();
}

void TScroller::SetRange(std::int32_t xRange, std::int32_t yRange) {
  XRange = xRange;
  YRange = yRange;
  SetSBarRange();
  SetBarPositions();
  ScrollTo(std::min(xRange, XPos), std::min(yRange, YPos));
  BroadcastNotice(true, true, false);
}

void TScroller::AutoScroll() {
  if (!AutoMode || !Window || !Window->HandleAllocated()) return;
  const ui::WindowHandle window = Window->HandleIfAllocated();
  const TPoint mouse = ui::ScreenToClient(window, ui::CursorPosition());
  const TRect client = ui::ClientRect(window);
  const std::int32_t dy = AutoStep(mouse.Y, client.Bottom, YLine, YPage);
  const std::int32_t dx = AutoStep(mouse.X, client.Right, XLine, XPage);
  ScrollBy(dx, dy);
}

void TScroller::BeginView(TDeviceContext& dc) {
  if (!AutoOrg) return;
  TMapping mapping = dc.Mapping();
  const std::int32_t windowExtX = std::max(mapping.WindowExt.X, 1);
  const std::int32_t windowExtY = std::max(mapping.WindowExt.Y, 1);
  // The origin is given in client pixels; the mapping's extents carry the screen's pixel ratio.
  mapping.ViewportOrg = {-XPos * XUnit * mapping.ViewportExt.X / windowExtX,
                         -YPos * YUnit * mapping.ViewportExt.Y / windowExtY};
  dc.SetMapping(mapping);
}

void TScroller::EndView() { SetBarPositions(); }

void TScroller::BroadcastNotice(bool xChanged, bool yChanged, bool moved) {
  if (!Window || !Window->Parent()) return;
  const TScrollNotice notice{xChanged, yChanged, moved};
  const std::vector<ui::Control*> siblings = Window->Parent()->Controls();
  for (ui::Control* sibling : siblings) {
    if (auto* watcher = dynamic_cast<IScrollWatcher*>(sibling)) watcher->SiblingScrolled(notice);
  }
}

}  // namespace ventrolo
