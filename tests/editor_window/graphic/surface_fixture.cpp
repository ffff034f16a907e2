#include "surface_fixture.h"
#include "support/drawing_kinds.h"

#include <cstdlib>
#include <filesystem>

#include "editor/core/editor_ids.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

void SurfaceTest::SetUp() {
  RegisterElementsAndDrawingKinds();
  OpenEditor("Graphic editing", handler);
}

void SurfaceTest::DragBy(TPoint from, TPoint to) const {
  constexpr int kSteps = 6;
  Mouse(ui::PointerAction::Press, from, kLeftHeld);
  for (int step = 1; step <= kSteps; ++step)
    Mouse(ui::PointerAction::Move, {from.X + (to.X - from.X) * step / kSteps, from.Y + (to.Y - from.Y) * step / kSteps},
          kLeftHeld);
  Mouse(ui::PointerAction::Release, to);
}

void SurfaceTest::Keys(std::uint16_t key) const {
  PressKey(SurfaceWindow(), key);
  ReleaseKey(SurfaceWindow(), key);
}

void SurfaceTest::Keep(const TRasterImage& image, const char* name) {
  if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) image.SavePng(std::filesystem::path(sheets) / name);
}

}  // namespace ventrolo::test
