// An editor window in a frame for the tests, with a local handler that drags a rubber band in XOR and
// leaves a line on the page where the band ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/core/edit_tool.h"
#include "editor/core/local_handler.h"
#include "support/editor_window.h"

namespace ventrolo::test {

/// A local handler that is its own tool.
class TBandHandler : public TLocalHandler, public TEditTool {
 public:
  explicit TBandHandler(TGrBaseHandler& owner) : TLocalHandler(owner), TEditTool(owner) { Id = 3001; }
  using TLocalHandler::Owner;
  TEditTool* CurrentTool() const override { return const_cast<TBandHandler*>(this); }

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void LeftDoubleClick(const TPoint& p, TPointerState keys) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override { DrawDragFeedback(port); }
  bool Command(std::int32_t id) override;
  std::uint16_t GetCursor() override { return kCursorCross; }
  void KeyDown(std::uint16_t key, bool) override { keysDown.push_back(key); }
  void KeyUp(std::uint16_t key, bool) override { keysUp.push_back(key); }
  bool LocalRequest(std::int32_t first, std::int32_t second) override {
    requests.push_back({first, second});
    return true;
  }

  bool dragging = false;
  TPoint start{0, 0};
  TPoint end{0, 0};
  int doubleClicks = 0;
  int downs = 0;
  std::optional<TPoint> lastDown;
  std::vector<std::int32_t> commands;
  std::vector<std::uint16_t> keysDown;
  std::vector<std::uint16_t> keysUp;
  std::vector<TPoint> requests;
};

class EditorTest : public EditorWindowTest {
 protected:
  void SetUp() override;

  /// Where two images differ, for the failure message.
  static std::string Difference(const TRasterImage& a, const TRasterImage& b);

  TBandHandler* band = nullptr;
};

}  // namespace ventrolo::test
