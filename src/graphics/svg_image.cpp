#include "graphics/svg_image.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

#include "graphics/gui_application.h"
#include "graphics/qt_raster_image.h"

namespace ventrolo {

std::optional<TRasterImage> RenderSvg(std::string_view svg, int width, int height) {
  if (width < 1 || height < 1 || svg.empty()) return std::nullopt;
  EnsureGuiApplication();
  QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (!renderer.isValid()) return std::nullopt;
  TRasterImage image(width, height);
  QImage& pixels = image.Impl().image;
  pixels = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  QPainter painter(&pixels);
  painter.setRenderHint(QPainter::Antialiasing, true);
  renderer.render(&painter, QRectF(0, 0, width, height));
  return image;
}

}  // namespace ventrolo
