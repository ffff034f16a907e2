#include "platform/ui/check_glyph.h"

#include <QApplication>
#include <QStyle>

namespace ventrolo::ui {
namespace {

struct GlyphSize {
  int width = -1;
  int height = -1;
};

const GlyphSize& Measured() {
  static GlyphSize size;
  if (size.width < 0 && QApplication::instance()) {
    const QStyle* style = QApplication::style();
    size.width = style->pixelMetric(QStyle::PM_IndicatorWidth);
    size.height = style->pixelMetric(QStyle::PM_IndicatorHeight);
  }
  return size;
}

}  // namespace

int CheckBoxGlyphWidth() { return Measured().width; }
int CheckBoxGlyphHeight() { return Measured().height; }

}  // namespace ventrolo::ui
