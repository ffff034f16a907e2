#include "graphics/raster_context.h"

#include "graphics/gui_application.h"
#include "graphics/painter_device.h"
#include "graphics/qt_raster_image.h"

namespace ventrolo {

std::unique_ptr<TDeviceContext> CreateRasterContext(TRasterImage& image, int pixels_per_inch) {
  EnsureGuiApplication();
  return std::make_unique<TPainterDevice>(image.Impl().image, TDeviceTechnology::Raster, pixels_per_inch);
}

}  // namespace ventrolo
