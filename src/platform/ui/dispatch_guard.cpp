#include "platform/ui/dispatch_guard.h"

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/application.h"

namespace ventrolo::ui::detail {
namespace {

int& Depth() {
  static int depth = 0;
  return depth;
}

std::uint64_t& Count() {
  static std::uint64_t count = 0;
  return count;
}

std::vector<QPointer<QWidget>>& Scheduled() {
  static std::vector<QPointer<QWidget>> widgets;
  return widgets;
}

}  // namespace

DispatchGuard::DispatchGuard() {
  ++Depth();
  ++Count();
}
DispatchGuard::~DispatchGuard() { --Depth(); }
bool DispatchGuard::Idle() { return Depth() == 0; }

std::uint64_t DispatchCount() { return Count(); }

void ReportException(std::exception_ptr error) {
  if (Application* application = Application::Instance()) {
    application->HandleException(error);
  } else {
    std::terminate();
  }
}

void ScheduleDelete(QWidget* widget) { Scheduled().emplace_back(widget); }

bool FlushDeletes() {
  if (!DispatchGuard::Idle() || Scheduled().empty()) return false;
  std::vector<QPointer<QWidget>> widgets;
  widgets.swap(Scheduled());
  // Children first are deleted by their parents; a pointer already cleared is skipped.
  for (auto& widget : widgets) delete widget.data();
  return true;
}

}  // namespace ventrolo::ui::detail
