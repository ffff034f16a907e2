// An editor window in a frame for the tests that send pointer and key events to the real surface and read
// its pixels back: the frame is shown and a local handler of the test's kind is current.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_table.h"
#include "editor_window/edit_wnd.h"
#include "graphics/raster_image.h"
#include "owl/window.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "support/editor_pointer.h"

namespace ventrolo::test {

class EditorWindowTest : public testing::Test {
 protected:
  static constexpr int kFrameWidth = 640;
  static constexpr int kFrameHeight = 480;
  static constexpr int kEditorWidth = 600;
  static constexpr int kEditorHeight = 440;

  /// Opens the frame with its editor and makes a new local handler of the kind current; for SetUp.
  template <typename Local>
  void OpenEditor(const char* title, Local*& local) {
    ui::Application::Initialize();
    frame = new TWindow(nullptr, title);
    frame->SetBounds(ui::RectOfSize(0, 0, kFrameWidth, kFrameHeight));
    editor = new TEditWnd(frame);
    editor->SetBounds(ui::RectOfSize(0, 0, kEditorWidth, kEditorHeight));
    ASSERT_TRUE(frame->CreateElement());
    frame->Show();
    ui::Application::Instance()->ProcessMessages();
    local = static_cast<Local*>(Handler().AddLocalHandler(std::make_unique<Local>(Handler())));
    Handler().SetLocalHandler(local);
    Handler().ActivateLocal();
    Handler().InvalidateAll();
    ui::Application::Instance()->ProcessMessages();
  }

  void TearDown() override {
    delete frame;
    if (ui::Application* application = ui::Application::Instance()) application->ProcessMessages();
  }

  TBaseEditHandler& Handler() const { return *editor->Handler(); }
  TEditTable& Surface() const { return *editor->Surface(); }
  ui::WindowHandle SurfaceWindow() const { return Surface().HandleIfAllocated(); }

  /// The surface's pixels as they are shown.
  TRasterImage Shown() const {
    const TRasterImage* image = ui::RetainedImageOf(SurfaceWindow());
    return image != nullptr ? *image : TRasterImage(0, 0);
  }
  /// The surface's pixels after everything shown is painted afresh.
  TRasterImage Repainted() {
    Handler().InvalidateAll();
    return Shown();
  }
  /// A pointer event at the client point, with the editor's key and button bits held.
  void Mouse(ui::PointerAction action, TPoint client, TPointerState keys = {}) const {
    ui::DeliverEvent(SurfaceWindow(), EditorPointer(action, client, keys));
  }

  TWindow* frame = nullptr;
  TEditWnd* editor = nullptr;
};

}  // namespace ventrolo::test
