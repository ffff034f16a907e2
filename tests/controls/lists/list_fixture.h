// An owner for drop-down lists and menus: a control with a window that keeps what the lists tell it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/lists/list_messages.h"
#include "controls/lists/list_owner.h"
#include "owl/window.h"
#include "platform/ui/application.h"
#include "platform/ui/geometry.h"
#include "support/window_input.h"

namespace ventrolo::test {

class ListOwner : public TWindow, public IListOwner {
 public:
  ListOwner() : TWindow(nullptr, "owner") { SetBounds({100, 100, 300, 130}); }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("ListOwner", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }

  int closed = 0;
  std::vector<std::intptr_t> chosen;
  std::vector<std::int32_t> commands;

 private:
  void ListClosed(const TPopupMenuEmulator*) override { ++closed; }
  void ListChosen(std::uint16_t, std::int32_t index) override { chosen.push_back(index); }
  bool CommandEvent(const ui::TCommandEvent& event) override {
    commands.push_back(event.id);
    return true;
  }
};

class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    owner_ = std::make_unique<ListOwner>();
    ASSERT_TRUE(owner_->CreateElement());
    owner_->Show();
  }
  void TearDown() override {
    owner_.reset();
    Settle();
  }
  static void Settle() { ui::Application::Instance()->ProcessMessages(); }
  static void Send(ui::WindowHandle window, ui::PointerAction action, TPoint p,
                   ui::PointerButton button = ui::kLeftButton) {
    ui::DeliverEvent(window, PointerAt(action, p, 0, 0, button));
  }
  static void Key(ui::WindowHandle window, int key) { test::PressKey(window, key); }

  std::unique_ptr<ListOwner> owner_;
};

}  // namespace ventrolo::test
