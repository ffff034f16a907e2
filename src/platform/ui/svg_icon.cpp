#include "platform/ui/svg_icon.h"

#include <QPixmap>
#include <optional>

#include "graphics/qt_raster_image.h"
#include "graphics/svg_image.h"

namespace ventrolo::ui {

QIcon IconFromSvg(std::string_view svg, int size, bool grey) {
  if (svg.empty()) return {};
  QIcon icon;
  for (const int scale : {1, 2}) {
    std::optional<TRasterImage> image = RenderSvg(svg, size * scale, size * scale);
    if (!image) continue;
    QImage pixels = image->Impl().image;
    pixels.setDevicePixelRatio(scale);
    if (!grey) {
      icon.addPixmap(QPixmap::fromImage(pixels));
      continue;
    }
    icon.addPixmap(QPixmap::fromImage(pixels), QIcon::Active);
    QImage faded = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
      for (int x = 0; x < faded.width(); ++x) {
        const int level = qGray(line[x]);
        line[x] = qRgba(level, level, level, qAlpha(line[x]));
      }
    }
    icon.addPixmap(QPixmap::fromImage(faded), QIcon::Normal);
  }
  return icon;
}

}  // namespace ventrolo::ui
