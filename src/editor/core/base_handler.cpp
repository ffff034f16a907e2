#include "editor/core/base_handler.h"

#include <algorithm>

#include "base/exceptions.h"
#include "document/objects/graph_object.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "editor/core/act_tracer.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/graphic_ids.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// The dotted pen of the zoom rectangle.
constexpr std::uint8_t kZoomRectanglePenStyle = 3;
constexpr std::int32_t kPageResolution = 300;

}  // namespace

TGrBaseHandler::TGrBaseHandler() {
  CreateDocument();
  PageChanged();
  textMarker_ = std::make_unique<TTextMarker>(*this);
  ResetTracer();
  infoPort_ = std::make_unique<TGraphInfoPort>(page_ != nullptr ? page_->Resolution() : kPageResolution);
  history_.Changed = [this] { HistoryChanged(); };
  history_.BeforeRun = [this](TUndoAction&) {
    for (const auto& handler : localHandlers_) handler->BeforeActionRun(0);
  };
  history_.CurrentPlace = [this]() -> const TBaseObject* {
    return document_ != nullptr ? document_->CurrentPage() : nullptr;
  };
  history_.ShowPlace = [this](const TBaseObject* place) { return ShowPageOf(place); };
}

TGrBaseHandler::~TGrBaseHandler() {
  history_.Changed = nullptr;
  history_.BeforeRun = nullptr;
  history_.CurrentPlace = nullptr;
  history_.ShowPlace = nullptr;
  history_.Clear();
  current_ = nullptr;
  localHandlers_.clear();
  textMarker_.reset();
  FreeDocuments();
}

void TGrBaseHandler::AdoptDocument(std::unique_ptr<TGraphDocument> document) {
  if (!document) return;
  history_.Clear();
  FreeDocuments();
  documents_.push_back(std::move(document));
  document_ = documents_.back().get();
  PageChanged();
}

void TGrBaseHandler::PageChanged() {
  page_ = document_ != nullptr ? document_->CurrentPicture() : nullptr;
  pageFormat_ = document_ != nullptr ? document_->CurrentPageFormat() : nullptr;
}

bool TGrBaseHandler::ShowPageOf(const TBaseObject* place) {
  if (document_ == nullptr) return false;
  if (place == document_->CurrentPage()) return true;
  // The action was made on another page of the document: that page is shown first, unless it is gone.
  const std::int32_t index = document_->IndexOfPage(dynamic_cast<const TDocumentPage*>(place));
  if (place == nullptr || index < 0) return false;
  document_->SetCurrentPage(index);
  PageChanged();
  InvalidateAll();
  return true;
}

void TGrBaseHandler::ResetTracer() { tracer_.reset(); }

void TGrBaseHandler::CreateDocument() {
  documents_.push_back(TGraphDocument::Create(0));
  document_ = documents_.back().get();
}

void TGrBaseHandler::FreeDocuments() {
  documents_.clear();
  document_ = nullptr;
  page_ = nullptr;
  pageFormat_ = nullptr;
}

std::int32_t TGrBaseHandler::PrepareStructureLoad() { return 0; }
std::uint32_t TGrBaseHandler::WindowHandle() { return 0; }

std::int32_t TGrBaseHandler::Trace(std::uint16_t code, std::int32_t a, std::int32_t b) {
  return TraceHandlerAction(code, a, b);
}

void TGrBaseHandler::NotifyContentChanged() { ++contentRevision_; }

void TGrBaseHandler::RunLocalIdleWork() {
  // Freeing what a new edit dropped from the history is the first idle work, a step of its own.
  if (history_.HasDiscarded()) {
    history_.ReleaseDiscarded();
    return;
  }
  if (!active_) return;
  // Every handler's work runs, whichever is current: a structure changed from the graphic tools (a style
  // from the panel, say) still has its rings and crossings renewed.
  const auto waiting = std::find_if(localHandlers_.begin(), localHandlers_.end(),
                                    [](const auto& handler) { return handler->HasIdleWork(); });
  if (waiting != localHandlers_.end()) (*waiting)->DoIdleWork();
}

bool TGrBaseHandler::QueryLocalIdleWork() {
  return history_.HasDiscarded() ||
         (active_ && std::any_of(localHandlers_.begin(), localHandlers_.end(),
                                 [](const auto& handler) { return handler->HasIdleWork(); }));
}

