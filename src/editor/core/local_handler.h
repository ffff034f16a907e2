// A local handler: one pluggable interaction for one kind of page content (the molecule handler, the page
// handler of graphic objects). The base handler owns the registered local handlers, keeps one of them
// current and hands it the pointer, key and timer events that do not belong to itself. Every hook has a
// default, so a local handler overrides only what it answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "editor/core/act_tracer.h"
#include "editor/core/pointer_state.h"

namespace ventrolo {

class TGraphObject;
class TGraphPort;
class TGrBaseHandler;
class TPicture;

/// Page objects handed between local handlers when the current one changes; not owned.
using TObjectList = std::vector<TGraphObject*>;

class TLocalHandler : public TBaseObject {
 public:
  explicit TLocalHandler(TGrBaseHandler& owner);
  ~TLocalHandler() override;
  TLocalHandler(const TLocalHandler&) = delete;
  TLocalHandler& operator=(const TLocalHandler&) = delete;

  TGrBaseHandler& Owner() const { return *owner_; }
  /// The command id that makes this handler current; 0 until the descendant sets it.
  std::uint16_t Id = 0;
  std::string Text;

  TBaseEditorActTracer* ActionTracer() const { return actionTracer_.get(); }
  void SetActionTracer(std::unique_ptr<TBaseEditorActTracer> tracer);
  /// Sends an event to the action tracer; false without one.
  bool TraceLocalAction(std::uint16_t code, std::int32_t a, std::int32_t b);

  // Pointer and keys; points are in page units, keys: the buttons held and the modifiers.
  virtual void PointerMove(const TPoint& p, TPointerState keys);
  virtual void LeftButtonDown(const TPoint& p, TPointerState keys);
  virtual void LeftButtonUp(const TPoint& p, TPointerState keys);
  virtual void LeftDoubleClick(const TPoint& p, TPointerState keys);
  virtual void RightButtonDown(const TPoint& p, TPointerState keys);
  virtual void KeyDown(std::uint16_t key, bool autoRepeat);
  virtual void KeyUp(std::uint16_t key, bool autoRepeat);
  virtual void KeyChar(std::uint16_t key, bool autoRepeat);

  // The steps around a pointer event. The base handler does not nest the handler's hooks: it asks Begin…
  // for the tool that gets the event (the handler itself, or the mode it holds; null: no tool takes it),
  // calls that tool's hook above, and then End… of the handler that began the step. The defaults name the
  // handler itself and do nothing after it.
  virtual TLocalHandler* BeginMove(const TPoint& p, TPointerState keys);
  virtual void EndMove(const TPoint& p, TPointerState keys);
  virtual TLocalHandler* BeginPress(const TPoint& p, TPointerState keys);
  virtual TLocalHandler* BeginRelease(const TPoint& p, TPointerState keys);
  virtual void EndRelease(const TPoint& p, TPointerState keys);

  // Feedback: DrawFeedback and EraseFeedback draw on the owner's feedback port, set to XOR in device
  // mapping; the drag forms draw on the port given, in page mapping.
  virtual void DrawFeedback();
  virtual void EraseFeedback();
  virtual void DrawDragFeedback(TGraphPort& port);
  virtual void EraseDragFeedback(TGraphPort& port);
  /// A TEditorCursor id; 0 is the arrow.
  virtual std::uint16_t GetCursor();

  virtual void Activate();
  virtual void Deactivate();
  virtual void NotifyWhileActive();
  virtual void NotifyOrDefer();
  /// Selected objects were removed from the page, or the page's objects were replaced (undo, redo): drop
  /// every pointer into the page.
  virtual void ObjectsDeleted();
  virtual bool Command(std::int32_t id);
  virtual void Timer();
  /// state: bit 0 checked, bit 1 disabled (TCommandState).
  virtual void SetCommandState(std::int32_t id, std::uint8_t state);
  virtual bool GetSelectionBounds(TRect& rect);
  /// The page's bounds when it has objects.
  virtual bool GetContentBounds(TRect& rect);
  virtual bool IsSelectionEmpty();
  virtual void CopySelectionTo(TPicture& picture);
  virtual bool InsertPicture(TPicture& picture);
  virtual void SetSelection();
  virtual void SelectObjects(std::int32_t first, std::int32_t count);
  virtual void DeleteSelection();
  virtual void ResumeMode();
  /// Adds the selected page objects to the list.
  virtual void GetSelection(TObjectList& list);
  virtual void TakeSelection(const TObjectList& list);
  /// The molecule handler gives its undo recorder an undo point and answers true.
  virtual bool GiveUndoNotice();
  /// The history runs an action next (undo or redo).
  virtual void BeforeActionRun(std::int32_t action);
  virtual void DoIdleWork();
  virtual bool HasIdleWork();
  /// A request that the window showing the editor passes on through the surface; true when it was taken.
  virtual bool LocalRequest(std::int32_t first, std::int32_t second);
  /// Takes an object handed over by the base handler; the default frees it.
  virtual void AcceptObject(std::unique_ptr<TGraphObject> object);
  virtual void BeforePaint();
  virtual void AfterPaint();
  /// kModeIdResume and kModeIdGraphicSelection are treated specially when the handler changes.
  virtual std::int32_t GetModeId();

 protected:
  friend class TGrBaseHandler;
  /// The second phase of construction, run by AddLocalHandler once the descendant is whole. The handler
  /// starts without an action tracer; the default keeps one that was given before the handler was
  /// registered.
  virtual void Init();

 private:
  TGrBaseHandler* owner_;
  std::unique_ptr<TBaseEditorActTracer> actionTracer_;
};

}  // namespace ventrolo
