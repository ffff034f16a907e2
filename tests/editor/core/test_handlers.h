// Handlers for the protocol's tests: a base handler whose window-bound operations only keep what they were
// asked, a local handler that counts its hooks, and the presses and moves that a window would send them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/molecule/mol_handler.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

class TRecordingTracer : public TBaseEditorActTracer {
 public:
  explicit TRecordingTracer(std::vector<std::string>& log) : log_(&log) {}
  std::int32_t Trace(std::uint16_t code, std::int32_t a, std::int32_t b) override {
    log_->push_back(std::to_string(code) + ":" + std::to_string(a) + ":" + std::to_string(b));
    return 0;
  }

 private:
  std::vector<std::string>* log_;
};

/// Zooms by the state alone, as if the window followed.
class TTestBaseHandler : public TGrBaseHandler {
 public:
  TTestBaseHandler() { SetTracer(std::make_unique<TRecordingTracer>(traces)); }
  void ZoomTo(std::int32_t zoom) override { SetZoom(zoom); }
  void RectangleDone(const TRect& rect) override { rectangles.push_back(rect); }
  void EmptyRectangleDone(const TPoint& p) override { emptyClicks.push_back(p); }
  void ZoomFit(std::uint8_t kind) override { fits.push_back(kind); }
  void ResetZoom() override { SetZoom(kTrueSizeZoom); }
  void BeginFeedback() override {}
  void EndFeedback() override {}
  bool ControlKeyDown() const override { return controlHeld; }

  bool controlHeld = false;
  std::vector<std::string> traces;
  std::vector<TRect> rectangles;
  std::vector<TPoint> emptyClicks;
  std::vector<std::uint8_t> fits;
};

/// A local handler that logs what reaches it and its tool.
class TCountingHandler : public TLocalHandler {
 public:
  TCountingHandler(TGrBaseHandler& owner, std::uint16_t id, std::int32_t modeId = 0)
      : TLocalHandler(owner), modeId_(modeId), tool_(owner, log) {
    Id = id;
  }
  TEditTool* CurrentTool() const override { return &tool_; }
  void Activate() override { log.push_back("activate"); }
  void Deactivate() override { log.push_back("deactivate"); }
  void NotifyOrDefer() override { log.push_back("notify"); }
  bool Command(std::int32_t id) override {
    log.push_back("command " + std::to_string(id));
    return id == handledCommand;
  }
  void ResumeMode() override { log.push_back("resume"); }
  void GetSelection(TObjectList& list) override { list.insert(list.end(), selection.begin(), selection.end()); }
  void TakeSelection(const TObjectList& list) override { taken = list; }
  std::int32_t GetModeId() override { return modeId_; }

  std::vector<std::string> log;
  TObjectList selection;
  TObjectList taken;
  std::int32_t handledCommand = -1;

 private:
  class TLoggingTool : public TEditTool {
   public:
    TLoggingTool(TGrBaseHandler& owner, std::vector<std::string>& log) : TEditTool(owner), log_(log) {}
    void KeyDown(std::uint16_t key, bool) override { log_.push_back("key " + std::to_string(key)); }
    void LeftButtonDown(const TPoint&, TPointerState) override { log_.push_back("down"); }

   private:
    std::vector<std::string>& log_;
  };

  std::int32_t modeId_;
  mutable TLoggingTool tool_;
};

/// A drag sends this many moves between its press and its release.
inline constexpr int kMovesPerDrag = 4;

/// A move to the point, and a press and release of the left button there.
inline void ClickAt(TGrBaseHandler& base, TPoint p, TPointerState keys = {}) {
  base.PointerMove(p, keys);
  base.LeftButtonDown(p, LeftHeld(keys));
  base.LeftButtonUp(p, keys);
}

/// A press at from, moves in even steps with the button held, and the release at to.
inline void DragFromTo(TGrBaseHandler& base, TPoint from, TPoint to, TPointerState keys = {}) {
  base.PointerMove(from, keys);
  base.LeftButtonDown(from, LeftHeld(keys));
  for (int i = 1; i <= kMovesPerDrag; ++i) {
    const TPoint at{from.X + (to.X - from.X) * i / kMovesPerDrag, from.Y + (to.Y - from.Y) * i / kMovesPerDrag};
    base.PointerMove(at, LeftHeld(keys));
  }
  base.LeftButtonUp(to, keys);
}

/// A new molecule handler of the base with the id, made its current and active handler.
inline TMolLocalHandler* AddCurrentMolHandler(TGrBaseHandler& base, std::uint16_t id = 1) {
  auto owned = std::make_unique<TMolLocalHandler>(base);
  TMolLocalHandler* handler = owned.get();
  handler->Id = id;
  base.AddLocalHandler(std::move(owned));
  base.SetLocalHandler(handler);
  base.ActivateLocal();
  return handler;
}

/// A new page handler of graphic objects of the base, made its current handler.
inline TDrawLocalHandler* AddCurrentDrawHandler(TGrBaseHandler& base) {
  auto owned = std::make_unique<TDrawLocalHandler>(base);
  TDrawLocalHandler* handler = owned.get();
  base.AddLocalHandler(std::move(owned));
  base.SetLocalHandler(handler);
  return handler;
}

}  // namespace ventrolo::test