TLocalHandler* TGrBaseHandler::AddLocalHandler(std::unique_ptr<TLocalHandler> handler) {
  if (!handler) return nullptr;
  handler->Init();
  localHandlers_.push_back(std::move(handler));
  return localHandlers_.back().get();
}

void TGrBaseHandler::LocalHandlerChanged() {}
void TGrBaseHandler::Invalidate(const TRect&, bool) {}
void TGrBaseHandler::InvalidateAll() {}
void TGrBaseHandler::BeginFeedback() { RaiseAbstract(*this, "BeginFeedback"); }
void TGrBaseHandler::EndFeedback() { RaiseAbstract(*this, "EndFeedback"); }
void TGrBaseHandler::BeginDragDraw() {}
void TGrBaseHandler::EndDragDraw() {}
void TGrBaseHandler::BeginFeedbackOnDrag() { RaiseAbstract(*this, "BeginFeedbackOnDrag"); }
void TGrBaseHandler::EndFeedbackOnDrag() { RaiseAbstract(*this, "EndFeedbackOnDrag"); }
void TGrBaseHandler::BeginDrawOn(TGraphPort&) { RaiseAbstract(*this, "BeginDrawOn"); }
void TGrBaseHandler::EndDrawOn(TGraphPort&) { RaiseAbstract(*this, "EndDrawOn"); }
void TGrBaseHandler::LogicalToDevice(std::span<TPoint>) {}
void TGrBaseHandler::DeviceToLogical(std::span<TPoint>) {}

void TGrBaseHandler::BaseBeginDrag() {
  mode_ |= kModeDragBit;
  feedbackDrawn_ = false;
  buffered_ = false;
}

void TGrBaseHandler::BaseEndDrag() {
  mode_ &= static_cast<std::uint16_t>(~kModeDragBit);
  feedbackDrawn_ = false;
  buffered_ = false;
}

void TGrBaseHandler::BeginDrag() { BaseBeginDrag(); }
void TGrBaseHandler::EndDrag() { BaseEndDrag(); }
void TGrBaseHandler::CapturePointer() {}
void TGrBaseHandler::ReleasePointer() {}
void TGrBaseHandler::BeginBufferedDrag(const TRect*) { RaiseAbstract(*this, "BeginBufferedDrag"); }
void TGrBaseHandler::FlushBufferedDrag() { RaiseAbstract(*this, "FlushBufferedDrag"); }
void TGrBaseHandler::ScrollIntoView(const TRect&) { RaiseAbstract(*this, "ScrollIntoView"); }

void TGrBaseHandler::UpdateCursor() {
  std::uint16_t id = kCursorArrow;
  const std::uint16_t kind = mode_ & kModeKindMask;
  if (kind == kModeLocal) {
    if (current_ != nullptr && active_) id = current_->GetCursor();
  } else if (kind == kModeZoomRectangle) {
    id = kCursorZoomRectangle;
  }
  cursorId_ = id;
  ShowCursor(id);
}

void TGrBaseHandler::ShowCursor(std::uint16_t) {}
bool TGrBaseHandler::ControlKeyDown() const { return false; }

void TGrBaseHandler::RefreshPointer() {}

bool TGrBaseHandler::Command(std::int32_t id) {
  if (!active_) return false;
  if (mode_ == kModeZoomRectangle && id != kCmZoomRectangle) LeaveZoomRectangleMode();
  for (const auto& handler : localHandlers_) {
    if (handler->Id != 0 && handler->Id == id) {
      if (handler.get() != current_) SetLocalHandler(handler.get());
      return true;
    }
  }
  if (current_ != nullptr && current_->Command(id)) return true;
  return BaseCommand(id);
}

