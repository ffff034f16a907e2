#include "editor_window/edit_wnd.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "editor/core/editor_ids.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_table.h"
#include "graphics/raster_context.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_frame.h"
#include "screen/window/ed_scr_port.h"

namespace ventrolo {

namespace {

/// Pixels that one scroll line moves.
constexpr std::int32_t kScrollLinePixels = 32;
constexpr std::int32_t kWheelDeltaPerNotch = 120;
/// The largest scale: 2 pixels a page unit.
constexpr float kMaximumScale = 2.0f;
constexpr std::int32_t kRectangleZoomMinimum = 10;
constexpr std::int32_t kRectangleZoomMaximum = 1000;
constexpr std::int32_t kPageResolution = 300;

}  // namespace

// ---- Scroller ------------------------------------------------------------------------------------------------

TDrawScroller::TDrawScroller(TEditWnd& window, std::uint8_t flag, std::int32_t xRange, std::int32_t yRange)
    : TScroller(&window, 1, 1, xRange, yRange), Flag(flag), editWindow_(&window) {
  XLine = kScrollLinePixels;
  YLine = kScrollLinePixels;
}

void TDrawScroller::ScrollTo(std::int32_t x, std::int32_t y) {
  TScroller::ScrollTo(x, y);
  editWindow_->ApplyOrigin();
}

void TDrawScroller::AutoScroll() {
  const ui::WindowHandle window = editWindow_->HandleIfAllocated();
  if (!window) return;
  const TPoint pointer = ui::ScreenToClient(window, ui::CursorPosition());
  const TRect view = editWindow_->ViewRect();
  if (pointer.Y < view.Top) {
    ScrollBy(0, -YLine);
  } else if (pointer.Y >= view.Bottom) {
    ScrollBy(0, YLine);
  }
  if (pointer.X < view.Left) {
    ScrollBy(-XLine, 0);
  } else if (pointer.X >= view.Right) {
    ScrollBy(XLine, 0);
  }
}

TScrollerFlagScope::TScrollerFlagScope(TEditWnd& window) : scroller_(window.DrawScroller()) {
  if (scroller_ != nullptr) scroller_->Flag = 0;
}

TScrollerFlagScope::~TScrollerFlagScope() {
  if (scroller_ != nullptr) scroller_->Flag = 1;
}

// ---- Editor window -------------------------------------------------------------------------------------------

TEditWnd::TEditWnd(Control* parent) : TWindow(parent, "") {
  SetStyle(ui::WindowFrame(
      ui::FrameKind::Child,
      {ui::FrameOption::Visible, ui::FrameOption::Border, ui::FrameOption::ClipSiblings, ui::FrameOption::ClipChildren,
       ui::FrameOption::HorizontalScrollBar, ui::FrameOption::VerticalScrollBar}));
  thumbSize_ = {ui::SystemMetric(ui::SystemMetricId::VerticalScrollBarWidth),
                ui::SystemMetric(ui::SystemMetricId::HorizontalScrollBarHeight)};
  CreateScroller();
  CreateSurface();
}

TEditWnd::~TEditWnd() {
  // The children go after this object; the surface must not call back into it then.
  if (surface_ != nullptr) surface_->DetachEditWindow();
  surface_ = nullptr;
}

void TEditWnd::CreateScroller() { SetScroller(std::make_unique<TDrawScroller>(*this, 1, 0, 0)); }

void TEditWnd::CreateSurface() {
  auto* surface = new TEditTable(*this);
  surface->SetHandler(std::make_unique<TBaseEditHandler>(*surface));
}

TBaseEditHandler* TEditWnd::Handler() const { return surface_ != nullptr ? surface_->Handler() : nullptr; }

TDrawScroller* TEditWnd::DrawScroller() const { return dynamic_cast<TDrawScroller*>(Scroller()); }

std::int32_t TEditWnd::Resolution() const { return static_cast<std::int32_t>(std::lround(kScreenPixelsPerInch)); }

TRect TEditWnd::ViewRect() const {
  const ui::WindowHandle window = HandleIfAllocated();
  return window ? ui::ClientRect(window) : TRect{0, 0, Width(), Height()};
}

float TEditWnd::ScaleOf(std::int32_t zoom) const {
  const float scale = static_cast<float>(Resolution()) / static_cast<float>(kPageResolution) *
                      (static_cast<float>(zoom) / static_cast<float>(kTrueSizeZoom));
  return scale > 0.0f ? scale : 1.0f;
}

void TEditWnd::SetupWindow() {
  TWindow::SetupWindow();
  PlaceSurface();
  if (TBaseEditHandler* handler = Handler()) SetZoom(handler->Zoom(), false);
  if (surface_ != nullptr) {
    TRect page;
    surface_->GetPageRect(page);
    ScrollToRect(page, kAlignLeftTop);
  }
}

void TEditWnd::PlaceSurface() {
  if (surface_ == nullptr) return;
  const TRect view = ViewRect();
  surface_->SetBounds({0, 0, view.Width(), view.Height()});
}

TPoint TEditWnd::PageInset() const {
  TBaseEditHandler* handler = Handler();
  if (surface_ == nullptr || handler == nullptr) return {0, 0};
  TRect page;
  surface_->GetPageRect(page);
  const float scale = ScaleOf(handler->Zoom());
  const TRect view = ViewRect();
  const auto inset = [scale](std::int32_t room, std::int32_t units) {
    return std::max(0, (room - RoundSingle(static_cast<float>(units) * scale)) / 2);
  };
  return {inset(view.Width(), page.Width()), inset(view.Height(), page.Height())};
}

void TEditWnd::ApplyOrigin() {
  TDrawScroller* scroller = DrawScroller();
  if (surface_ == nullptr || scroller == nullptr) return;
  const TPoint inset = PageInset();
  surface_->SetOrigin({scroller->XPos - inset.X, scroller->YPos - inset.Y});
}

void TEditWnd::UpdateScrollRanges() {
  TDrawScroller* scroller = DrawScroller();
  if (surface_ == nullptr || scroller == nullptr) return;
  const TRect view = ViewRect();
  const TPoint size = surface_->SurfaceSize();
  const std::int32_t xRange = std::max(0, size.X + 2 * thumbSize_.X - view.Width());
  const std::int32_t yRange = std::max(0, size.Y + 2 * thumbSize_.Y - view.Height());
  scroller->SetRange(xRange, yRange);
  scroller->SetPageSize();
  // The range may leave the position as it was while the page's inset changed with the zoom or the size.
  ApplyOrigin();
  TBaseEditHandler* handler = Handler();
  if (handler == nullptr) return;
  TRect page;
  surface_->GetPageRect(page);
  TPoint pixels{page.Right, page.Bottom};
  handler->LogicalToDevice({&pixels, 1});
  const auto packed =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(pixels.X)) |
                                (static_cast<std::uint32_t>(static_cast<std::uint16_t>(pixels.Y)) << 16));
  handler->Trace(kTraceScrollRanges, 0, packed);
}

