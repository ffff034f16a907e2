// A private X server for the tests of this folder, and real input sent to it. The tests skip themselves
// where no X server or input tool is installed.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/window.h"
#include "platform/ui/window_modality.h"
#include "support/sandbox.h"

namespace ventrolo::test {

/// True once the server runs and the window layer is on it.
bool X11Available();
/// Runs the input tool with the arguments; false when it failed.
bool SendInput(const std::vector<std::string>& arguments);
/// Handles messages until the condition holds or the time is up; answers the condition.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(5));
/// Handles messages for the given time.
void PumpFor(std::chrono::milliseconds time);
/// Saves the screen as NAME.png in the folder that VENTROLO_SHOTS names; nothing when it names none.
void Screenshot(const std::string& name);
/// A client point of the window on the screen, as the input tool wants it.
std::vector<std::string> MouseTo(ui::WindowHandle window, TPoint client);
/// Moves the mouse to a client point of the window and clicks the left button there.
bool ClickAt(ui::WindowHandle window, TPoint client);
/// Runs the steps once `ready` is set, while the caller runs a modal dialog: each is a key for the input tool,
/// "shot:NAME" for a screenshot or "pause" for half a second.
std::thread KeysWhenShown(const std::atomic<bool>& ready, std::vector<std::string> steps);

/// A test of a modal dialog: its input may go once the dialog is shown; the user's files stay away.
class ModalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::BeforeModalHook = [this] { ready = true; };
  }
  void TearDown() override {
    ui::BeforeModalHook = [] {};
  }
  Sandbox sandbox;
  std::atomic<bool> ready = false;
};

#define VENTROLO_NEED_X11() \
  if (!::ventrolo::test::X11Available()) GTEST_SKIP() << "no X server or no input tool"

}  // namespace ventrolo::test