bool TGrBaseHandler::BaseCommand(std::int32_t id) {
  switch (id) {
    case kCmZoomStepIn:
      ZoomStepIn();
      Trace(kTraceCommandChecked, kCmZoomStepIn, 1);
      Trace(kTraceCommandChecked, kCmZoomStepIn, 0);
      return true;
    case kCmZoomOut:
      ZoomOut();
      return true;
    case kCmZoomContent:
      ZoomFit(kZoomFitContent);
      return true;
    case kCmZoomSelection:
      ZoomFit(kZoomFitSelection);
      return true;
    case kCmZoomPage:
      ZoomFit(kZoomFitPage);
      return true;
    case kCmZoomTrueSize:
      ZoomTo(kTrueSizeZoom);
      return true;
    case kCmNextLocalHandler:
      SwitchToNextLocalHandler();
      return true;
    case kCmZoomRectangle:
      if (mode_ == kModeZoomRectangle) {
        LeaveZoomRectangleMode();
      } else {
        savedMode_ = mode_;
        mode_ = kModeZoomRectangle;
        Trace(kTraceCommandChecked, kCmZoomRectangle, 1);
        ShowHint("Drag a rectangle around what to zoom in on; Zoom to Rectangle again leaves it");
      }
      return true;
    case kCmZoomPageWidth:
      ZoomFit(kZoomFitPageWidth);
      return true;
    case kCmEditUndo:
      Undo();
      return true;
    case kCmEditRedo:
      Redo();
      return true;
    default:
      return false;
  }
}

void TGrBaseHandler::LeaveZoomRectangleMode() {
  mode_ = savedMode_;
  ShowHint({});
  Trace(kTraceCommandChecked, kCmZoomRectangle, 0);
}

void TGrBaseHandler::SwitchToNextLocalHandler() {
  if (current_ == nullptr || DragRunning() || localHandlers_.empty()) return;
  const auto at = std::find_if(localHandlers_.begin(), localHandlers_.end(),
                               [this](const auto& handler) { return handler.get() == current_; });
  if (at == localHandlers_.end()) return;
  auto next = std::next(at);
  if (next == localHandlers_.end()) next = localHandlers_.begin();
  if (next->get() != current_) SetLocalHandler(next->get());
}

TGrBaseHandler::TPointerStep TGrBaseHandler::BeginMove(const TPoint& p, TPointerState keys) {
  if (!active_) return {};
  TPoint device = p;
  LogicalToDevice({&device, 1});
  Trace(kTracePointerMoved, device.X, device.Y);
  const std::uint16_t kind = mode_ & kModeKindMask;
  if (kind == kModeLocal) {
    if (current_ == nullptr) return {.open = true};
    return {.open = true, .handler = current_, .tool = current_->BeginMove(p, keys)};
  }
  if (kind == kModeZoomRectangle && DragRunning()) {
    if (dragPort_ != nullptr) EraseDragFeedback(*dragPort_);
    dragRect_.Right = p.X;
    dragRect_.Bottom = p.Y;
    if (dragPort_ != nullptr) DrawDragFeedback(*dragPort_);
  }
  return {.open = true};
}

void TGrBaseHandler::EndMove(const TPointerStep& step, const TPoint& p, TPointerState keys) {
  if (!step.open) return;
  if (step.handler != nullptr && step.tool != nullptr) step.handler->EndMove(p, keys);
  UpdateCursor();
}

TEditTool* TGrBaseHandler::BeginPress(const TPoint& p, TPointerState keys) {
  if (!active_) return nullptr;
  const std::uint16_t kind = mode_ & kModeKindMask;
  if (kind == kModeLocal) return current_ != nullptr ? current_->BeginPress(p, keys) : nullptr;
  if (kind == kModeZoomRectangle && !DragRunning()) {
    BeginDrag();
    feedbackDrawn_ = true;
    dragRect_ = {p.X, p.Y, p.X, p.Y};
    if (dragPort_ != nullptr) DrawDragFeedback(*dragPort_);
  }
  return nullptr;
}

void TGrBaseHandler::EndRelease(const TPointerStep& step, const TPoint& p, TPointerState keys) {
  if (!step.open || step.handler == nullptr) return;
  step.handler->EndRelease(p, keys);
  // The button-up may have switched or removed the current handler.
  if (current_ != nullptr) MoveTool(*current_, p, keys);
}

void TGrBaseHandler::MoveTool(TLocalHandler& handler, const TPoint& p, TPointerState keys) {
  if (TEditTool* tool = handler.BeginMove(p, keys)) {
    tool->PointerMove(p, keys);
    handler.EndMove(p, keys);
  }
}

