// Window objects for the tests: a parent and a child that record which of their handlers ran, in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/window.h"
#include "platform/ui/application.h"

namespace ventrolo::test {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class OwlTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    Trace().clear();
  }
  void TearDown() override {
    if (ui::Application* application = ui::Application::Instance()) application->ProcessMessages();
  }
};

/// A window made as the child of a parent window, with a control ID.
inline void MakeChildWindow(TWindowsObject& child, std::int32_t id) {
  child.SetControlId(id);
  child.SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
}

}  // namespace ventrolo::test
