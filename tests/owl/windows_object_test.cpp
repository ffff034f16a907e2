#include <gtest/gtest.h>

#include "owl/owl_application.h"
#include "owl/owl_dispatch.h"
#include "owl/window.h"
#include "owl_fixture.h"
#include "platform/ui/button.h"

namespace ventrolo::test {
namespace {

class Refusing : public TWindow {
 public:
  using TWindow::TWindow;
  bool CanClose() override { return false; }
};

TEST_F(OwlTest, AChildListOfOneIsACircleOfOne) {
  TWindow parent(nullptr, "p");
  auto* child = new TWindow(&parent, "c");
  EXPECT_EQ(parent.LastChild(), child);
  EXPECT_EQ(child->NextSibling(), child);
  EXPECT_EQ(parent.ChildAt(0), child);
  EXPECT_EQ(parent.ChildAt(1), child);
  EXPECT_EQ(parent.IndexOfChild(child), 1);
  EXPECT_EQ(child->PreviousSibling(), child);
  parent.RemoveChild(child);
  EXPECT_EQ(parent.LastChild(), nullptr);
  EXPECT_EQ(child->NextSibling(), nullptr);
  EXPECT_EQ(child->PreviousSibling(), nullptr);
  delete child;
}

TEST_F(OwlTest, ForEachSurvivesAnActionThatFreesItsChild) {
  TWindow parent(nullptr, "p");
  std::vector<Control*> made;
  for (int i = 0; i < 4; ++i) made.push_back(new TWindow(&parent, "c"));
  EXPECT_EQ(parent.IndexOfChild(made[2]), 3);
  std::vector<Control*> visited;
  parent.ForEach([&visited](Control* child) {
    visited.push_back(child);
    delete child;
  });
  EXPECT_EQ(visited, made);
  EXPECT_EQ(parent.LastChild(), nullptr);
  EXPECT_EQ(parent.FirstThat([](Control*) { return true; }), nullptr);
}

TEST_F(OwlTest, ChildrenAreFoundByIdAndFreedWithTheParent) {
  auto* parent = new TWindow(nullptr, "p");
  auto* first = new TWindow(parent, "a");
  auto* second = new TWindow(parent, "b");
  first->SetControlId(7);
  second->SetControlId(8);
  EXPECT_EQ(parent->ChildWithId(8), second);
  EXPECT_EQ(parent->ChildWithId(9), nullptr);
  EXPECT_EQ(WindowObjectOf(parent)->ChildWithId(7), first);
  delete parent;  // frees both children; the sanitizers see any slip
}

TEST_F(OwlTest, SetStyleFollowsVisibilityAndAppliesTheSameStyleAgain) {
  TWindow window(nullptr, "w");
  window.SetStyle(ui::WindowFrame(ui::FrameKind::TopLevel, {ui::FrameOption::Visible}));
  const ui::WindowFrame popup(ui::FrameKind::Popup, {ui::FrameOption::Visible});
  window.SetStyle(popup);
  EXPECT_EQ(window.GetStyle(), popup);
  window.SetVisible(false);
  EXPECT_FALSE(window.GetStyle().Has(ui::FrameOption::Visible));
  window.SetStyle(popup);  // the kept style follows the hiding, so the same style is applied again
  EXPECT_TRUE(window.Visible());
}

TEST_F(OwlTest, BecomingVisibleMakesNoWindowBeforeCreateElement) {
  TWindow parent(nullptr, "p");
  auto* child = new TWindow(&parent, "c");
  MakeChildWindow(*child, 3);
  parent.Show();
  EXPECT_FALSE(parent.HandleAllocated());
  EXPECT_FALSE(child->HandleAllocated());
  EXPECT_TRUE(parent.CreateElement());
  EXPECT_TRUE(child->HandleAllocated());
  EXPECT_EQ(ui::ParentOf(child->HandleIfAllocated()), parent.HandleIfAllocated());
  EXPECT_EQ(ui::ControlIdOf(child->HandleIfAllocated()), 3);
}

TEST_F(OwlTest, AChildThatRefusesKeepsTheWholeWindowOpen) {
  auto* parent = new TWindow(nullptr, "p");
  auto* child = new Refusing(parent, "c");
  MakeChildWindow(*child, 4);
  ASSERT_TRUE(parent->CreateElement());
  parent->Show();
  const ui::WindowHandle window = parent->HandleIfAllocated();
  parent->CloseWindow();
  ui::Application::Instance()->ProcessMessages();
  ASSERT_TRUE(ui::IsWindow(window));
  EXPECT_TRUE(parent->Visible());
  delete child;
  parent->CloseWindow();
  EXPECT_TRUE(ui::IsWindow(window));  // freed late, once the close has been handled
  ui::Application::Instance()->ProcessMessages();
  EXPECT_FALSE(ui::IsWindow(window));
}

/// Closes itself from its own command handler.
class SelfClosing : public TWindow {
 public:
  SelfClosing() : TWindow(nullptr, "self") {
    Commands().Add(1, [this](CommandId) {
      CloseWindow();
      closedInHandler = true;
    });
  }
  bool closedInHandler = false;
};

TEST_F(OwlTest, ClosingFromItsOwnHandlerFreesTheWindowAfterTheHandler) {
  auto* window = new SelfClosing;
  ASSERT_TRUE(window->CreateElement());
  window->Show();
  const ui::WindowHandle handle = window->HandleIfAllocated();
  ui::PostCommand(handle, {1, ui::CommandSource::Menu});
  ui::Application::Instance()->ProcessMessages();
  EXPECT_FALSE(ui::IsWindow(handle));
}

TEST_F(OwlTest, BindingToADialogItem) {
  TWindow parent(nullptr, "p");
  ASSERT_TRUE(parent.CreateElement());
  ui::WindowSpec spec;
  spec.frame = ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible});
  spec.parent = parent.HandleIfAllocated();
  spec.controlId = 21;
  spec.kind = ui::WindowKind::Button;
  const ui::WindowHandle item = ui::CreateWindow(spec);
  auto* bound = new TWindow(kFromResource, &parent, 21);
  EXPECT_TRUE(bound->IsFlagSet(kWbFromResource));
  EXPECT_TRUE(CreateWindowObject(bound, false));
  EXPECT_EQ(bound->HandleIfAllocated(), item);
  EXPECT_EQ(bound->ForeignHandle(), item);
  EXPECT_TRUE(bound->AttachHandle(item));  // already its own: no change

