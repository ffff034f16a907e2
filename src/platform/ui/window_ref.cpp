#include "platform/ui/window_ref.h"

#include <QPointer>
#include <QWidget>

namespace ventrolo::ui {

namespace {

class WidgetAnchor final : public WindowAnchor {
 public:
  explicit WidgetAnchor(QWidget* widget) : widget_(widget) {}
  QWidget* Widget() const { return widget_.data(); }

 private:
  QPointer<QWidget> widget_;
};

}  // namespace

WindowRef RefOfWidget(QWidget* widget) {
  if (!widget) return {};
  return WindowRef(std::make_shared<const WidgetAnchor>(widget));
}

QWidget* WidgetOfRef(const WindowRef& window) {
  const auto* anchor = dynamic_cast<const WidgetAnchor*>(window.Anchor());
  return anchor ? anchor->Widget() : nullptr;
}

}  // namespace ventrolo::ui
