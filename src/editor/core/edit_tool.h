// A tool of the editor: what the pointer, the keys and the timer do on the page while the tool is chosen.
// The base handler gives each event straight to the current tool, which its local handler names when the
// step around the event opens (TLocalHandler::Begin…); the tool hit-tests, draws its feedback and changes
// the page only through the edit front of its handler, which records the step.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "editor/core/pointer_state.h"

namespace ventrolo {

class TGrBaseHandler;
class TGraphPort;

class TEditTool {
 public:
  explicit TEditTool(TGrBaseHandler& owner) : owner_(&owner) {}
  virtual ~TEditTool() = default;
  TEditTool(const TEditTool&) = delete;
  TEditTool& operator=(const TEditTool&) = delete;

  TGrBaseHandler& Owner() const { return *owner_; }

  // Pointer and keys; points are in page units, keys: the buttons held and the modifiers.
  virtual void PointerMove(const TPoint& p, TPointerState keys);
  virtual void LeftButtonDown(const TPoint& p, TPointerState keys);
  virtual void LeftButtonUp(const TPoint& p, TPointerState keys);
  virtual void LeftDoubleClick(const TPoint& p, TPointerState keys);
  virtual void RightButtonDown(const TPoint& p, TPointerState keys);
  /// A press of a button beside the left and the right one (the middle button).
  virtual void AuxPointerEvent(const TPoint& p, TPointerState keys);
  virtual void KeyDown(std::uint16_t key, bool autoRepeat);
  virtual void KeyUp(std::uint16_t key, bool autoRepeat);
  virtual void KeyChar(std::uint16_t key, bool autoRepeat);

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
  /// Objects were removed from the page, or the page's objects were replaced (undo, redo): every pointer
  /// into the page goes.
  virtual void ObjectsDeleted();
  virtual void Timer();
  virtual void BeforePaint();
  virtual void AfterPaint();

 private:
  TGrBaseHandler* owner_;
};

}  // namespace ventrolo
