#include "ports/port/graph_port.h"

#include "base/numbers.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

constexpr float kMMPerInch = 25.4f;
constexpr float kPointsPerInch = 72.0f;

}  // namespace

std::vector<TPoint> RoundedPoints(std::span<const TRPoint> points) {
  std::vector<TPoint> rounded;
  rounded.reserve(points.size());
  for (const TRPoint& point : points) rounded.push_back({TrueRound(point.X), TrueRound(point.Y)});
  return rounded;
}

TGraphPort::TGraphPort()
    : pen_(std::make_unique<TPortPen>(this)),
      brush_(std::make_unique<TPortBrush>(this)),
      font_(std::make_unique<TPortFont>(this)) {}

TGraphPort::~TGraphPort() = default;

void TGraphPort::GetClipRect(TRect&) const {}
void TGraphPort::Line(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void TGraphPort::Polyline(std::span<const TPoint>) {}
void TGraphPort::PolylineFine(std::span<const TRPoint> points) { Polyline(RoundedPoints(points)); }
void TGraphPort::Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void TGraphPort::RoundRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void TGraphPort::Polygon(std::span<const TPoint>) {}
void TGraphPort::Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void TGraphPort::Arc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t) {}
void TGraphPort::TextOut(std::int32_t, std::int32_t, std::string_view) {}
void TGraphPort::TextOutDx(std::int32_t, std::int32_t, std::string_view, std::span<const std::int32_t>) {}
void TGraphPort::TextInRect(const TRect&, std::string_view, std::uint8_t) {}
void TGraphPort::DrawFormText(std::int32_t, std::int32_t) {}
void TGraphPort::GetFormTextExtent(TRect&) {}
void TGraphPort::DrawFormTextClipped(const TRect&, std::uint8_t) {}
void TGraphPort::WriteText(std::string_view) {}
void TGraphPort::LayoutText(std::uint8_t, std::int32_t, std::string_view) {}
void TGraphPort::MoveTextCursor(std::int32_t, std::int32_t) {}
void TGraphPort::GetTextCursor(std::int32_t&, std::int32_t&) {}
void TGraphPort::StretchDib(const TRect&, const TPackedImage&) {}
std::int32_t TGraphPort::SetRop(std::int32_t) { return 0; }
std::int32_t TGraphPort::TextWidth(std::string_view text) { return font_->TextWidth(text); }
void TGraphPort::LogicalToDevice(std::span<TPoint>) {}
void TGraphPort::DeviceToLogical(std::span<TPoint>) {}

void TGraphPort::FrameRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
}

bool TGraphPort::IsRectVisible(const TRect& rect) const {
  TRect clip;
  GetClipRect(clip);
  return IntersectRects(rect, clip).has_value();
}

float TGraphPort::UnitsToInches(float value) const { return value / static_cast<float>(Resolution()); }
float TGraphPort::UnitsToMM(float value) const { return kMMPerInch * value / static_cast<float>(Resolution()); }
float TGraphPort::UnitsToPoints(float value) const { return value / static_cast<float>(Resolution()) * kPointsPerInch; }
float TGraphPort::PointsToUnits(float value) const { return value / kPointsPerInch * static_cast<float>(Resolution()); }
float TGraphPort::InchesToUnits(float value) const { return static_cast<float>(Resolution()) * value; }
float TGraphPort::MMToUnits(float value) const { return static_cast<float>(Resolution()) * value / kMMPerInch; }

}  // namespace ventrolo
