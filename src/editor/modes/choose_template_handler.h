// The tool that takes a structure of the page as a template: a click on a structure takes a copy of the
// whole of it, which then follows the pointer until a click puts it down; a drag only draws a selection
// outline and never moves anything.
#pragma once

#include <memory>

#include "editor/modes/ps_mode_handler.h"

namespace ventrolo {

class TDrawTemplateHandler;

class TChooseTemplateHandler : public TPSModeHandler {
 public:
  std::uint16_t GetCursor() override;
  explicit TChooseTemplateHandler(TMolLocalHandler& molHandler);
  ~TChooseTemplateHandler() override;

  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void KeyUp(std::uint16_t key, bool autoRepeat) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override;
  void Timer() override;
  void Deactivate() override;
  void ObjectsDeleted() override;
  void AfterClick() override;
  void BeginDragAction() override;

  /// The copy being placed, while there is one; it takes the events until it is put down.
  TDrawTemplateHandler* Placing() const { return placing_.get(); }

 private:
  /// The pointer and key state the handler stored in this mode, handed on to the copy being placed.
  void PassState();

  std::unique_ptr<TDrawTemplateHandler> placing_;
};

}  // namespace ventrolo