TGrBaseHandler::TPointerStep TGrBaseHandler::BeginRelease(const TPoint& p, TPointerState keys) {
  if (!active_) return {};
  const std::uint16_t kind = mode_ & kModeKindMask;
  if (kind == kModeLocal) {
    if (current_ == nullptr) return {};
    return {.open = true, .handler = current_, .tool = current_->BeginRelease(p, keys)};
  }
  if (kind == kModeZoomRectangle && DragRunning()) {
    if (dragPort_ != nullptr) EraseDragFeedback(*dragPort_);
    dragRect_.Right = p.X;
    dragRect_.Bottom = p.Y;
    EndDrag();
    NormalizeRect(dragRect_);
    if (dragRect_.Right == dragRect_.Left || dragRect_.Bottom == dragRect_.Top) {
      EmptyRectangleDone({dragRect_.Left, dragRect_.Top});
    } else {
      RectangleDone(dragRect_);
    }
    Command(kCmZoomRectangle);
  }
  return {};
}

TLocalHandler* TGrBaseHandler::LocalForEvent() const {
  return active_ && (mode_ & kModeKindMask) == kModeLocal ? current_ : nullptr;
}

void TGrBaseHandler::LeftDoubleClick(const TPoint& p, TPointerState keys) {
  if (TLocalHandler* local = LocalForEvent()) {
    if (TEditTool* tool = local->BeginDoubleClick(p, keys)) tool->LeftDoubleClick(p, keys);
  }
}

void TGrBaseHandler::RightButtonDown(const TPoint& p, TPointerState keys) {
  if (TLocalHandler* local = LocalForEvent()) {
    if (TEditTool* tool = local->BeginRightPress(p, keys)) tool->RightButtonDown(p, keys);
  }
}

void TGrBaseHandler::AuxPointerEvent(const TPoint& p, TPointerState keys) {
  if (TLocalHandler* local = LocalForEvent()) {
    if (TEditTool* tool = local->BeginAuxPress(p, keys)) tool->AuxPointerEvent(p, keys);
  }
}

void TGrBaseHandler::KeyDown(std::uint16_t key, bool autoRepeat) {
  if (!active_) return;
  if (ControlKeyDown()) {
    if (key == kVkNumPadPlus) ZoomIn();
    if (key == kVkNumPadMinus) ZoomOut();
  }
  if (TLocalHandler* local = LocalForEvent()) {
    if (TEditTool* tool = local->BeginKeyDown(key, autoRepeat)) tool->KeyDown(key, autoRepeat);
  }
  if (DragRunning()) Trace(kTraceKeyDuringDrag, kTraceKeyDuringDragValue, 0);
}

void TGrBaseHandler::KeyUp(std::uint16_t key, bool autoRepeat) {
  if (TLocalHandler* local = LocalForEvent()) {
    if (TEditTool* tool = local->CurrentTool()) tool->KeyUp(key, autoRepeat);
  }
}

void TGrBaseHandler::KeyChar(std::uint16_t key, bool autoRepeat) {
  if (TLocalHandler* local = LocalForEvent()) {
    if (TEditTool* tool = local->BeginKeyChar(key, autoRepeat)) tool->KeyChar(key, autoRepeat);
  }
}

bool TGrBaseHandler::MouseWheel(TPointerState keys, std::int32_t delta) {
  if (!active_ || !keys.control) return false;
  // Turned away from the user (up) zooms in.
  if (delta > 0) {
    ZoomIn();
  } else {
    ZoomOut();
  }
  return true;
}

void TGrBaseHandler::PaintPage(TGraphPort& port) { ventrolo::PaintPage(*this, port); }
void TGrBaseHandler::PaintProgress() {}

void TGrBaseHandler::Timer() {
  Trace(kTracePointerMoved, kTracePointerAway, kTracePointerAway);
  if (current_ != nullptr && active_) current_->Timer();
}

void TGrBaseHandler::DrawZoomRectangle(TGraphPort& port) {
  port.Pen().SetColor(kFeedbackWhite);
  port.Pen().SetStyle(kZoomRectanglePenStyle);
  port.Brush().SetNone();
  port.Rectangle(dragRect_.Left, dragRect_.Top, dragRect_.Right, dragRect_.Bottom);
}

void TGrBaseHandler::DrawDragFeedback(TGraphPort& port) {
  const std::uint16_t kind = mode_ & kModeKindMask;
  if (kind == kModeLocal) {
    TGraphPort* saved = std::exchange(dragPort_, &port);
    if (current_ != nullptr) current_->DrawDragFeedback(port);
    dragPort_ = saved;
  } else if (kind == kModeZoomRectangle && DragRunning()) {
    DrawZoomRectangle(port);
  }
}

