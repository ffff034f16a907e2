// The line and fill procedures of the device-context ports. When a port realises its pen or brush it picks
// one procedure that draws a polyline with the pen and one that fills a polygon with the brush; every closed
// shape that the device cannot draw itself ends in these two.
#pragma once

#include <span>

#include "base/geometry.h"
#include "graphics/device_context.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

/// What a procedure knows of its port.
struct TDeviceRecord {
  TDeviceContext* DC = nullptr;
  TRect ClipRect;        // logical units
  TColor TextColor = 0;  // last set on the device
  std::int32_t RopMode = 0;
  std::int32_t ResolutionValue = 0;
};

using TLineProc = void (*)(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
using TFillProc = void (*)(TDeviceRecord& device, const TGrBrushInfo& brush, std::span<const TPoint> points);

/// Runs of polylines share their joining points and hold at most this many points.
inline constexpr std::size_t kPolylineRun = 128;

void NullLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
/// The device's polyline in runs of at most 128 points.
void PlainPolylineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
/// Segment by segment from the first point, leaving the current position where it was.
void PrinterPolylineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
/// Wide pens: the pattern walked in steps of the pen's unit u (its width, at least 2); dashes 3u, gaps 2u,
/// dots one step.
void DashLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
void DotLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
void DashDotLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);
void DashDotDotLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);

void NullFillProc(TDeviceRecord& device, const TGrBrushInfo& brush, std::span<const TPoint> points);
/// The polygon filled with the device's brush and no outline.
void PolygonFillProc(TDeviceRecord& device, const TGrBrushInfo& brush, std::span<const TPoint> points);

}  // namespace ventrolo
