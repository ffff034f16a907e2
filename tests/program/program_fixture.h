// The program's application object made as main makes it, with a message box that records what it was
// asked and answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/prompt.h"
#include "program/main_window.h"

namespace ventrolo::test {

class ProgramFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts the program with the words as its command line; null when it made no main window.
  TVentroloMainWindow* Start(const std::vector<std::string>& words);

  std::unique_ptr<TVentroloApp> application;
  /// The texts of the boxes shown, in order.
  std::vector<std::string> boxes;
  /// Their titles.
  std::vector<std::string> captions;
  /// What every box answers.
  int answer = mb::kIdOk;

 private:
  MessageBoxRoutine previousBox_ = nullptr;
};

}  // namespace ventrolo::test
