#include "editor_window/base_edit_handler.h"

#include <algorithm>
#include <limits>

#include "document/objects/graph_object.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "editor/core/handler_drawing.h"
#include "editor_window/edit_table.h"
#include "editor_window/edit_wnd.h"
#include "editor_window/editor_cursors.h"
#include "graphics/device_context.h"
#include "platform/ui/window.h"
#include "ports/port/graph_port.h"
#include "screen/window/ed_scr_port.h"

namespace ventrolo {

namespace {

/// The far corner from which ZoomAndRecentre looks for the topmost object.
constexpr std::int32_t kNoObjectCorner = 10000;
/// ZoomFit leaves a fiftieth of the content's size free on each side.
constexpr std::int32_t kFitMarginDivisor = 50;

/// Gives a port of the surface the view port's page extent and the surface's size in pixels.
void FollowViewPort(TEdScrPort& port, TEditTable& surface) {
  const TPoint extent = surface.ViewPort().LogicalExtent();
  port.SetLogicalExtent(extent.X, extent.Y);
  port.SetSurfaceExtent(surface.SurfaceSize());
}

}  // namespace

TBaseEditHandler::TBaseEditHandler(TEditTable& surface)
    : surface_(&surface),
      dragPortOwned_(std::make_unique<TGDIPEdScrPort>(&surface)),
      feedbackPortOwned_(std::make_unique<TGDIPEdScrPort>(&surface)) {
  // The surface's contexts are clipped to the shown part when they are borrowed.
  dragPortOwned_->SetClipToClient(false);
  feedbackPortOwned_->SetClipToClient(false);
}

TBaseEditHandler::~TBaseEditHandler() {
  if (FeedbackPort() != nullptr) EndFeedback();
  if (DragPort() != nullptr) EndDragDraw();
}

void TBaseEditHandler::SetUpXor(TGraphPort& port) {
  port.SetRop(kRopXor);
  port.Pen().SetSolid(0, kFeedbackWhite);
  port.Brush().SetNone();
}

void TBaseEditHandler::SetUpCopy(TGraphPort& port) { port.SetRop(kRopCopy); }

void TBaseEditHandler::ResetTracer() { SetTracer(nullptr); }

std::uint32_t TBaseEditHandler::WindowHandle() { return surface_->HandleIfAllocated().Value(); }

void TBaseEditHandler::Invalidate(const TRect& rect, bool erase) {
  if (!InvalidationEnabled()) {
    PendingInvalidRect() = UnionRect(PendingInvalidRect(), OrderedRectCopy(rect));
    return;
  }
  TRect ordered = OrderedRectCopy(rect);
  TPoint corners[2] = {{ordered.Left, ordered.Top}, {ordered.Right, ordered.Bottom}};
  LogicalToDevice(corners);
  TRect device{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
  constexpr std::int32_t kInvalidMargin = 3;
  InflateRectSigned(device, kInvalidMargin, kInvalidMargin);
  surface_->InvalidateSurface(device, erase);
  surface_->RepaintNow();
}

void TBaseEditHandler::InvalidateAll() {
  surface_->RepaintBackground = true;
  surface_->InvalidateSurface(surface_->VisibleSurfaceRect(), true);
  if (const ui::WindowHandle window = surface_->EditWindow().HandleIfAllocated()) ui::InvalidateWindow(window);
  surface_->RepaintNow();
}

void TBaseEditHandler::BeginFeedback() {
  if (FeedbackPort() != nullptr) return;
  feedbackContext_ = surface_->BorrowContext();
  TGDIPEdScrPort& port = *feedbackPortOwned_;
  FollowViewPort(port, *surface_);
  port.BeginDraw(feedbackContext_.get());
  port.UseDeviceMapping();
  SetUpXor(port);
  SetFeedbackPort(&port);
}

void TBaseEditHandler::EndFeedback() {
  TGraphPort* installed = FeedbackPort();
  if (installed == nullptr) return;
  if (installed == sharedFeedbackPort_.get()) {
    EndFeedbackOnDrag();
    return;
  }
  if (feedbackContext_) {
    feedbackPortOwned_->EndDraw();
    feedbackContext_.reset();
    surface_->FlushToScreen();
  }
  SetFeedbackPort(nullptr);
}

void TBaseEditHandler::AttachDragPort() {
  dragContext_ = surface_->BorrowContext();
  TGDIPEdScrPort& port = *dragPortOwned_;
  FollowViewPort(port, *surface_);
  port.BeginDraw(dragContext_.get());
}

void TBaseEditHandler::DetachDragPort() {
  dragPortOwned_->EndDraw();
  dragContext_.reset();
  surface_->FlushToScreen();
}

void TBaseEditHandler::BeginDragDraw() {
  if (DragPort() == dragPortOwned_.get()) return;
  AttachDragPort();
  dragPortOwned_->UseLogicalMapping();
  SetUpXor(*dragPortOwned_);
  SetDragPort(dragPortOwned_.get());
}

void TBaseEditHandler::EndDragDraw() {
  if (DragPort() != dragPortOwned_.get() && !dragContext_) return;
  if (sharedFeedbackPort_) EndFeedbackOnDrag();
  DetachDragPort();
  SetDragPort(nullptr);
}

void TBaseEditHandler::BeginFeedbackOnDrag() {
  if ((DragPort() == nullptr && !dragContext_) || FeedbackPort() != nullptr) return;
  // The shared port takes the context's present mapping for its pixels: the drag port gives the context
  // back in pixels first, or the feedback would land at page units read as pixels, near the page origin.
  if (dragContext_) dragPortOwned_->UseDeviceMapping();
  sharedFeedbackPort_ = std::make_unique<TEdScrPort>(surface_);
  sharedFeedbackPort_->SetClipToClient(false);
  FollowViewPort(*sharedFeedbackPort_, *surface_);
  sharedFeedbackPort_->BeginDraw(dragContext_.get());
  sharedFeedbackPort_->UseDeviceMapping();
  SetUpXor(*sharedFeedbackPort_);
  if (dragPortOwned_->Recording()) sharedFeedbackPort_->SetRecording(true);
  SetFeedbackPort(sharedFeedbackPort_.get());
}

void TBaseEditHandler::EndFeedbackOnDrag() {
  if (FeedbackPort() == nullptr || !sharedFeedbackPort_) {
    if (FeedbackPort() != nullptr) EndFeedback();
    return;
  }
  TRect area;
  sharedFeedbackPort_->GetRecordedRect(area);
  // The shared context is in pixels now; the drag port's recording takes the area in those units.
  if (dragPortOwned_->Recording() && !area.IsEmpty()) dragPortOwned_->AddRecordedBounds(area);
  sharedFeedbackPort_->EndDraw();
  sharedFeedbackPort_.reset();
  SetFeedbackPort(nullptr);
  if (DragPort() != nullptr || dragContext_) {
    // The shared context was switched to pixels behind the drag port's back.
    dragPortOwned_->UseDeviceMapping();
    dragPortOwned_->UseLogicalMapping();
    SetUpXor(*dragPortOwned_);
  }
  surface_->FlushToScreen();
}

void TBaseEditHandler::BeginDrawOn(TGraphPort& port) {
  auto* dcPort = dynamic_cast<TDCPort*>(&port);
  if (dcPort == nullptr) return;
  auto context = surface_->BorrowContext();
  if (auto* edPort = dynamic_cast<TEdScrPort*>(&port)) {
    edPort->SetClipToClient(false);
    FollowViewPort(*edPort, *surface_);
  }
  dcPort->BeginDraw(context.get());
  if (auto* edPort = dynamic_cast<TEdScrPort*>(&port)) edPort->UseLogicalMapping();
  borrowed_.emplace_back(&port, std::move(context));
}

void TBaseEditHandler::EndDrawOn(TGraphPort& port) {
  const auto at =
      std::find_if(borrowed_.begin(), borrowed_.end(), [&port](const auto& entry) { return entry.first == &port; });
  if (at == borrowed_.end()) return;
  if (auto* dcPort = dynamic_cast<TDCPort*>(&port)) dcPort->EndDraw();
  borrowed_.erase(at);
  surface_->FlushToScreen();
}

void TBaseEditHandler::LogicalToDevice(std::span<TPoint> points) {
  FollowViewPort(*feedbackPortOwned_, *surface_);
  feedbackPortOwned_->LogicalToDevice(points);
}

void TBaseEditHandler::DeviceToLogical(std::span<TPoint> points) {
  FollowViewPort(*feedbackPortOwned_, *surface_);
  feedbackPortOwned_->DeviceToLogical(points);
}

void TBaseEditHandler::BeginDrag() {
  if (DragRunning()) return;
  BaseBeginDrag();
  BeginDragDraw();
  CapturePointer();
}

void TBaseEditHandler::EndDrag() {
  if (!DragRunning()) return;
  if (Buffered()) {
    TRect area;
    dragPortOwned_->GetRecordedRect(area);
    dragPortOwned_->FlushBuffer();
    dragPortOwned_->EndBuffered();
    if (!area.IsEmpty()) {
      TPoint corners[2] = {{area.Left, area.Top}, {area.Right, area.Bottom}};
      LogicalToDevice(corners);
      TRect device{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
      NormalizeRect(device);
      InflateRectSigned(device, 1, 1);
      surface_->InvalidateSurface(device, true);
    }
  }
  BaseEndDrag();
  EndDragDraw();
  ReleasePointer();
  surface_->RepaintNow();
}

void TBaseEditHandler::CapturePointer() {
  if (const ui::WindowHandle window = surface_->HandleIfAllocated()) ui::SetCapture(window);
}

void TBaseEditHandler::ReleasePointer() {
  if (ui::CaptureWindow() == surface_->HandleIfAllocated()) ui::ReleaseCapture();
}

void TBaseEditHandler::BeginBufferedDrag(const TRect* clip) {
  if (DragRunning()) return;
  BaseBeginDrag();
  AttachDragPort();
  TGDIPEdScrPort& port = *dragPortOwned_;
  SetBuffered(port.BeginBuffered(false) && port.Buffered());
  if (clip != nullptr) {
    port.UseLogicalMapping();
    port.SetClipRect(clip);
    port.UseDeviceMapping();
    surface_->PaintAll(port);
    port.UseDeviceMapping();
    DrawLocalFeedback(*this, port);
    port.SetClipRect(nullptr);
  }
  port.UseLogicalMapping();
  SetUpXor(port);
  SetDragPort(&port);
  DrawDragFeedback(port);
  CapturePointer();
}

void TBaseEditHandler::FlushBufferedDrag() {
  if (DragRunning() && Buffered()) dragPortOwned_->FlushBuffer();
}

void TBaseEditHandler::ScrollIntoView(const TRect& rect) { surface_->EditWindow().ScrollIntoView(rect); }

void TBaseEditHandler::UpdateCursor() {
  TEditWnd& window = surface_->EditWindow();
  const ui::WindowHandle handle = window.HandleIfAllocated();
  if (!handle) return;
  const TPoint pointer = ui::ScreenToClient(handle, ui::CursorPosition());
  const TRect view = window.ViewRect();
  if (pointer.X >= view.Left && pointer.X < view.Right && pointer.Y >= view.Top && pointer.Y < view.Bottom) {
    TGrBaseHandler::UpdateCursor();
  }
}

void TBaseEditHandler::ShowCursor(std::uint16_t cursorId) { ShowEditorCursor(WindowHandle(), cursorId); }

bool TBaseEditHandler::ControlKeyDown() const { return ui::IsKeyDown(kVkControl); }

void TBaseEditHandler::RefreshPointer() { surface_->RefreshPointer(); }

void TBaseEditHandler::PaintProgress() { surface_->ViewPort().FlushBuffer(); }

void TBaseEditHandler::Timer() {
  if (!DragRunning()) {
    TGrBaseHandler::Timer();
    return;
  }
  AutoScrollStep();
}

// One auto-scroll step during a drag: the feedback is taken off, the window scrolls (and repaints at once
// what came into view), and the feedback is put back where the pointer is now.
void TBaseEditHandler::AutoScrollStep() {
  const bool rememberedDrawn = FeedbackDrawn();
  const bool drawn = !(!rememberedDrawn && Buffered());
  SetFeedbackDrawn(drawn);
  const bool markerShown = TextMarker().Visible();
  const TPoint markerAt = TextMarker().Position();
  if (markerShown) TextMarker().Hide();
  if (drawn && DragPort() != nullptr) EraseDragFeedback(*DragPort());
  if (Buffered()) dragPortOwned_->FlushBuffer();
  DetachDragPort();
  SetDragPort(nullptr);

  dragFeedbackEnabled_ = !drawn;
  surface_->Unbuffered = !Buffered();
  surface_->EditWindow().DrawScroller()->AutoScroll();
  surface_->Unbuffered = false;
  dragFeedbackEnabled_ = true;

  AttachDragPort();
  if (Buffered()) dragPortOwned_->BeginBuffered(true);
  dragPortOwned_->UseLogicalMapping();
  SetUpXor(*dragPortOwned_);
  SetDragPort(dragPortOwned_.get());
  if (markerShown) TextMarker().Show(markerAt);
  if (drawn) DrawDragFeedback(*dragPortOwned_);
  SetFeedbackDrawn(rememberedDrawn);
}

void TBaseEditHandler::DrawDragFeedback(TGraphPort& port) {
  if (!dragFeedbackEnabled_) return;
  if (&port == DragPort()) {
    TGrBaseHandler::DrawDragFeedback(port);
    return;
  }
  TGraphPort* saved = DragPort();
  SetDragPort(&port);
  SetUpXor(port);
  TGrBaseHandler::DrawDragFeedback(port);
  SetUpCopy(port);
  SetDragPort(saved);
}

void TBaseEditHandler::EraseDragFeedback(TGraphPort& port) {
  if (!dragFeedbackEnabled_) return;
  TGraphPort* saved = DragPort();
  SetDragPort(&port);
  if (&port != saved && DragRunning()) {
    SetUpXor(port);
    TGrBaseHandler::EraseDragFeedback(port);
    SetUpCopy(port);
  } else {
    TGrBaseHandler::EraseDragFeedback(port);
  }
  SetDragPort(saved);
}

void TBaseEditHandler::RectangleDone(const TRect& rect) { surface_->EditWindow().ZoomToRect(rect); }

void TBaseEditHandler::ZoomTo(std::int32_t zoom) {
  if (zoom != Zoom()) ZoomAndRecentre(zoom);
}

void TBaseEditHandler::EnlargeByFiftieth(TRect& rect) const {
  InflateRectSigned(rect, rect.Width() / kFitMarginDivisor, rect.Height() / kFitMarginDivisor);
}

void TBaseEditHandler::ZoomFit(std::uint8_t kind) {
  TRect visible;
  surface_->EditWindow().GetVisibleRect(visible);
  const TPageStruct* format = PageFormat();
  const std::int32_t width = format != nullptr ? format->pageWidth : surface_->Extent().X;
  const std::int32_t height = format != nullptr ? format->pageHeight : surface_->Extent().Y;
  const TRect page{0, 0, width - 1, height - 1};
  switch (kind) {
    case kZoomFitPage:
      RectangleDone(page);
      return;
    case kZoomFitPageWidth: {
      std::int32_t top = visible.Top;
      if (top > page.Bottom) top = page.Bottom / 2;
      RectangleDone({0, top, width - 1, top + 2});
      return;
    }
    case kZoomFitPageHeight: {
      std::int32_t left = visible.Left;
      if (left > page.Right) left = page.Right / 2;
      RectangleDone({left, 0, left + 2, height - 1});
      return;
    }
    case kZoomFitContent: {
      TRect content{};
      bool found = false;
      if (Current() != nullptr) {
        found = Current()->GetContentBounds(content);
      } else if (Page() != nullptr) {
        content = Page()->GetBoundsRect();
        found = true;
      }
      if (!found || content.IsEmpty()) return;
      EnlargeByFiftieth(content);
      RectangleDone(content);
      return;
    }
    case kZoomFitSelection: {
      TRect selection{};
      if (Current() == nullptr || !Current()->GetSelectionBounds(selection) || selection.IsEmpty()) return;
      EnlargeByFiftieth(selection);
      RectangleDone(selection);
      return;
    }
    default:
      return;
  }
}

void TBaseEditHandler::EmptyRectangleDone(const TPoint& p) {
  const std::int32_t before = Zoom();
  TGrBaseHandler::ZoomStepIn();
  if (Zoom() == before) return;
  TEditWnd& window = surface_->EditWindow();
  const TScrollerFlagScope quiet(window);
  window.SetZoom(Zoom(), true);
  window.ScrollToRect({p.X, p.Y, p.X, p.Y}, kAlignCentred);
}

void TBaseEditHandler::ResetZoom() { ApplyZoomState({kTrueSizeZoom, 0, 0}); }

void TBaseEditHandler::ZoomOut() {
  const TZoomState old = ZoomState();
  TGrBaseHandler::ZoomOut();
  const TZoomState target = ZoomState();
  SetZoomState(old);
  ApplyZoomState(target);
}

void TBaseEditHandler::ZoomStepIn() {
  const std::int32_t before = Zoom();
  TGrBaseHandler::ZoomStepIn();
  if (Zoom() != before) ZoomAndRecentre(Zoom());
}

void TBaseEditHandler::ApplyZoomState(const TZoomState& state) {
  TEditWnd& window = surface_->EditWindow();
  {
    const TScrollerFlagScope quiet(window);
    if (state.zoom != Zoom()) window.SetZoom(state.zoom, true);
    window.ScrollToRect({state.x, state.y, state.x, state.y}, kAlignLeftTop);
  }
  SetZoomState(state);
}

void TBaseEditHandler::ZoomAndRecentre(std::int32_t zoom) {
  TRect topmost{kNoObjectCorner, kNoObjectCorner, kNoObjectCorner, kNoObjectCorner};
  TEditWnd& window = surface_->EditWindow();
  TRect visible;
  window.GetVisibleRect(visible);
  const TScrollerFlagScope quiet(window);
  window.SetZoom(zoom, true);
  if (Current() != nullptr && Page() != nullptr) {
    for (const TGraphObject* object : Page()->Objects()) {
      const TRect bounds = object->GetBoundsRect();
      if (bounds.Top < topmost.Top || (bounds.Top == topmost.Top && bounds.Left < topmost.Left)) topmost = bounds;
    }
  }
  TRect selection{};
  if (Current() != nullptr && !Current()->IsSelectionEmpty() && Current()->GetSelectionBounds(selection)) {
    window.ScrollToRect(selection, kAlignCentred);
  } else if (topmost.IsEmpty()) {
    window.ScrollToRect(visible, kAlignLeftTop);
  } else {
    window.ScrollToRect(topmost, kAlignCentred);
  }
}

}  // namespace ventrolo
