// The base handler of an editor view. The surface turns every pointer, key, wheel and timer event into a
// call of one of its entries, with the point already in page units; by its mode word the base handler
// keeps the event (a zoom rectangle dragged, the zoom keys) or hands it to the current local handler. It
// owns the edited document, the registered local handlers, the zoom state and stack, the text marker and
// the editor's one history of undoable edits. The window-bound work (ports, capture, invalidation,
// zooming the window) is left to a descendant: TBaseEditHandler for the editor surface.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "editor/core/act_tracer.h"
#include "editor/core/edit_history.h"
#include "editor/core/editor_hints.h"
#include "editor/core/editor_ids.h"
#include "editor/core/local_handler.h"
#include "editor/core/text_marker.h"
#include "editor/core/zoom_stack.h"

namespace ventrolo {

class TGraphDocument;
class TGraphInfoPort;
class TGraphPort;
class TPageStruct;
class TPicture;

class TGrBaseHandler : public TBaseObject {
 public:
  /// Makes its document through CreateDocument; a descendant that makes another kind of document calls
  /// AdoptDocument from its own constructor.
  TGrBaseHandler();
  ~TGrBaseHandler() override;
  TGrBaseHandler(const TGrBaseHandler&) = delete;
  TGrBaseHandler& operator=(const TGrBaseHandler&) = delete;

  // --- State -------------------------------------------------------------------------------------------
  TGraphDocument* Document() const { return document_; }
  /// The picture of the current page; the editor edits it.
  TPicture* Page() const { return page_; }
  TPageStruct* PageFormat() const { return pageFormat_; }
  /// The document takes the place of the one made at construction, which is freed; page and page format
  /// follow its current page.
  void AdoptDocument(std::unique_ptr<TGraphDocument> document);
  /// Page and page format follow the document's current page (after a page change). The history keeps its
  /// actions: each shows its own page again before it runs.
  void PageChanged();

  TLocalHandler* Current() const { return current_; }
  const std::vector<std::unique_ptr<TLocalHandler>>& LocalHandlers() const { return localHandlers_; }
  std::uint16_t Mode() const { return mode_; }
  bool DragRunning() const { return (mode_ & kModeDragBit) != 0; }
  const TZoomState& ZoomState() const { return zoom_; }
  std::int32_t Zoom() const { return zoom_.zoom; }
  TZoomStack& ZoomStack() { return zoomStack_; }
  TTextMarker& TextMarker() { return *textMarker_; }
  TEditHistory& History() { return history_; }
  const TRect& DragRect() const { return dragRect_; }
  bool Active() const { return active_; }
  bool FeedbackDrawn() const { return feedbackDrawn_; }
  void SetFeedbackDrawn(bool drawn) { feedbackDrawn_ = drawn; }
  bool Buffered() const { return buffered_; }
  TGraphInfoPort& InfoPort() const { return *infoPort_; }

  /// The port on which XOR feedback is drawn in device pixels while it is installed.
  TGraphPort* FeedbackPort() const { return feedbackPort_; }
  void SetFeedbackPort(TGraphPort* port) { feedbackPort_ = port; }
  /// The port in page mapping on which a drag draws its feedback.
  TGraphPort* DragPort() const { return dragPort_; }
  void SetDragPort(TGraphPort* port) { dragPort_ = port; }

  /// The index of the one object that an invalidation repaints from; 0 for the whole page.
  std::int32_t FirstPaintedObject() const { return firstPaintedObject_; }
  void SetFirstPaintedObject(std::int32_t index) { firstPaintedObject_ = index; }
  bool InvalidationEnabled() const { return invalidationEnabled_; }
  void SetInvalidationEnabled(bool enabled) { invalidationEnabled_ = enabled; }
  /// The area collected while invalidation is suspended; empty when nothing waits.
  TRect& PendingInvalidRect() { return pendingInvalid_; }

  TBaseEditorActTracer* Tracer() const { return tracer_.get(); }
  /// Where the tools' hints go; null drops them.
  void SetHints(IEditorHints* hints) { hints_ = hints; }
  void ShowHint(std::string_view text) {
    if (hints_) hints_->ShowEditorHint(text);
  }
  void SetTracer(std::unique_ptr<TBaseEditorActTracer> tracer) { tracer_ = std::move(tracer); }

