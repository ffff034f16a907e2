#include <gtest/gtest.h>

#include "owl/list_wrappers.h"
#include "owl/owl_dispatch.h"
#include "owl/window.h"
#include "owl_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kChildId = 101;
constexpr std::uint16_t kClicked = 0;

/// A child that sees the platform's handling of its notifications and, when `handles`, handles its own
/// click notification and command 7; `passOn` asks for the click to go on to the parent.
class Child : public TWindow {
 public:
  Child(Control* parent, bool handles, bool passOn) : TWindow(parent, "child"), handles_(handles), passOn_(passOn) {
    if (handles) Commands().Add(7, [](CommandId) { Trace().push_back("child command"); });
  }
  NoticeAnswer Notified(const ui::TControlNotice& notice) override {
    if (!handles_ || notice.code != kClicked) return NoticeAnswer::Ignored;
    Trace().push_back("child");
    return passOn_ ? NoticeAnswer::TakenPassOn : NoticeAnswer::Taken;
  }
  void OwnNotice(const ui::TControlNotice&) override { Trace().push_back("platform"); }

 private:
  bool handles_;
  bool passOn_;
};

class Parent : public TWindow {
 public:
  Parent() : TWindow(nullptr, "parent") {
    ChildHandlers().Set(kChildId, [](std::uint16_t) { Trace().push_back("parent"); });
    Commands().Add(7, [](CommandId) { Trace().push_back("parent command"); });
    Commands().Add(0xFFFF, [](CommandId) { Trace().push_back("last command"); });
  }
  void DefChildNotice(const ui::TControlNotice& notice) override {
    Trace().push_back("default child");
    TWindow::DefChildNotice(notice);
  }
};

void Notify(TWindowsObject& parent, ui::WindowHandle from, std::uint32_t id, std::uint32_t code) {
  ui::DeliverEvent(parent.HandleIfAllocated(),
                   ui::TControlNotice{from, static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(code)});
}

struct NotifyCase {
  const char* name;
  bool childHandles;
  bool childPassesOn;
  std::vector<std::string> expected;
};

class Notifications : public OwlTest, public testing::WithParamInterface<NotifyCase> {};

TEST_P(Notifications, ReachControlThenParentInOrder) {
  const NotifyCase& c = GetParam();
  Parent parent;
  auto* child = new Child(&parent, c.childHandles, c.childPassesOn);
  MakeChildWindow(*child, kChildId);
  ASSERT_TRUE(parent.CreateElement());
  ASSERT_TRUE(child->HandleAllocated());
  Notify(parent, child->HandleIfAllocated(), kChildId, kClicked);
  EXPECT_EQ(Trace(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Routing, Notifications,
    // A notification that the child handled and passed on reaches the parent's handler without the platform's
    // default, which the child's own handling stands for.
    testing::Values(NotifyCase{"PassedOn", true, true, {"child", "parent"}},
                    NotifyCase{"Stopped", true, false, {"child"}},
                    // Only the parent handles it: the platform's default runs once, before the parent's handler.
                    NotifyCase{"ParentOnly", false, false, {"platform", "parent"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwlTest, NumbersBeyondTheRangesSkipTheNumberedHandlers) {
  auto* parent = new Parent;
  auto* child = new Child(parent, true, true);
  MakeChildWindow(*child, 4096);
  ASSERT_TRUE(parent->CreateElement());
  const ui::WindowHandle from = child->HandleIfAllocated();
  Notify(*parent, from, 4096, 4096);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"default child", "platform"}));
  Trace().clear();
  Notify(*parent, from, 4096, kClicked);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"child"}));
  delete parent;
}

TEST_F(OwlTest, AControlThatIsNoDialogItemOfTheReceiverCountsAsNone) {
  auto* parent = new Parent;
  auto* panel = new TWindow(parent, "panel");
  MakeChildWindow(*panel, 50);
  auto* nested = new Child(panel, true, true);
  MakeChildWindow(*nested, kChildId);
  ASSERT_TRUE(parent->CreateElement());
  Notify(*parent, nested->HandleIfAllocated(), kChildId, kClicked);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"platform", "parent"}));
  delete parent;
}

