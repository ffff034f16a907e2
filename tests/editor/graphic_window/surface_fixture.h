// An editor window in a frame with the page handler of graphic objects as its current local handler, for
// the tests that send pointer and key messages to the real surface.
#pragma once

#include <gtest/gtest.h>

#include "editor/core/base_edit_handler.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/window/edit_wnd.h"
#include "owl/window.h"
#include "platform/graphics/raster_image.h"
#include "platform/ui/message.h"
#include "support/editor_pointer.h"

namespace ventrolo::test {

class SurfaceTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TBaseEditHandler& Handler() const { return *editor->Handler(); }
  TRasterImage Shown() const;
  TRasterImage Repainted();
  /// A pointer event at the client point, with the editor's key and button bits held.
  void Mouse(ui::PointerAction action, TPoint at, std::uint16_t keys = 0) const;
  ui::WindowHandle SurfaceWindow() const;
  void DragBy(TPoint from, TPoint to) const;
  void Keys(std::uint16_t key) const;
  static void Keep(const TRasterImage& image, const char* name);

  TWindow* frame = nullptr;
  TEditWnd* editor = nullptr;
  TDrawLocalHandler* handler = nullptr;
};

}  // namespace ventrolo::test
