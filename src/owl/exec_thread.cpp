#include "owl/exec_thread.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <thread>

#include "base/settings.h"
#include "owl/owl_application.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/loop_wake.h"

namespace ventrolo {
namespace {

constexpr std::string_view kTimeOutValue = "PrnTimeOut";
constexpr int kDefaultTimeOut = 40;
constexpr int kShortestTimeOut = 10;
constexpr int kLongestTimeOut = 300;

/// Disables the application's window for the time of a run when asked, and gives it back.
class MainWindowGuard {
 public:
  explicit MainWindowGuard(bool disable) {
    ui::Application* application = ui::Application::Instance();
    if (!disable || !application) return;
    window_ = application->Handle();
    if (ui::IsWindowEnabled(window_)) state_ = DisableWindowSaveState(window_);
  }
  ~MainWindowGuard() {
    if (state_ != 0) RestoreWindowState(window_, state_);
  }
  MainWindowGuard(const MainWindowGuard&) = delete;
  MainWindowGuard& operator=(const MainWindowGuard&) = delete;

 private:
  ui::WindowHandle window_;
  WindowState state_ = 0;
};

void HandleOneMessage() {
  try {
    if (TOWLApplication* application = OWLApplication()) {
      if (application->ProcessMessage()) return;
    } else if (ui::Application* platform = ui::Application::Instance()) {
      if (platform->ProcessMessage()) return;
    }
  } catch (...) {
    // A failing message handler must not break the wait.
  }
  std::this_thread::yield();
}

/// The worker's state, shared with the thread so that a thread left behind after a time-out keeps it alive.
struct Run {
  std::unique_ptr<TExecThread> thread;
  std::atomic<bool> done = false;
};

std::shared_ptr<Run> Start(std::unique_ptr<TExecThread> thread) {
  auto run = std::make_shared<Run>();
  run->thread = std::move(thread);
  std::thread([run] {
    run->thread->Execute();
    run->done = true;
    ui::WakeMessageLoop();
  }).detach();
  return run;
}

}  // namespace

void TExecThread::Execute() {
  try {
    result_ = routine_ ? routine_() : 0;
  } catch (...) {
    result_ = 0;
  }
}

std::int32_t RunInExecThread(std::unique_ptr<TExecThread> thread, bool disableMain) {
  if (!thread) return 0;
  const MainWindowGuard guard(disableMain);
  const std::shared_ptr<Run> run = Start(std::move(thread));
  ui::Application* platform = ui::Application::Instance();
  while (!run->done) {
    if (platform) {
      // Handles what is pending and sleeps until something arrives; the worker's end wakes it.
      try {
        platform->HandleMessage();
      } catch (...) {
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return run->thread->Result();
}

std::int32_t ExecInThread(ExecRoutine routine, bool disableMain) {
  try {
    return RunInExecThread(std::make_unique<TExecThread>(std::move(routine)), disableMain);
  } catch (...) {
    return 0;
  }
}

int ExecTimeOutSeconds() {
  std::int32_t seconds = kDefaultTimeOut;
  if (!UserRegReadInt(kCommonSettingsKey, kTimeOutValue, seconds) || seconds < kShortestTimeOut ||
      seconds > kLongestTimeOut) {
    seconds = kDefaultTimeOut;
  }
  return seconds;
}

bool RunInExecThreadWithTimeOut(std::unique_ptr<TExecThread> thread, bool disableMain) {
  if (!thread) return false;
  const MainWindowGuard guard(disableMain);
  const std::shared_ptr<Run> run = Start(std::move(thread));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(ExecTimeOutSeconds());
  while (!run->done && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!run->done) return false;
  HandleOneMessage();
  return true;
}

bool ExecInThreadWithTimeOut(ExecRoutine routine, bool disableMain) {
  try {
    return RunInExecThreadWithTimeOut(std::make_unique<TExecThread>(std::move(routine)), disableMain);
  } catch (...) {
    return false;
  }
}

// TAppWndDisabler

TAppWndDisabler::~TAppWndDisabler() {
  if (count_ > 0) {
    count_ = 1;
    Leave();
  }
}

void TAppWndDisabler::Enter() {
  if (++count_ != 1) return;
  ui::Application* application = ui::Application::Instance();
  // Windows of other programs cannot be reached here; a window of this program stands for the program.
  target_ = application ? application->Handle() : ui::WindowHandle();
  active_ = true;
  if (target_ && OWLApplication()) {
    savedState_ = DisableWindowSaveState(target_);
    return;
  }
  target_ = {};
  disabled_ = ui::DisableTaskWindows({});
}

void TAppWndDisabler::Leave() {
  if (count_ == 0 || --count_ != 0 || !active_) return;
  if (target_) {
    RestoreWindowState(target_, savedState_);
  } else {
    std::vector<ui::WindowHandle> windows(disabled_.rbegin(), disabled_.rend());
    ui::EnableTaskWindows(windows);
    disabled_.clear();
  }
  active_ = false;
}

}  // namespace ventrolo