TEST_F(OwlTest, EveryIdReachesTheTableAndAnUnknownOneIsNotTaken) {
  auto* parent = new Parent;
  ASSERT_TRUE(parent->CreateElement());
  const ui::WindowHandle window = parent->HandleIfAllocated();
  EXPECT_TRUE(test::RunCommand(window, 0xFFFF));
  EXPECT_FALSE(test::RunCommand(window, 0x6000));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"last command"}));
  delete parent;
}

TEST_F(OwlTest, AMenuCommandGoesToTheFocusedWindowObjectAndClimbs) {
  auto* parent = new Parent;
  auto* child = new Child(parent, true, true);
  MakeChildWindow(*child, kChildId);
  auto* quiet = new Child(parent, false, false);
  MakeChildWindow(*quiet, kChildId + 1);
  ASSERT_TRUE(parent->CreateElement());
  parent->Show();
  ui::Application::Instance()->ProcessMessages();
  ui::SetFocus(child->HandleIfAllocated());
  ASSERT_EQ(ui::FocusWindow(), child->HandleIfAllocated());
  test::RunCommand(parent->HandleIfAllocated(), 7);
  ui::SetFocus(quiet->HandleIfAllocated());
  test::RunCommand(parent->HandleIfAllocated(), 7);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"child command", "parent command"}));
  delete parent;
}

TEST_F(OwlTest, InKeyboardModeAMenuCommandOfAButtonIDClicksTheButtonAndAKeyDoesNot) {
  auto* parent = new Parent;
  parent->SetFlags(kWbKeyboardHandler, true);
  auto* button = new ui::Button(parent);
  button->SetId(kChildId);
  button->SetDefault(true);
  button->SetParent(parent);
  int clicks = 0;
  button->onClick = [&clicks] { ++clicks; };
  ASSERT_TRUE(parent->CreateElement());
  test::RunCommand(parent->HandleIfAllocated(), kChildId);
  test::RunCommand(parent->HandleIfAllocated(), kChildId, ui::CommandSource::Accelerator);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Trace(), std::vector<std::string>{"parent"});
  delete parent;
}

TEST_F(OwlTest, AScrollBarControlsReportReachesTheParentsHandlerForItsIdWithTheAction) {
  auto* parent = new Parent;
  auto* bar = new ui::ScrollBar(parent);
  bar->SetId(kChildId + 5);
  bar->SetParent(parent);
  std::vector<std::uint16_t> codes;
  parent->ChildHandlers().Set(kChildId + 5, [&codes](std::uint16_t code) { codes.push_back(code); });
  ASSERT_TRUE(parent->CreateElement());
  const ui::TScrollEvent report{ui::ScrollBarKind::Vertical, ui::ScrollAction::PageDown, 0, bar->Handle()};
  EXPECT_TRUE(ui::DeliverEvent(parent->HandleIfAllocated(), report));
  EXPECT_EQ(codes, std::vector<std::uint16_t>{static_cast<std::uint16_t>(ui::ScrollAction::PageDown)});
  delete parent;
}

TEST_F(OwlTest, WindowObjectsAndWrappedControlsAreWindowObjectsAndPlainControlsAreNot) {
  TWindow window(nullptr, "w");
  auto* check = new TOWLComboBox(&window, 12, ui::RectOfSize(0, 0, 80, 20), ui::ComboStyle::DropDownList, 20);
  ui::Button plain(nullptr);
  EXPECT_EQ(WindowObjectOf(&window), static_cast<IWindowObject*>(&window));
  ASSERT_NE(WindowObjectOf(check), nullptr);
  EXPECT_EQ(WindowObjectOf(&window)->ChildWithId(12), check);
  EXPECT_EQ(WindowObjectOf(&plain), nullptr);
  EXPECT_EQ(WindowObjectOf(nullptr), nullptr);
  EXPECT_FALSE(IsFormObject(&plain));
  EXPECT_FALSE(CreateWindowObject(&plain, false));
  EXPECT_TRUE(window.CanClose()) << "a wrapped child agrees";
}

}  // namespace
}  // namespace ventrolo::test