  // --- Operations of the protocol, in the order the editor defines them -------------------------------
  virtual void ResetTracer();
  virtual void CreateDocument();
  virtual void FreeDocuments();
  virtual std::int32_t PrepareStructureLoad();
  /// The surface's window handle value; 0 without a window.
  virtual std::uint32_t WindowHandle();
  virtual std::int32_t Trace(std::uint16_t code, std::int32_t a, std::int32_t b);
  /// Counts a change of the page's content or selection (ContentRevision), after which what is shown of
  /// them is computed again.
  virtual void NotifyContentChanged();
  /// Grows with every change of content or selection and every step of the history: a view cached at one
  /// value is whole while the value stays.
  std::uint64_t ContentRevision() const { return contentRevision_; }
  virtual void RunLocalIdleWork();
  virtual bool QueryLocalIdleWork();
  /// Takes the handler over; it becomes whole (Init) here. The first one registered does not become current
  /// by itself.
  virtual TLocalHandler* AddLocalHandler(std::unique_ptr<TLocalHandler> handler);
  virtual void LocalHandlerChanged();
  /// Repaints the area of the page at once (not later): feedback and auto-scroll rely on it.
  virtual void Invalidate(const TRect& rect, bool erase);
  virtual void InvalidateAll();
  virtual void BeginFeedback();
  virtual void EndFeedback();
  virtual void BeginDragDraw();
  virtual void EndDragDraw();
  virtual void BeginFeedbackOnDrag();
  virtual void EndFeedbackOnDrag();
  virtual void BeginDrawOn(TGraphPort& port);
  virtual void EndDrawOn(TGraphPort& port);
  virtual void LogicalToDevice(std::span<TPoint> points);
  virtual void DeviceToLogical(std::span<TPoint> points);
  virtual void BeginDrag();
  virtual void EndDrag();
  virtual void CapturePointer();
  virtual void ReleasePointer();
  /// A drag whose scene is kept off screen under the clip rectangle (none: no scene painted).
  virtual void BeginBufferedDrag(const TRect* clip);
  virtual void FlushBufferedDrag();
  virtual void ScrollIntoView(const TRect& rect);
  virtual void UpdateCursor();
  /// Shows the cursor of the TEditorCursor id over the view; without a view nothing.
  virtual void ShowCursor(std::uint16_t cursorId);
  /// Ctrl is held now (a key's own event does not tell it); false without a view.
  virtual bool ControlKeyDown() const;
  virtual void RefreshPointer();
  virtual bool Command(std::int32_t id);
  // The pointer reaches the tool in flat steps (TLocalHandler::Begin…): the base handler keeps the event for
  // its own gesture (a zoom frame) or names the current tool, the tool's hook runs, and the step closes.
  // A step is a value, so that a move sent from inside a tool's hook opens a step of its own.
  struct TPointerStep {
    /// The base handler was active: the step ends.
    bool open = false;
    /// The local handler whose End… closes the step.
    TLocalHandler* handler = nullptr;
    /// The tool that gets the event.
    TEditTool* tool = nullptr;
  };
  void PointerMove(const TPoint& p, TPointerState keys) {
    const TPointerStep step = BeginMove(p, keys);
    if (step.tool) step.tool->PointerMove(p, keys);
    EndMove(step, p, keys);
  }
  void LeftButtonDown(const TPoint& p, TPointerState keys) {
    if (TEditTool* tool = BeginPress(p, keys)) tool->LeftButtonDown(p, keys);
  }
  void LeftButtonUp(const TPoint& p, TPointerState keys) {
    const TPointerStep step = BeginRelease(p, keys);
    if (step.tool) step.tool->LeftButtonUp(p, keys);
    EndRelease(step, p, keys);
  }
  TPointerStep BeginMove(const TPoint& p, TPointerState keys);
  void EndMove(const TPointerStep& step, const TPoint& p, TPointerState keys);
  TEditTool* BeginPress(const TPoint& p, TPointerState keys);
  TPointerStep BeginRelease(const TPoint& p, TPointerState keys);
  void EndRelease(const TPointerStep& step, const TPoint& p, TPointerState keys);
  /// The handler's tool sees the pointer at the point, as after a gesture, without the surface's own work
  /// around a move (no trace, no cursor).
  static void MoveTool(TLocalHandler& handler, const TPoint& p, TPointerState keys);
  virtual void LeftDoubleClick(const TPoint& p, TPointerState keys);
  virtual void RightButtonDown(const TPoint& p, TPointerState keys);
  /// A press of the middle button, for the current local handler's tool.
  virtual void AuxPointerEvent(const TPoint& p, TPointerState keys);
  virtual void KeyDown(std::uint16_t key, bool autoRepeat);
  virtual void KeyUp(std::uint16_t key, bool autoRepeat);
  virtual void KeyChar(std::uint16_t key, bool autoRepeat);
  /// keys: the buttons and modifiers; delta: the wheel's turn, negative towards the user. True when it zoomed.
  virtual bool MouseWheel(TPointerState keys, std::int32_t delta);
  virtual void PaintPage(TGraphPort& port);
  /// Called at most every 600 ms while a long paint runs.
  virtual void PaintProgress();
  virtual void Timer();
  virtual void DrawDragFeedback(TGraphPort& port);
  virtual void EraseDragFeedback(TGraphPort& port);
  virtual void RectangleDone(const TRect& rect);
  virtual void ZoomTo(std::int32_t zoom);
  /// kind: TZoomFit.
  virtual void ZoomFit(std::uint8_t kind);
  virtual void EmptyRectangleDone(const TPoint& p);
  virtual void ResetZoom();
  virtual void ZoomOut();
  virtual void ZoomStepIn();
  virtual void SetZoom(std::int32_t zoom);
  virtual void SetViewOrigin(const TPoint& p);
  virtual void ApplyZoomState(const TZoomState& state);
  /// The history changed (an edit recorded, undone or redone): the Undo and Redo commands follow it.
  virtual void HistoryChanged();
  virtual void BeforePaint();
  virtual void AfterPaint();
  virtual void ActivateLocal();
  virtual void DeactivateLocal();

