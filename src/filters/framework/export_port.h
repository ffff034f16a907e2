// The base of the ports that write vector export formats. It measures text as every port of the program
// does, on a device context of its own that belongs to no window, with logical units equal to device units
// at 300 an inch; it never clips, it turns rounded rectangles and ellipses into polygons, and it turns
// 24-bit bitmaps into rectangles and polygons of their colour areas, so that a format writes only lines,
// polylines, polygons, rectangles and text.
#pragma once

#include <memory>

#include "graphics/raster_image.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

/// True when the port's pen draws no line.
bool PenIsNone(const TGraphPort& port);
/// True when the port neither fills nor draws a line.
bool PortIsInvisible(const TGraphPort& port);

/// The most frequent colour of a 24-bit bitmap (of its first 1024 colours; the smaller value among equal
/// counts), white for an empty one.
TColor DibBackgroundColor(const TPackedImage& image);

class TBaseExportPort : public TDCPort {
 public:
  TBaseExportPort();
  ~TBaseExportPort() override;

  /// Exports are never clipped.
  void SetClipRect(const TRect* rect) override;
  void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                 std::int32_t ry) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  /// Formats place points in whole units: fine curves go through Polyline like every other line.
  void PolylineFine(std::span<const TRPoint> points) override;
  /// The background (the most frequent colour) as one rectangle, then each run of another colour, grown
  /// upwards over the rows of its colour, as a rectangle or polygon. Other depths than 24 bits draw nothing.
  void StretchDib(const TRect& rect, const TPackedImage& image) override;
  void UseDeviceMapping() override;
  void UseLogicalMapping() override;

 private:
  void Unclip();

  TRasterImage surface_;
  std::unique_ptr<TDeviceContext> measuring_;
};

}  // namespace ventrolo