  // A window whose item belongs to a control of the platform cannot have it too.
  auto* button = new ui::Button(&parent);
  button->SetParent(&parent);
  ui::SetControlId(button->Handle(), 22);
  auto* rival = new TWindow(kFromResource, &parent, 22);
  EXPECT_THROW(rival->CreateElement(), ECreationError);
  auto* missing = new TWindow(kFromResource, &parent, 99);
  EXPECT_THROW(missing->CreateElement(), ECreationError);
  delete rival;
  delete missing;
  delete bound;  // gives the item its own procedure back and leaves it standing
  EXPECT_TRUE(ui::IsWindow(item));
  EXPECT_EQ(ui::ControlOfWindow(item), nullptr);
}

TEST_F(OwlTest, AnAdoptingWindowTakesThePlaceOfTheControlWithItsId) {
  TWindow parent(nullptr, "p");
  auto* before = new TWindow(&parent, "before");
  auto* old = new TWindow(&parent, "old text");
  MakeChildWindow(*old, 30);
  auto* after = new TWindow(&parent, "after");
  auto* adopting = new TWindow(kFromResource, &parent, 30);
  EXPECT_EQ(parent.IndexOfChild(adopting), 3);
  EXPECT_EQ(parent.ChildWithId(30), adopting);
  EXPECT_EQ(adopting->Text(), "old text");
  EXPECT_FALSE(adopting->IsFlagSet(kWbFromResource));
  EXPECT_TRUE(adopting->GetStyle().IsChild());
  EXPECT_EQ(parent.IndexOfChild(before), 1);
  EXPECT_EQ(parent.IndexOfChild(after), 2);
}

TEST_F(OwlTest, AChildStyleWindowWithoutAWindowedOwnerCannotBeMade) {
  auto* window = new TWindow(nullptr, "orphan");
  window->SetControlId(5);
  EXPECT_THROW(window->SetStyle(ui::WindowFrame(ui::FrameKind::Child)), EOWLError);
  delete window;
}

TEST_F(OwlTest, DestroyingTheMainWindowClearsIt) {
  auto application = TOWLApplication::Create("test");
  ASSERT_NE(application->MainWindow(), nullptr);
  delete application->MainWindow();
  EXPECT_EQ(application->MainWindow(), nullptr);
  ui::Form plain(nullptr);
  EXPECT_THROW(application->SetMainWindow(&plain), EInvalidMainWindow);
}

}  // namespace
}  // namespace ventrolo::test
