// A local handler: the edit front of one kind of page content (the molecule handler, the page handler of
// graphic objects). The base handler owns the registered local handlers and keeps one of them current; the
// current one names the tool that gets each pointer event and key (its chosen mode) and keeps what outlives
// a gesture: the selection, the hot object, the commands on the selection and the edits that record their
// own undo step. The handler relays no event: the base handler asks it for the tool (Begin…), where it may
// keep an event for a meaning of its own, and gives the event to that tool. Every hook has a default, so a
// local handler overrides only what it answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "editor/core/act_tracer.h"
#include "editor/core/edit_tool.h"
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

  /// The tool that gets the pointer and the keys while this handler is current; null when there is none.
  virtual TEditTool* CurrentTool() const;

  // The steps around a pointer event. The base handler does not nest the handler's hooks: it asks Begin…
  // for the tool that gets the event (null: no tool takes it, or the handler kept it for a meaning of its
  // own), calls that tool's hook, and then End… of the handler that began the step. The defaults name
  // CurrentTool() and do nothing after it.
  virtual TEditTool* BeginMove(const TPoint& p, TPointerState keys);
  virtual void EndMove(const TPoint& p, TPointerState keys);
  virtual TEditTool* BeginPress(const TPoint& p, TPointerState keys);
  virtual TEditTool* BeginRelease(const TPoint& p, TPointerState keys);
  virtual void EndRelease(const TPoint& p, TPointerState keys);
  /// A double click, a right or middle press, a key going down and a typed character: the tool that gets
  /// it, or null when the handler kept it (a double click over an atom opens the atom's dialog, a right
  /// press its menu, Delete deletes the selection).
  virtual TEditTool* BeginDoubleClick(const TPoint& p, TPointerState keys);
  virtual TEditTool* BeginRightPress(const TPoint& p, TPointerState keys);
  virtual TEditTool* BeginAuxPress(const TPoint& p, TPointerState keys);
  virtual TEditTool* BeginKeyDown(std::uint16_t key, bool autoRepeat);
  virtual TEditTool* BeginKeyChar(std::uint16_t key, bool autoRepeat);

  // What the base handler asks of the current handler beside the events; the defaults hand it to CurrentTool().
  // DrawFeedback and EraseFeedback draw on the owner's feedback port, the drag forms on the port given.
  virtual void DrawFeedback();
  virtual void EraseFeedback();
  virtual void DrawDragFeedback(TGraphPort& port);
  virtual void EraseDragFeedback(TGraphPort& port);
  /// A TEditorCursor id; 0 is the arrow.
  virtual std::uint16_t GetCursor();
  virtual void Timer();
  virtual void BeforePaint();
  virtual void AfterPaint();
  /// The handler becomes current (or the view active), or stops being it.
  virtual void Activate();
  virtual void Deactivate();
  virtual void NotifyWhileActive();
  /// Objects were removed from the page, or the page's objects were replaced (undo, redo): every pointer
  /// into the page goes.
  virtual void ObjectsDeleted();

  virtual void NotifyOrDefer();
  virtual bool Command(std::int32_t id);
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
  /// The tool's id. A handler left in the resume mode (kCmResumeSelection) hands its command on when the
  /// handler changes; one that comes back to it, or to the graphic selection tool, resumes.
  virtual std::int32_t GetModeId();

 protected:
  friend class TGrBaseHandler;
  /// Runs the hook of the current tool, when there is one.
  void ToTool(void (TEditTool::*hook)()) const;
  /// The second phase of construction, run by AddLocalHandler once the descendant is whole. The handler
  /// starts without an action tracer; the default keeps one that was given before the handler was
  /// registered.
  virtual void Init();

 private:
  TGrBaseHandler* owner_;
  std::unique_ptr<TBaseEditorActTracer> actionTracer_;
};

}  // namespace ventrolo