void TGrBaseHandler::EraseDragFeedback(TGraphPort& port) {
  const std::uint16_t kind = mode_ & kModeKindMask;
  if (kind == kModeLocal) {
    TGraphPort* saved = std::exchange(dragPort_, &port);
    if (current_ != nullptr) current_->EraseDragFeedback(port);
    dragPort_ = saved;
  } else if (kind == kModeZoomRectangle && DragRunning()) {
    DrawZoomRectangle(port);
  }
}

void TGrBaseHandler::RectangleDone(const TRect&) { RaiseAbstract(*this, "RectangleDone"); }
void TGrBaseHandler::ZoomTo(std::int32_t) { RaiseAbstract(*this, "ZoomTo"); }
void TGrBaseHandler::ZoomFit(std::uint8_t) { RaiseAbstract(*this, "ZoomFit"); }
void TGrBaseHandler::EmptyRectangleDone(const TPoint&) { RaiseAbstract(*this, "EmptyRectangleDone"); }
void TGrBaseHandler::ResetZoom() { RaiseAbstract(*this, "ResetZoom"); }

void TGrBaseHandler::ZoomIn() {
  const std::int32_t step = NextZoomStepAbove(zoom_.zoom);
  if (step > zoom_.zoom) ZoomTo(step);
}

void TGrBaseHandler::ZoomStepIn() {
  const std::int32_t step = NextZoomStepAbove(zoom_.zoom);
  if (step > zoom_.zoom) {
    zoomStack_.Push(zoom_);
    zoom_.zoom = step;
  }
}

void TGrBaseHandler::ZoomOut() {
  // One step down the ladder; an earlier state kept at just that zoom comes back with its view.
  const std::int32_t below = NextZoomStepBelow(zoom_.zoom);
  while (!zoomStack_.Empty() && zoomStack_.ZoomAt(zoomStack_.Count() - 1) > below) {
    TZoomState dropped;
    zoomStack_.Pop(dropped);
  }
  if (!zoomStack_.Empty() && zoomStack_.ZoomAt(zoomStack_.Count() - 1) == below) {
    zoomStack_.Pop(zoom_);
  } else {
    zoom_.zoom = below;
  }
}

void TGrBaseHandler::SetZoom(std::int32_t zoom) {
  if (zoom > zoom_.zoom) zoomStack_.Push(zoom_);
  zoom_.zoom = zoom;
  Trace(kTraceZoomSet, 0, 0);
}

void TGrBaseHandler::SetViewOrigin(const TPoint& p) {
  zoom_.x = p.X;
  zoom_.y = p.Y;
}

void TGrBaseHandler::ApplyZoomState(const TZoomState&) {}

void TGrBaseHandler::HistoryChanged() {
  ++contentRevision_;
  PublishHistoryState();
}

void TGrBaseHandler::PublishHistoryState() {
  Trace(kTraceCommandEnabled, kCmEditUndo, history_.CanUndo() ? 1 : 0);
  Trace(kTraceCommandEnabled, kCmEditRedo, history_.CanRedo() ? 1 : 0);
  Trace(kTraceHistoryChanged, static_cast<std::int32_t>(history_.UndoCount()),
        static_cast<std::int32_t>(history_.RedoCount()));
}

void TGrBaseHandler::BeforePaint() {
  if (current_ != nullptr) current_->BeforePaint();
}

void TGrBaseHandler::AfterPaint() {
  if (current_ != nullptr) current_->AfterPaint();
}

void TGrBaseHandler::ActivateLocal() {
  if (active_) return;
  active_ = true;
  if (current_ != nullptr) current_->Activate();
  Trace(kTraceActivated, 0, 0);
  if (broadcastPending_) {
    for (const auto& handler : localHandlers_) handler->NotifyOrDefer();
  }
  broadcastPending_ = false;
}

void TGrBaseHandler::DeactivateLocal() {
  if (!active_) return;
  if (current_ != nullptr) current_->Deactivate();
  Trace(kTraceDeactivated, 0, 0);
  active_ = false;
  broadcastPending_ = false;
}

