#include "platform/ui/desktop_metrics.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>

#include "platform/ui/geometry.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

FontAlphabetMetrics MetricsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.height(), metrics.horizontalAdvance(QString::fromLatin1(kAlphabet))};
}

QStyle* DesktopStyle() { return QApplication::style(); }

}  // namespace

FontAlphabetMetrics DialogFontMetrics() { return MetricsOf(QApplication::font()); }

FontAlphabetMetrics FontMetrics(std::string_view typeface, int pointSize) {
  QFont font(detail::FromCodePage(typeface));
  if (pointSize > 0) font.setPointSize(pointSize);
  return MetricsOf(font);
}

int SystemMetric(SystemMetricId metric) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  switch (metric) {
    case SystemMetricId::ScreenWidth:
      return screen ? screen->geometry().width() : 0;
    case SystemMetricId::ScreenHeight:
      return screen ? screen->geometry().height() : 0;
    case SystemMetricId::VerticalScrollBarWidth:
    case SystemMetricId::HorizontalScrollBarHeight:
      return DesktopStyle() ? DesktopStyle()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    case SystemMetricId::CaptionHeight:
    case SystemMetricId::DialogFrameWidth:
    case SystemMetricId::DialogFrameHeight:
      return 0;
    case SystemMetricId::IconWidth:
    case SystemMetricId::IconHeight:
      return DesktopStyle() ? DesktopStyle()->pixelMetric(QStyle::PM_MessageBoxIconSize) : 0;
    case SystemMetricId::SmallIconWidth:
      return DesktopStyle() ? DesktopStyle()->pixelMetric(QStyle::PM_SmallIconSize) : 0;
  }
  return 0;
}

GlyphSize CheckBoxGlyphSize() {
  // Measured on first use and fixed for the rest of the run, so that check lists keep their layout.
  static GlyphSize measured;
  if (measured.width == 0 && DesktopStyle()) {
    measured = {DesktopStyle()->pixelMetric(QStyle::PM_IndicatorWidth),
                DesktopStyle()->pixelMetric(QStyle::PM_IndicatorHeight)};
  }
  return measured;
}

int WheelScrollLines() {
  // Without a running application the desktop's usual three lines.
  constexpr int kUsualWheelScrollLines = 3;
  return QGuiApplication::instance() != nullptr ? QGuiApplication::styleHints()->wheelScrollLines()
                                                : kUsualWheelScrollLines;
}

}  // namespace ventrolo::ui

namespace ventrolo::ui {

TRect WorkAreaOf(WindowHandle window) {
  const QScreen* screen = nullptr;
  if (QWidget* widget = detail::WidgetOf(window)) screen = widget->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return RectOfSize(area.x(), area.y(), area.width(), area.height());
}

}  // namespace ventrolo::ui
