// An editor window in a frame for the tests, with a local handler that drags a rubber band in XOR and
// leaves a line on the page where the band ended.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "editor/core/base_edit_handler.h"
#include "editor/window/edit_table.h"
#include "editor/window/edit_wnd.h"
#include "owl/window.h"
#include "platform/graphics/raster_image.h"
#include "support/editor_pointer.h"

namespace ventrolo::test {

class TBandHandler : public TLocalHandler {
 public:
  explicit TBandHandler(TGrBaseHandler& owner) : TLocalHandler(owner) { Id = 3001; }

  void LeftButtonDown(const TPoint& p, std::uint16_t keys) override;
  void PointerMove(const TPoint& p, std::uint16_t keys) override;
  void LeftButtonUp(const TPoint& p, std::uint16_t keys) override;
  void LeftDoubleClick(const TPoint& p, std::uint16_t keys) override;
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

class EditorTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TBaseEditHandler& Handler() const { return *editor->Handler(); }
  TEditTable& Surface() const { return *editor->Surface(); }
  /// The surface's pixels as they are shown.
  TRasterImage Shown() const;
  /// The surface's pixels after everything shown is painted afresh.
  TRasterImage Repainted();
  /// Where two images differ, for the failure message.
  static std::string Difference(const TRasterImage& a, const TRasterImage& b);
  /// A pointer event at the client point, with the editor's key and button bits held.
  void Mouse(ui::PointerAction action, TPoint client, std::uint16_t keys = 0) const;
  ui::WindowHandle SurfaceWindow() const;

  TWindow* frame = nullptr;
  TEditWnd* editor = nullptr;
  TBandHandler* band = nullptr;
};

}  // namespace ventrolo::test
