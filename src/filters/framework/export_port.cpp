#include "filters/framework/export_port.h"

#include "platform/graphics/raster_context.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kExportResolution = 300;
// Wide enough for any page, with room left for the sums that clip tests make.
constexpr std::int32_t kUnclippedExtent = 0x1FFFFFFF;

}  // namespace

bool PenIsNone(const TGraphPort& port) { return port.Pen().Info().Style == kPenNone; }

bool PortIsInvisible(const TGraphPort& port) { return port.Brush().Info().Kind == kBrushNone && PenIsNone(port); }

// The measuring surface draws nothing that anyone sees: every primitive that reaches it is the format's own.
TBaseExportPort::TBaseExportPort() : surface_(1, 1), measuring_(CreateRasterContext(surface_, kExportResolution)) {
  AddFlags(kPortExport);
  BeginDraw(measuring_.get());
  MutableDevice().ClipRect = {-kUnclippedExtent, -kUnclippedExtent, kUnclippedExtent, kUnclippedExtent};
}

TBaseExportPort::~TBaseExportPort() { EndDraw(); }

void TBaseExportPort::SetClipRect(const TRect*) {}

void TBaseExportPort::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t rx, std::int32_t ry) {
  if (PortIsInvisible(*this)) return;
  const std::vector<TPoint> points = RoundRectToPolyPoints(left, top, right, bottom, rx, ry);
  Polygon(points);
}

void TBaseExportPort::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (PortIsInvisible(*this)) return;
  const std::vector<TPoint> points = EllipseToPolyPoints(left, top, right, bottom);
  Polygon(points);
}

}  // namespace ventrolo
