#include "platform/ui/tool_tip.h"

#include <QToolTip>
#include <QWidget>

#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

std::string& Shown() {
  static std::string shown;
  return shown;
}

}  // namespace

void ShowToolTip(WindowHandle window, TPoint screen, std::string_view text, const TRect& area) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget || text.empty()) {
    HideToolTip();
    return;
  }
  const QRect rect = area.IsEmpty() ? QRect() : QRect(area.Left, area.Top, area.Width(), area.Height());
  QToolTip::showText(QPoint(screen.X, screen.Y), detail::FromCodePage(text), widget, rect);
  Shown() = text;
}

void HideToolTip() {
  if (Shown().empty()) return;
  QToolTip::hideText();
  Shown().clear();
}

std::string ShownToolTip() { return Shown(); }

}  // namespace ventrolo::ui
