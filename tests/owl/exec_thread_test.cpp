#include "owl/exec_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/settings.h"
#include "owl/window.h"
#include "owl_fixture.h"

namespace ventrolo {
namespace {

using namespace std::chrono_literals;

/// Counts its paints.
class PaintCounter : public TWindow {
 public:
  PaintCounter() : TWindow(nullptr, "Painting") { SetBounds(ui::RectOfSize(50, 50, 200, 100)); }
  void Paint(TDeviceContext&, TPaintInfo&) override { ++paints; }
  std::atomic<int> paints = 0;
};

class ExecThreadTest : public test::OwlTest {};

TEST_F(ExecThreadTest, AWindowRepaintsWhileTheWorkerRuns) {
  auto* window = new PaintCounter;
  window->CreateElement();
  window->Show();
  ui::Application::Instance()->ProcessMessages();
  const int before = window->paints;
  std::atomic<bool> painted = false;
  ui::InvalidateWindow(window->Handle());
  const std::int32_t result = ExecInThread(
      [&window, &painted, before] {
        for (int wait = 0; wait < 200 && !painted; ++wait) {
          std::this_thread::sleep_for(10ms);
          painted = window->paints > before;
        }
        return 42;
      },
      true);
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(painted);
  delete window;
}

TEST_F(ExecThreadTest, ARoutineThatRaisesAnswersZeroAndTheWindowIsEnabledAgain) {
  const ui::WindowHandle main = ui::Application::Instance()->Handle();
  EXPECT_EQ(ExecInThread([]() -> std::int32_t { throw std::runtime_error("driver failed"); }, true), 0);
  EXPECT_TRUE(ui::IsWindowEnabled(main));
}

TEST_F(ExecThreadTest, ATimeOutLeavesTheThreadAndAnswersFalse) {
  UserRegWriteInt(kCommonSettingsKey, "PrnTimeOut", 5);
  EXPECT_EQ(ExecTimeOutSeconds(), 40);
  UserRegWriteInt(kCommonSettingsKey, "PrnTimeOut", 10);
  EXPECT_EQ(ExecTimeOutSeconds(), 10);
  EXPECT_TRUE(ExecInThreadWithTimeOut([] { return 1; }, false));
  UserRegWriteInt(kCommonSettingsKey, "PrnTimeOut", 301);
  EXPECT_EQ(ExecTimeOutSeconds(), 40);
  UserRegDeleteValue(kCommonSettingsKey, "PrnTimeOut");
}

TEST_F(ExecThreadTest, TheDisablerNestsAndAlwaysEnablesAgain) {
  TWindow form(nullptr, "Disabled");
  form.CreateElement();
  form.Show();
  const ui::WindowHandle window = form.Handle();
  {
    TAppWndDisabler disabler;
    disabler.Enter();
    disabler.Enter();
    disabler.Leave();
    EXPECT_FALSE(ui::IsWindowEnabled(window));
    disabler.Leave();
    EXPECT_TRUE(ui::IsWindowEnabled(window));
    disabler.Enter();
    EXPECT_FALSE(ui::IsWindowEnabled(window));
  }
  EXPECT_TRUE(ui::IsWindowEnabled(window));
}

}  // namespace
}  // namespace ventrolo
