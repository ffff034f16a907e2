// Ends the window layer after the last test of a program, while the class records of the tests'
// classes still exist. A test folder of window code registers it once.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/application.h"

namespace ventrolo::test {

class UiEnvironment : public testing::Environment {
 public:
  void TearDown() override { ui::Application::Shutdown(); }
};

inline const testing::Environment* RegisterUiEnvironment() {
  return testing::AddGlobalTestEnvironment(new UiEnvironment);
}

}  // namespace ventrolo::test
