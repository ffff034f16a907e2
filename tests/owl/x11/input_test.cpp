#include <gtest/gtest.h>

#include <thread>

#include "owl/owl_application.h"
#include "owl/scroller.h"
#include "owl/window.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "x11_server.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kOkId = 1;
constexpr std::uint16_t kNewCommand = 100;

/// A window with an edit and a button that keeps what reached its handlers.
class Panel : public TWindow {
 public:
  Panel() : TWindow(nullptr, "Input") {
    SetBounds(ui::RectOfSize(100, 100, 420, 300));
    first = AddEdit(10);
    second = AddEdit(50);
    button = new ui::Button(this);
    button->SetId(kOkId);
    button->SetText("OK");
    button->SetBounds(ui::RectOfSize(10, 100, 90, 30));
    button->SetParent(this);
    Commands().Add(kNewCommand, [this](CommandId) { ++newCommands; });
    ChildHandlers().Set(kOkId, [this](std::uint16_t) { ++okClicks; });
  }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("Panel", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }

  bool KeyEvent(const ui::TKeyEvent& event) override {
    if (event.action == ui::KeyAction::Press) keysSeen.push_back(event.key);
    return TWindow::KeyEvent(event);
  }

  ui::Edit* first;
  ui::Edit* second;
  ui::Button* button;
  int okClicks = 0;
  int newCommands = 0;
  std::vector<int> keysSeen;

 private:
  ui::Edit* AddEdit(int top) {
    auto* edit = new ui::Edit(this);
    edit->SetBounds(ui::RectOfSize(10, top, 200, 26));
    edit->SetParent(this);
    return edit;
  }
};

class X11Test : public testing::Test {
 protected:
  void SetUp() override {
    VENTROLO_NEED_X11();
    application_ = TOWLApplication::Create("Input test");
    panel_ = new Panel;
    application_->SetMainWindow(panel_);
    ASSERT_TRUE(panel_->CreateElement());
    panel_->Show();
    ASSERT_TRUE(PumpUntil([this] { return ui::ActiveWindow() == panel_->HandleIfAllocated(); }));
    PumpFor(std::chrono::milliseconds(100));
  }
  void TearDown() override { application_.reset(); }

  std::unique_ptr<TOWLApplication> application_;
  Panel* panel_ = nullptr;
};

TEST_F(X11Test, TypedKeysReachTheEdit) {
  const ui::WindowHandle edit = panel_->first->Handle();
  ui::SetFocus(edit);
  ASSERT_TRUE(PumpUntil([edit] { return ui::FocusWindow() == edit; }));
  ASSERT_TRUE(SendInput({"type", "--delay", "20", "Caf"}));
  EXPECT_TRUE(PumpUntil([this] { return panel_->first->Text() == "Caf"; }));
}

TEST_F(X11Test, TabMovesTheFocusInTabOrder) {
  ui::SetFocus(panel_->first->Handle());
  ASSERT_TRUE(PumpUntil([this] { return panel_->first->Focused(); }));
  ASSERT_TRUE(SendInput({"key", "Tab"}));
  EXPECT_TRUE(PumpUntil([this] { return panel_->second->Focused(); }));
  panel_->second->SetTabOrder(0);
  ui::SetFocus(panel_->second->Handle());
  ASSERT_TRUE(PumpUntil([this] { return panel_->second->Focused(); }));
  ASSERT_TRUE(SendInput({"key", "Tab"}));
  EXPECT_TRUE(PumpUntil([this] { return panel_->first->Focused(); }));
}

TEST_F(X11Test, AClickOnTheButtonReachesTheParentsHandlerForItsId) {
  const ui::WindowHandle button = panel_->button->Handle();
  ASSERT_TRUE(SendInput(MouseTo(button, {20, 10})));
  ASSERT_TRUE(SendInput({"click", "1"}));
  EXPECT_TRUE(PumpUntil([this] { return panel_->okClicks == 1; }));
}

TEST_F(X11Test, AnAcceleratorBecomesACommandOfTheMainWindow) {
  application_->SetAcceleratorTable(
      std::make_shared<ui::AcceleratorTable>(std::vector<ui::Accelerator>{{'N', ui::kAccelControl, kNewCommand}}));
  ui::SetFocus(panel_->first->Handle());
  ASSERT_TRUE(SendInput({"key", "ctrl+n"}));
  EXPECT_TRUE(PumpUntil([this] { return panel_->newCommands == 1; }));
  EXPECT_EQ(panel_->first->Text(), "");  // consumed before the edit saw it
}

TEST_F(X11Test, HoldingTheButtonAboveTheWindowScrollsItUntilTheRelease) {
  panel_->SetScroller(std::make_unique<TScroller>(panel_, 10, 10, 0, 100));
  TScroller& scroller = *panel_->Scroller();
  scroller.ScrollTo(0, 80);
  ASSERT_EQ(scroller.YPos, 80);
  const ui::WindowHandle window = panel_->HandleIfAllocated();
  const std::vector<std::string> above = MouseTo(window, {300, -40});
  ASSERT_TRUE(SendInput(MouseTo(window, {300, 200})));
  // The press starts the loop inside its handler, so the tool moves the pointer and lets go meanwhile.
  std::thread tool([above] {
    SendInput({"mousedown", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SendInput(above);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SendInput({"mouseup", "1"});
  });
  PumpUntil([&scroller] { return scroller.YPos < 80 && !ui::IsKeyDown(ui::key::kLButton); }, std::chrono::seconds(5));
  tool.join();
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_LT(scroller.YPos, 80);
  EXPECT_FALSE(ui::CaptureWindow());
}

}  // namespace
}  // namespace ventrolo::test