void TGrBaseHandler::SetLocalHandler(TLocalHandler* handler) {
  const bool registered = std::any_of(localHandlers_.begin(), localHandlers_.end(),
                                      [handler](const auto& entry) { return entry.get() == handler; });
  if (!registered || handler == current_) return;
  const std::int32_t oldModeId = current_ != nullptr ? current_->GetModeId() : 0;
  TObjectList selection;
  if (active_) {
    if (current_ != nullptr) current_->GetSelection(selection);
    handler->Activate();
    if (current_ != nullptr) current_->Deactivate();
    // What the old handler held and the page no longer has is not handed on.
    std::erase_if(selection,
                  [this](const TGraphObject* object) { return page_ == nullptr || page_->IndexOfObject(object) < 0; });
  }
  current_ = handler;
  LocalHandlerChanged();
  if (active_) {
    current_->SetSelection();
    current_->TakeSelection(selection);
  }
  Trace(kTraceHandlerSwitchedTo, current_->Id, 0);
  Trace(kTraceHandlerSwitched, 0, 0);
  if (oldModeId == kCmResumeSelection) {
    current_->Command(kCmResumeSelection);
  } else {
    const std::int32_t newModeId = current_->GetModeId();
    if (newModeId == kCmResumeSelection || newModeId == kModeSelect) current_->ResumeMode();
  }
}

bool TGrBaseHandler::SetLocalHandlerById(std::int32_t id) {
  TLocalHandler* handler = FindLocalHandler(id);
  if (handler == nullptr) return false;
  SetLocalHandler(handler);
  return true;
}

TLocalHandler* TGrBaseHandler::FindLocalHandler(std::int32_t id) const {
  const auto wanted = static_cast<std::uint16_t>(id & 0xFFFF);
  for (const auto& handler : localHandlers_) {
    if (handler->Id == wanted) return handler.get();
  }
  return nullptr;
}

std::int32_t TGrBaseHandler::TraceHandlerAction(std::uint16_t code, std::int32_t a, std::int32_t b) {
  return tracer_ ? tracer_->Trace(code, a, b) : 0;
}

bool TGrBaseHandler::QueryGiveUndoNotice() { return current_ != nullptr && current_->GiveUndoNotice(); }

bool TGrBaseHandler::LocalRequest(std::int32_t first, std::int32_t second) {
  return current_ != nullptr && current_->LocalRequest(first, second);
}

void TGrBaseHandler::HandOverObject(std::unique_ptr<TGraphObject> object) {
  if (current_ != nullptr) {
    current_->AcceptObject(std::move(object));
  } else {
    object.reset();
  }
}

bool TGrBaseHandler::IsExtraPageShown() const {
  return document_ != nullptr && page_ != nullptr && &document_->ExtraPage().Picture() == page_;
}

void TGrBaseHandler::BroadcastWhileActive() {
  if (!active_) return;
  for (const auto& handler : localHandlers_) handler->NotifyWhileActive();
}

void TGrBaseHandler::BroadcastOrDefer() {
  if (!active_) {
    broadcastPending_ = true;
    return;
  }
  for (const auto& handler : localHandlers_) handler->NotifyOrDefer();
}

void TGrBaseHandler::BroadcastObjectsDeleted() {
  for (const auto& handler : localHandlers_) handler->ObjectsDeleted();
}

bool TGrBaseHandler::Undo() {
  if (DragRunning() || !history_.CanUndo()) return false;
  // The open gesture of the current handler is closed first, so that it is undone as a whole.
  QueryGiveUndoNotice();
  if (!history_.CanUndo()) return false;
  BroadcastObjectsDeleted();
  // The action runs here, inside the history's step, so that nothing stands between the command and the
  // page that it puts back.
  if (const TEditHistory::TStep step = history_.StepBack()) step.Action().Undo();
  BroadcastObjectsDeleted();
  NotifyContentChanged();
  InvalidateAll();
  return true;
}

bool TGrBaseHandler::Redo() {
  if (DragRunning() || !history_.CanRedo()) return false;
  BroadcastObjectsDeleted();
  if (const TEditHistory::TStep step = history_.StepForward()) step.Action().Redo();
  BroadcastObjectsDeleted();
  NotifyContentChanged();
  InvalidateAll();
  return true;
}

}  // namespace ventrolo
