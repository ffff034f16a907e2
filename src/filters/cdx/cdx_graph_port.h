// The export port of CDX files: what an object paints on it becomes CDX graphic, curve and text objects.
#pragma once

#include <string_view>

#include "filters/framework/export_port.h"

namespace ventrolo {

class TCDXProcessor;

class TCDXGraphPort : public TBaseExportPort {
 public:
  explicit TCDXGraphPort(TCDXProcessor& processor) : processor_(processor) {}

  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Polyline(std::span<const TPoint> points) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Polygon(std::span<const TPoint> points) override;
  /// An arc becomes a curve through points along it.
  void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
  /// Every text drawn on the port, placed or not, arrives here and becomes a free text.
  void DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                     std::span<const std::int32_t> advances) override;

 private:
  /// The line type, colour and width of the pen, as a graphic or a curve takes them.
  void WriteStroke();

  TCDXProcessor& processor_;
};

}  // namespace ventrolo
