#include "ports/port/line_procs.h"

#include <algorithm>
#include <cstdlib>

#include "base/numbers.h"

namespace ventrolo {
namespace {

enum class TPhase : std::uint8_t { Dash, Dot, Gap };

constexpr TPhase kDashPattern[] = {TPhase::Dash, TPhase::Gap};
constexpr TPhase kDotPattern[] = {TPhase::Dot, TPhase::Gap};
constexpr TPhase kDashDotPattern[] = {TPhase::Dash, TPhase::Gap, TPhase::Dot, TPhase::Gap};
constexpr TPhase kDashDotDotPattern[] = {TPhase::Dash, TPhase::Gap, TPhase::Dot, TPhase::Gap, TPhase::Dot, TPhase::Gap};

constexpr std::int32_t kMinimumUnit = 2;
constexpr std::int32_t kDashUnits = 3;
constexpr std::int32_t kGapUnits = 2;
// The minor axis follows a 20-bit fixed-point error term.
constexpr std::uint32_t kFractionBits = 0xFFFFF;
constexpr std::uint32_t kCarryBits = 0xF00000;
constexpr double kFractionScale = 1048575.0;

// Walks a polyline step by step, drawing the pattern with the device's current pen. The pattern runs on
// across the points of one polyline and starts afresh with every call.
class TPatternWalker {
 public:
  TPatternWalker(TDeviceContext& dc, std::span<const TPhase> pattern, std::int32_t unit)
      : dc_(dc), pattern_(pattern), unit_(unit) {}

  void Walk(std::span<const TPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      segment_end_ = points[i];
      segment_start_ = true;
      WalkSegment(points[i - 1], points[i]);
    }
  }

 private:
  void WalkSegment(TPoint from, TPoint to) {
    const std::int32_t dx = to.X - from.X;
    const std::int32_t dy = to.Y - from.Y;
    const std::int32_t major = std::max(std::abs(dx), std::abs(dy));
    if (major == 0) {
      Step(from);
      return;
    }
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const std::int32_t minor = x_major ? std::abs(dy) : std::abs(dx);
    const std::int32_t major_step = (x_major ? dx : dy) > 0 ? 1 : -1;
    const std::int32_t minor_step = (x_major ? dy : dx) > 0 ? 1 : -1;
    const auto increment = static_cast<std::uint32_t>(TrueRound(static_cast<double>(minor) / major * kFractionScale));
    std::uint32_t error = 0;
    TPoint point = from;
    for (std::int32_t i = 0; i <= major; ++i) {
      if (error & kCarryBits) {
        (x_major ? point.Y : point.X) += minor_step;
        error &= kFractionBits;
      }
      Step(point);
      error += increment;
      (x_major ? point.X : point.Y) += major_step;
    }
  }

  void Step(TPoint point) {
    const TPhase phase = pattern_[phase_index_];
    if (segment_start_) {
      if (first_point_ || phase == TPhase::Gap) {
        dc_.MoveTo(point);
      } else {
        dc_.LineTo(point);  // a dash goes on round the corner
      }
      segment_start_ = false;
      first_point_ = false;
    }
    ++count_;
    switch (phase) {
      case TPhase::Dash:
        if (count_ >= kDashUnits * unit_) {
          dc_.LineTo(point);
          NextPhase();
        } else if (point == segment_end_) {
          dc_.LineTo(point);
        }
        break;
      case TPhase::Dot:
        dc_.LineTo(point);
        NextPhase();
        break;
      case TPhase::Gap:
        if (count_ >= kGapUnits * unit_) {
          dc_.MoveTo(point);
          NextPhase();
        }
        break;
    }
  }

  void NextPhase() {
    phase_index_ = (phase_index_ + 1) % pattern_.size();
    count_ = 0;
  }

  TDeviceContext& dc_;
  std::span<const TPhase> pattern_;
  std::int32_t unit_;
  std::size_t phase_index_ = 0;
  std::int32_t count_ = 0;
  TPoint segment_end_;
  bool segment_start_ = false;
  bool first_point_ = true;
};

void WalkPattern(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points,
                 std::span<const TPhase> pattern) {
  if (!device.DC || points.size() < 2) return;
  TPatternWalker walker(*device.DC, pattern, pen.Width > kMinimumUnit ? pen.Width : kMinimumUnit);
  walker.Walk(points);
}

}  // namespace

void NullLineProc(TDeviceRecord&, const TGrPenInfo&, std::span<const TPoint>) {}

void PlainPolylineProc(TDeviceRecord& device, const TGrPenInfo&, std::span<const TPoint> points) {
  if (!device.DC || points.size() < 2) return;
  for (std::size_t start = 0; start + 1 < points.size();) {
    const std::size_t end = std::min(points.size() - 1, start + kPolylineRun - 1);
    device.DC->Polyline(points.subspan(start, end - start + 1));
    start = end;
  }
}

void PrinterPolylineProc(TDeviceRecord& device, const TGrPenInfo&, std::span<const TPoint> points) {
  if (!device.DC || points.size() < 2) return;
  TDeviceContext& dc = *device.DC;
  const TPoint before = dc.CurrentPosition();
  dc.MoveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) dc.LineTo(points[i]);
  dc.MoveTo(before);
}

void DashLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points) {
  WalkPattern(device, pen, points, kDashPattern);
}

void DotLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points) {
  WalkPattern(device, pen, points, kDotPattern);
}

void DashDotLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points) {
  WalkPattern(device, pen, points, kDashDotPattern);
}

void DashDotDotLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points) {
  WalkPattern(device, pen, points, kDashDotDotPattern);
}

void NullFillProc(TDeviceRecord&, const TGrBrushInfo&, std::span<const TPoint>) {}

void PolygonFillProc(TDeviceRecord& device, const TGrBrushInfo&, std::span<const TPoint> points) {
  if (!device.DC || points.size() < 2) return;
  TDeviceContext& dc = *device.DC;
  const TDevicePen pen = dc.Pen();
  dc.SetPen({.Style = TDevicePenStyle::Null});
  dc.Polygon(points);
  dc.SetPen(pen);
}

}  // namespace ventrolo
