#include "spectra/curve_markers.h"

#include <array>

#include "base/geometry.h"
#include "base/numbers.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr double kPointsPerInch = 72.0;
/// Markers are 1.5 points from centre to edge.
constexpr double kMarkerPoints = 1.5;
/// Sample markers stand 10 points apart.
constexpr double kSamplePoints = 10.0;
constexpr std::int32_t kWiderCircle = 3;

std::int32_t PointsToPixels(const TGraphPort& port, double points) {
  return TrueRound(port.Resolution() / kPointsPerInch * points);
}

std::unique_ptr<TSpCurveDrawers>& Registry() {
  static std::unique_ptr<TSpCurveDrawers> registry;
  return registry;
}

}  // namespace

void TSpCurveBaseDrawer::DrawSample(TGraphPort& port, const TRect& rect, bool withLines) {
  const std::int32_t step = PointsToPixels(port, kSamplePoints);
  if (step <= 0) return;
  const std::int32_t y = (rect.Top + rect.Bottom) / 2;
  const std::int32_t width = rect.Right - rect.Left;
  const std::int32_t count = width / step;
  std::int32_t x = rect.Left + (width - count * step) / 2 + step / 2;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (withLines && i < count) port.Line(x, y, x + step, y);
    Draw(port, x, y);
    x += step;
  }
}

void TSpCurveCrossDrawer::Prepare(TGraphPort& port) { Size = PointsToPixels(port, kMarkerPoints); }

void TSpCurveCrossDrawer::Draw(TGraphPort& port, std::int32_t x, std::int32_t y) {
  const std::int32_t s = Size;
  const std::int32_t top = SaturatedAdd(y, -s), below = SaturatedAdd(y, SaturatedAdd(s, 1));
  port.Line(SaturatedAdd(x, -s), top, SaturatedAdd(x, SaturatedAdd(s, 1)), below);
  port.Line(SaturatedAdd(x, s), top, SaturatedAdd(x, -SaturatedAdd(s, 1)), below);
}

void TSpCurvePointDrawer::Prepare(TGraphPort& port) { port.Brush().SetSolid(port.Pen().Info().Color); }

void TSpCurvePointDrawer::Draw(TGraphPort& port, std::int32_t x, std::int32_t y) {
  const std::int32_t x1 = SaturatedAdd(x, 1), y1 = SaturatedAdd(y, 1);
  const std::array<TPoint, 5> dot{{{x, y}, {x1, y}, {x1, y1}, {x, y1}, {x, y}}};
  port.Polyline(dot);
}

TSpCurveFilledDrawer::TSpCurveFilledDrawer(std::uint8_t filled, std::int32_t hollowId, std::int32_t filledId)
    : TSpCurveBaseDrawer(0), Filled(filled) {
  if (filled == static_cast<std::uint8_t>(TMarkerFill::Hollow)) Id = hollowId;
  if (filled == static_cast<std::uint8_t>(TMarkerFill::Filled)) Id = filledId;
}

void TSpCurveFilledDrawer::Prepare(TGraphPort& port) {
  Size = PointsToPixels(port, kMarkerPoints);
  if (Filled == static_cast<std::uint8_t>(TMarkerFill::Hollow)) port.Brush().SetNone();
  if (Filled == static_cast<std::uint8_t>(TMarkerFill::Filled)) port.Brush().SetSolid(port.Pen().Info().Color);
}

void TSpCurveCircleDrawer::Draw(TGraphPort& port, std::int32_t x, std::int32_t y) {
  const std::int32_t r = SaturatedAdd(Size, 1);
  port.Ellipse(SaturatedAdd(x, -r), SaturatedAdd(y, -r), SaturatedAdd(x, r), SaturatedAdd(y, r));
}

TSpCurveRadiusCircleDrawer::TSpCurveRadiusCircleDrawer(std::int32_t radius)
    : TSpCurveCircleDrawer(static_cast<std::uint8_t>(TMarkerFill::Filled)), Radius(radius) {
  Id = kMarkerRadiusCircle;
}

