// The base of the ports that write vector export formats. It measures text as every port of the program
// does, on a device context of its own that belongs to no window, with logical units equal to device units
// at 300 an inch; it never clips, and it turns rounded rectangles and ellipses into polygons, so that a
// format writes only lines, polylines, polygons, rectangles, text and bitmaps.
#pragma once

#include <memory>

#include "platform/graphics/raster_image.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

/// True when the port's pen draws no line.
bool PenIsNone(const TGraphPort& port);
/// True when the port neither fills nor draws a line.
bool PortIsInvisible(const TGraphPort& port);

class TBaseExportPort : public TDCPort {
 public:
  TBaseExportPort();
  ~TBaseExportPort() override;

  /// Exports are never clipped.
  void SetClipRect(const TRect* rect) override;
  void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                 std::int32_t ry) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;

 private:
  TRasterImage surface_;
  std::unique_ptr<TDeviceContext> measuring_;
};

}  // namespace ventrolo