  // --- Non-virtual operations --------------------------------------------------------------------------
  void SetLocalHandler(TLocalHandler* handler);
  bool SetLocalHandlerById(std::int32_t id);
  TLocalHandler* FindLocalHandler(std::int32_t id) const;
  void ZoomIn();
  std::int32_t TraceHandlerAction(std::uint16_t code, std::int32_t a, std::int32_t b);
  bool QueryGiveUndoNotice();
  /// The current local handler's LocalRequest; false without one.
  bool LocalRequest(std::int32_t first, std::int32_t second);
  /// Never loses the object: the current handler takes it, or it is freed.
  void HandOverObject(std::unique_ptr<TGraphObject> object);
  /// The document's extra page is the edited page.
  bool IsExtraPageShown() const;
  void BroadcastWhileActive();
  void BroadcastOrDefer();
  void BroadcastObjectsDeleted();
  /// Undo and Redo of the history, with the local handlers told before and after.
  bool Undo();
  bool Redo();

 protected:
  /// Sets the drag bit and clears the feedback flags, without the descendant's drag set-up.
  void BaseBeginDrag();
  void BaseEndDrag();
  void SetBuffered(bool buffered) { buffered_ = buffered; }
  void SetZoomState(const TZoomState& state) { zoom_ = state; }

 private:
  /// Makes the page an action was made on the current one; false when the document no longer holds it.
  bool ShowPageOf(const TBaseObject* place);
  /// The current handler while it takes events: the view is active and no zoom frame is dragged.
  TLocalHandler* LocalForEvent() const;
  void DrawZoomRectangle(TGraphPort& port);
  void LeaveZoomRectangleMode();
  bool BaseCommand(std::int32_t id);
  void SwitchToNextLocalHandler();
  void PublishHistoryState();

  std::vector<std::unique_ptr<TGraphDocument>> documents_;
  TGraphDocument* document_ = nullptr;
  TPageStruct* pageFormat_ = nullptr;
  TPicture* page_ = nullptr;
  TLocalHandler* current_ = nullptr;
  std::vector<std::unique_ptr<TLocalHandler>> localHandlers_;
  std::uint16_t mode_ = kModeLocal;
  std::uint16_t savedMode_ = kModeLocal;
  TZoomState zoom_;
  TGraphPort* feedbackPort_ = nullptr;
  TGraphPort* dragPort_ = nullptr;
  TRect dragRect_{0, 0, 0, 0};
  TZoomStack zoomStack_;
  std::uint16_t cursorId_ = kCursorArrow;
  std::int32_t firstPaintedObject_ = 0;
  std::unique_ptr<TTextMarker> textMarker_;
  bool feedbackDrawn_ = false;
  bool buffered_ = false;
  std::unique_ptr<TBaseEditorActTracer> tracer_;
  IEditorHints* hints_ = nullptr;
  TRect pendingInvalid_{0, 0, 0, 0};
  bool invalidationEnabled_ = true;
  bool active_ = false;
  std::unique_ptr<TGraphInfoPort> infoPort_;
  bool broadcastPending_ = false;
  TEditHistory history_;
  std::uint64_t contentRevision_ = 0;
};

/// The kinds of ZoomFit.
enum TZoomFit : std::uint8_t {
  kZoomFitPage = 0,
  kZoomFitPageWidth = 1,
  kZoomFitPageHeight = 2,
  kZoomFitContent = 3,
  kZoomFitSelection = 4,
};

}  // namespace ventrolo
