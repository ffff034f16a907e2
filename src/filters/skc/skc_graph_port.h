// The export port of SKC files: each drawing primitive that an object paints on it becomes one SKC object
// of the current list, with the pen, fill and font records it was drawn with.
#pragma once

#include <string_view>

#include "filters/framework/export_port.h"

namespace ventrolo {

class TSKCProcessor;

class TSKCGraphPort : public TBaseExportPort {
 public:
  explicit TSKCGraphPort(TSKCProcessor& processor) : processor_(processor) {}

  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  /// Long polylines go as pieces of at most 128 points, each starting where the one before ended.
  void Polyline(std::span<const TPoint> points) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                 std::int32_t ry) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
  void DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                     std::span<const std::int32_t> advances) override;

 private:
  /// The pen and fill of a closed shape, and its closing record.
  void EndClosedShape();

  TSKCProcessor& processor_;
};

}  // namespace ventrolo
