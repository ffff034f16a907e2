// Inside the window layer: widgets of destroyed windows are deleted only when no event is being handled,
// because the code that handles one may still stand on the widget.
#pragma once

#include <cstdint>
#include <exception>

class QWidget;

namespace ventrolo::ui::detail {

/// Marks the span of one dispatch (a widget event handed to its window, a deferred call, a timer's tick).
class DispatchGuard {
 public:
  DispatchGuard();
  ~DispatchGuard();
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;

  static bool Idle();
};

/// Dispatches begun so far in the run.
std::uint64_t DispatchCount();

/// Hands an exception that reached the toolkit's side of a dispatch to the application.
void ReportException(std::exception_ptr error);

/// Runs one dispatch that the toolkit started; an exception goes to the application, never into the toolkit.
template <typename Work>
void Guarded(Work&& work) {
  const DispatchGuard guard;
  try {
    work();
  } catch (...) {
    ReportException(std::current_exception());
  }
}

void ScheduleDelete(QWidget* widget);
/// Deletes the scheduled widgets when no dispatch is running; answers whether any were deleted.
bool FlushDeletes();

}  // namespace ventrolo::ui::detail
