// A floating panel with its own title bar under real pointer events: the hide button collapses it to the bar
// and shows it again, dragging the bar moves it, and the close button closes it.
#include <gtest/gtest.h>

#include "../../../owl/x11/x11_server.h"
#include "controls/forms/caption_bar.h"
#include "controls/forms/validating_edit.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace ventrolo::test {
namespace {

class FloatingPanel : public ui::Form {
 public:
  FloatingPanel() : ui::Form(nullptr) {
    SetText("Atom properties");
    SetBounds(ui::RectOfSize(200, 150, 320, 180));
    bar = new TQORCaptionBar(*this);
    hide = std::make_unique<TQORHidePanelButton>(*bar);
    auto* label = new ui::StaticText(this);
    label->SetParent(this);
    label->SetText("Charge:");
    label->SetBounds(ui::RectOfSize(12, 44, 80, 22));
    auto* edit = new TQOREdit(this);
    edit->SetParent(this);
    edit->SetText("+1");
    edit->SetBounds(ui::RectOfSize(96, 40, 120, 26));
  }
  ~FloatingPanel() override { hide.reset(); }

  TQORCaptionBar* bar;
  std::unique_ptr<TQORHidePanelButton> hide;
};

TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TEST(CaptionBarX11, HideMoveAndCloseWithThePointer) {
  VENTROLO_NEED_X11();
  FloatingPanel panel;
  panel.Show();
  panel.bar->FitToForm();
  ASSERT_TRUE(PumpUntil([&] { return ui::IsWindowVisible(panel.HandleIfAllocated()); }));
  PumpFor(std::chrono::milliseconds(400));
  Screenshot("caption_bar_open");

  const ui::WindowHandle bar = panel.bar->Handle();
  ASSERT_TRUE(ClickAt(bar, Centre(panel.hide->Bounds())));
  ASSERT_TRUE(PumpUntil([&] { return panel.hide->Collapsed(); }));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(ui::WindowRect(panel.HandleIfAllocated()).Height(), TQORCaptionBar::BarHeight());
  Screenshot("caption_bar_collapsed");
  // Away and back, so that the second click is no double click on an unmoved pointer.
  ASSERT_TRUE(SendInput(MouseTo(bar, {20, 12})));
  PumpFor(std::chrono::milliseconds(600));
  ASSERT_TRUE(ClickAt(bar, Centre(panel.hide->Bounds())));
  ASSERT_TRUE(PumpUntil([&] { return !panel.hide->Collapsed(); }));
  PumpUntil([&] { return ui::WindowRect(panel.HandleIfAllocated()).Height() == 180; });
  EXPECT_EQ(ui::WindowRect(panel.HandleIfAllocated()).Height(), 180);

  const TRect before = ui::WindowRect(panel.HandleIfAllocated());
  std::vector<std::string> drag = MouseTo(bar, {60, 12});
  drag.insert(drag.end(), {"mousedown", "1", "mousemove_relative", "--sync", "80", "50", "mouseup", "1"});
  ASSERT_TRUE(SendInput(drag));
  PumpUntil([&] { return ui::WindowRect(panel.HandleIfAllocated()).Left != before.Left; });
  const TRect after = ui::WindowRect(panel.HandleIfAllocated());
  EXPECT_NEAR(after.Left - before.Left, 80, 2);
  EXPECT_NEAR(after.Top - before.Top, 50, 2);

  ASSERT_TRUE(ClickAt(bar, Centre(panel.bar->CloseButton().Bounds())));
  EXPECT_TRUE(PumpUntil([&] { return !panel.Visible(); }));
}

}  // namespace
}  // namespace ventrolo::test
