// An editor window in a frame with the page handler of graphic objects as its current local handler, for
// the tests that send pointer and key messages to the real surface.
#pragma once

#include "editor/graphic/draw_local_handler.h"
#include "support/editor_window.h"

namespace ventrolo::test {

class SurfaceTest : public EditorWindowTest {
 protected:
  void SetUp() override;

  void DragBy(TPoint from, TPoint to) const;
  void Keys(std::uint16_t key) const;
  static void Keep(const TRasterImage& image, const char* name);

  TDrawLocalHandler* handler = nullptr;
};

}  // namespace ventrolo::test