void TEditWnd::SetZoom(std::int32_t zoom, bool redraw) {
  zoom = std::max(zoom, kMinimumZoom);
  const float resolutionScale = static_cast<float>(Resolution()) / static_cast<float>(kPageResolution);
  float scale = resolutionScale * (static_cast<float>(zoom) / static_cast<float>(kTrueSizeZoom));
  if (scale > kMaximumScale) scale = kMaximumScale;
  zoom = RoundSingle(static_cast<float>(kTrueSizeZoom) * scale / resolutionScale);
  if (TBaseEditHandler* handler = Handler()) handler->SetZoom(zoom);
  if (surface_ != nullptr) {
    const TPoint extent = surface_->Extent();
    surface_->SetSurfaceSize(RoundSingle(static_cast<float>(extent.X) * scale),
                             RoundSingle(static_cast<float>(extent.Y) * scale));
  }
  UpdateScrollRanges();
  if (redraw && surface_ != nullptr) {
    if (TBaseEditHandler* handler = Handler()) handler->InvalidateAll();
  }
}

void TEditWnd::ScrollToRect(const TRect& rect, std::uint8_t align) {
  TDrawScroller* scroller = DrawScroller();
  TBaseEditHandler* handler = Handler();
  if (scroller == nullptr || handler == nullptr) return;
  const float scale = ScaleOf(handler->Zoom());
  const TRect r = OrderedRectCopy(rect);
  const TRect view = ViewRect();
  const auto pixels = [scale](std::int32_t value) { return RoundSingle(static_cast<float>(value) * scale); };
  std::int32_t x = pixels(r.Left);
  switch (align & kAlignHorizontalMask) {
    case kAlignRight:
      x = pixels(r.Right) - view.Width();
      break;
    case kAlignCentre:
      x = (pixels(r.Left) + pixels(r.Right)) / 2 - view.Width() / 2;
      break;
    default:
      break;
  }
  std::int32_t y = pixels(r.Top);
  switch (align & kAlignVerticalMask) {
    case kAlignBottom:
      y = pixels(r.Bottom) - view.Height();
      break;
    case kAlignMiddle:
      y = (pixels(r.Top) + pixels(r.Bottom)) / 2 - view.Height() / 2;
      break;
    default:
      break;
  }
  scroller->ScrollTo(x, y);
}

void TEditWnd::ScrollIntoView(const TRect& rect) {
  TRect visible;
  GetVisibleRect(visible);
  const TRect r = OrderedRectCopy(rect);
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (r.Right > visible.Right) dx = r.Right - visible.Right;
  if (r.Left < visible.Left + dx) dx = r.Left - visible.Left;
  if (r.Bottom > visible.Bottom) dy = r.Bottom - visible.Bottom;
  if (r.Top < visible.Top + dy) dy = r.Top - visible.Top;
  if (dx == 0 && dy == 0) return;
  OffsetRectTo(visible, dx, dy);
  ScrollToRect(visible, kAlignLeftTop);
}

