// Running one blocking call on a worker thread while the user interface thread goes on handling messages,
// so that windows repaint and the program does not look dead; meanwhile the program's windows can be
// disabled so that no second action starts. TAppWndDisabler disables the windows of the application with a
// nesting count.
//
// The routine must not touch windows. It owns what it works on (capture by value): after a time-out the
// thread is left to finish on its own and its result is dropped, since a thread cannot be stopped safely.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "owl/window_state.h"
#include "platform/ui/window.h"

namespace ventrolo {

using ExecRoutine = std::function<std::int32_t()>;

class TExecThread {
 public:
  explicit TExecThread(ExecRoutine routine) : routine_(std::move(routine)) {}

  /// On the worker thread: the routine's result, 0 when it raised.
  void Execute();
  std::int32_t Result() const { return result_; }

 private:
  ExecRoutine routine_;
  std::int32_t result_ = 0;
};

/// Runs the thread and handles messages until it ends; answers its result.
std::int32_t RunInExecThread(std::unique_ptr<TExecThread> thread, bool disableMain);
std::int32_t ExecInThread(ExecRoutine routine, bool disableMain);
/// The same within the time-out of the setting "PrnTimeOut" (seconds, 10 to 300, else 40); false after a
/// time-out, when the thread is left to end by itself.
bool RunInExecThreadWithTimeOut(std::unique_ptr<TExecThread> thread, bool disableMain);
bool ExecInThreadWithTimeOut(ExecRoutine routine, bool disableMain);
/// The time-out of the two functions above, in seconds.
int ExecTimeOutSeconds();

class TAppWndDisabler {
 public:
  /// A null handle stands for this application.
  explicit TAppWndDisabler(ui::WindowHandle window = {}) : window_(window) {}
  ~TAppWndDisabler();
  TAppWndDisabler(const TAppWndDisabler&) = delete;
  TAppWndDisabler& operator=(const TAppWndDisabler&) = delete;

  /// Only the first Enter disables; only the Leave that brings the count back to 0 enables.
  void Enter();
  void Leave();
  int Count() const { return count_; }
  bool Active() const { return active_; }

 private:
  ui::WindowHandle window_;
  int count_ = 0;
  ui::WindowHandle target_;
  bool active_ = false;
  WindowState savedState_ = 0;
  std::vector<ui::WindowHandle> disabled_;
};

}  // namespace ventrolo
