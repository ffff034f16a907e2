#include "surface_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "chem/elements/element_table.h"
#include "document/register_document.h"
#include "editor/core/editor_ids.h"
#include "editor/window/edit_table.h"
#include "edmol/register_edmol.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"

namespace ventrolo::test {

void SurfaceTest::SetUp() {
  static const bool registered = [] {
    RegisterChemElements();
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
  ui::Application::Initialize();
  frame = new TWindow(nullptr, "Graphic editing");
  frame->SetBounds(ui::RectOfSize(0, 0, 640, 480));
  editor = new TEditWnd(frame);
  editor->SetBounds(ui::RectOfSize(0, 0, 600, 440));
  ASSERT_TRUE(frame->CreateElement());
  frame->Show();
  ui::Application::Instance()->ProcessMessages();
  handler = static_cast<TDrawLocalHandler*>(Handler().AddLocalHandler(std::make_unique<TDrawLocalHandler>(Handler())));
  Handler().SetLocalHandler(handler);
  Handler().ActivateLocal();
  Handler().InvalidateAll();
  ui::Application::Instance()->ProcessMessages();
}

void SurfaceTest::TearDown() {
  delete frame;
  if (ui::Application* application = ui::Application::Instance()) application->ProcessMessages();
}

TRasterImage SurfaceTest::Shown() const {
  const TRasterImage* image = ui::RetainedImageOf(editor->Surface()->HandleIfAllocated());
  return image != nullptr ? *image : TRasterImage(0, 0);
}

TRasterImage SurfaceTest::Repainted() {
  Handler().InvalidateAll();
  return Shown();
}

ui::WindowHandle SurfaceTest::SurfaceWindow() const { return editor->Surface()->HandleIfAllocated(); }

void SurfaceTest::Mouse(ui::PointerAction action, TPoint at, std::uint16_t keys) const {
  ui::DeliverEvent(SurfaceWindow(), EditorPointer(action, at, keys));
}

void SurfaceTest::DragBy(TPoint from, TPoint to) const {
  constexpr int kSteps = 6;
  Mouse(ui::PointerAction::Press, from, kKeysLeftButton);
  for (int step = 1; step <= kSteps; ++step)
    Mouse(ui::PointerAction::Move, {from.X + (to.X - from.X) * step / kSteps, from.Y + (to.Y - from.Y) * step / kSteps},
          kKeysLeftButton);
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