void TEditWnd::GetVisibleRect(TRect& rect) {
  if (surface_ == nullptr) {
    rect = {};
    return;
  }
  TRect view = ViewRect();
  InflateRectSigned(view, -1, -1);
  const TPoint origin = surface_->Origin();
  TPoint corners[2] = {{view.Left + origin.X, view.Top + origin.Y}, {view.Right + origin.X, view.Bottom + origin.Y}};
  surface_->ViewPort().SetSurfaceExtent(surface_->SurfaceSize());
  surface_->ViewPort().DeviceToLogical(corners);
  rect = {corners[0].X, corners[0].Y, std::min(corners[1].X, surface_->Extent().X),
          std::min(corners[1].Y, surface_->Extent().Y)};
}

void TEditWnd::ZoomToRect(const TRect& rect) {
  TRect view = ViewRect();
  InflateRectSigned(view, -1, -1);
  TRect r = OrderedRectCopy(rect);
  const std::int32_t width = std::max(r.Width(), 1);
  const std::int32_t height = std::max(r.Height(), 1);
  r.Right = r.Left + width;
  r.Bottom = r.Top + height;
  const float perPixel = static_cast<float>(kPageResolution) / static_cast<float>(Resolution());
  const auto zoomFor = [perPixel](std::int32_t pixels, std::int32_t units) {
    return RoundSingle(static_cast<float>(pixels) / static_cast<float>(units) * perPixel *
                       static_cast<float>(kTrueSizeZoom));
  };
  const std::int32_t zoomX = std::clamp(zoomFor(view.Width(), width), kRectangleZoomMinimum, kRectangleZoomMaximum);
  const std::int32_t zoomY = std::min(zoomFor(view.Height(), height), kRectangleZoomMaximum);
  const TScrollerFlagScope quiet(*this);
  SetZoom(std::min(zoomX, zoomY), true);
  ScrollToRect(r, kAlignCentred);
}

void TEditWnd::FitOnce() {
  const ui::WindowHandle window = HandleIfAllocated();
  if (fitted_ || !window || !ui::IsWindowVisible(window)) return;
  if (TBaseEditHandler* handler = Handler()) handler->ZoomFit(kZoomFitPageWidth);
  fitted_ = true;
}

void TEditWnd::WheelScroll(TPointerState keys, std::int32_t delta) {
  TDrawScroller* scroller = DrawScroller();
  if (scroller == nullptr) return;
  const std::int32_t notches = RoundSingle(static_cast<float>(delta) / static_cast<float>(kWheelDeltaPerNotch));
  const std::int32_t lines = -notches * ui::WheelScrollLines();
  if (!keys.shift && !keys.control) {
    scroller->ScrollBy(0, lines * scroller->YLine);
  } else {
    scroller->ScrollBy(lines * scroller->XLine, 0);
  }
}

bool TEditWnd::CommandEvent(const ui::TCommandEvent& event) {
  TBaseEditHandler* handler = Handler();
  if (handler != nullptr && event.id < kFirstRoutedCommand) return handler->Command(event.id);
  return TWindow::CommandEvent(event);
}

bool TEditWnd::KeyEvent(const ui::TKeyEvent& event) {
  TBaseEditHandler* handler = Handler();
  if (handler == nullptr) return TWindow::KeyEvent(event);
  const auto key = static_cast<std::uint16_t>(event.key);
  if (event.action == ui::KeyAction::Press) {
    handler->KeyDown(key, event.autoRepeat);
  } else {
    handler->KeyUp(key, event.autoRepeat);
  }
  return true;
}

bool TEditWnd::CharEvent(const ui::TCharEvent& event) {
  TBaseEditHandler* handler = Handler();
  if (handler == nullptr) return TWindow::CharEvent(event);
  handler->KeyChar(event.Code(), event.autoRepeat);
  return true;
}

bool TEditWnd::WheelEvent(const ui::TWheelEvent& event) {
  const TPointerState keys = PointerStateOf(event.buttons, event.modifiers);
  TBaseEditHandler* handler = Handler();
  if (handler != nullptr && handler->MouseWheel(keys, event.delta)) return true;
  WheelScroll(keys, event.delta);
  return true;
}

void TEditWnd::SizeEvent(const ui::TSizeEvent& event) {
  TWindow::SizeEvent(event);
  if (event.state == ui::SizeState::Minimized || DrawScroller() == nullptr) return;
  PlaceSurface();
  UpdateScrollRanges();
  const TRect view = ViewRect();
  const TPoint size{view.Width(), view.Height()};
  if (event.state == ui::SizeState::Restored && size != lastClientSize_ && surface_ != nullptr) {
    surface_->EraseOnSize = true;
  }
  lastClientSize_ = size;
  FitOnce();
}

void TEditWnd::PlaceIn(TRect& free) {
  const ui::WindowHandle window = HandleIfAllocated();
  if (!window) return;
  if (free != ui::WindowRect(window)) SetBounds(free);
  free = {0, 0, 0, 0};
}

}  // namespace ventrolo