void TSpCurveRadiusCircleDrawer::Prepare(TGraphPort& port) {
  TSpCurveCircleDrawer::Prepare(port);
  Size = SaturatedAdd(Size, SaturatedAdd(Radius, -1));
}

void TSpCurveSquareDrawer::Draw(TGraphPort& port, std::int32_t x, std::int32_t y) {
  const std::int32_t left = SaturatedAdd(x, -Size), right = SaturatedAdd(x, Size);
  const std::int32_t top = SaturatedAdd(y, -Size), bottom = SaturatedAdd(y, Size);
  const std::array<TPoint, 5> square{{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
  port.Polygon(square);
}

void TSpCurveRhombDrawer::Draw(TGraphPort& port, std::int32_t x, std::int32_t y) {
  const std::int32_t r = SaturatedAdd(Size, 1);
  const TPoint top{x, SaturatedAdd(y, -r)};
  const std::array<TPoint, 5> rhomb{
      {top, {SaturatedAdd(x, r), y}, {x, SaturatedAdd(y, r)}, {SaturatedAdd(x, -r), y}, top}};
  port.Polygon(rhomb);
}

void TSpCurveTriangleDrawer::Draw(TGraphPort& port, std::int32_t x, std::int32_t y) {
  const std::int32_t r = SaturatedAdd(Size, 1);
  const std::int32_t t = TrueRound(0.7 * r);
  const TPoint apex{x, SaturatedAdd(y, -r)};
  const std::int32_t base = SaturatedAdd(y, Size);
  const std::array<TPoint, 4> triangle{{apex, {SaturatedAdd(x, t), base}, {SaturatedAdd(x, -t), base}, apex}};
  port.Polygon(triangle);
}

TSpCurveDrawers& SpCurveDrawers() {
  std::unique_ptr<TSpCurveDrawers>& registry = Registry();
  if (!registry) registry = std::make_unique<TSpCurveDrawers>();
  return *registry;
}

bool RegisterSpCurveDrawer(std::unique_ptr<TSpCurveBaseDrawer>& drawer) {
  if (!drawer) return false;
  return SpCurveDrawers().Insert(std::move(drawer)) >= 0;
}

TSpCurveBaseDrawer* FindSpCurveDrawer(std::int32_t id) {
  int index = 0;
  return SpCurveDrawers().Search(id, index) ? SpCurveDrawers().At(index) : nullptr;
}

TSpCurveBaseDrawer* CurveMarkerDrawer(std::int32_t pointStyle) {
  TSpCurveBaseDrawer* drawer = FindSpCurveDrawer(pointStyle & kMarkerIdMask);
  return drawer ? drawer : FindSpCurveDrawer(kMarkerPoint);
}

void RegisterSpCurveDrawers() {
  constexpr auto hollow = static_cast<std::uint8_t>(TMarkerFill::Hollow);
  constexpr auto filled = static_cast<std::uint8_t>(TMarkerFill::Filled);
  std::unique_ptr<TSpCurveBaseDrawer> drawers[] = {
      std::make_unique<TSpCurveCrossDrawer>(),
      std::make_unique<TSpCurvePointDrawer>(),
      std::make_unique<TSpCurveCircleDrawer>(hollow),
      std::make_unique<TSpCurveCircleDrawer>(filled),
      std::make_unique<TSpCurveSquareDrawer>(hollow),
      std::make_unique<TSpCurveSquareDrawer>(filled),
      std::make_unique<TSpCurveRhombDrawer>(hollow),
      std::make_unique<TSpCurveRhombDrawer>(filled),
      std::make_unique<TSpCurveTriangleDrawer>(hollow),
      std::make_unique<TSpCurveTriangleDrawer>(filled),
      std::make_unique<TSpCurveRadiusCircleDrawer>(kWiderCircle),
  };
  for (auto& drawer : drawers) RegisterSpCurveDrawer(drawer);
}

void FreeSpCurveDrawers() { Registry().reset(); }

}  // namespace ventrolo
