// The markers that a spectrum curve puts on its data points: a cross, a dot, circles, squares, rhombs and
// triangles, hollow or filled. A drawer knows its marker id, prepares the port (brush and size, scaled to
// the port's resolution) and draws one marker centred on a device point. One drawer of each kind lives in
// the registry, sorted by id; curves and legends share them, so Prepare must run for the port at hand
// before each run of Draw calls.
#pragma once

#include <cstdint>
#include <memory>

#include "base/collection.h"
#include "base/geometry.h"

namespace ventrolo {

class TGraphPort;

/// The marker ids; multiples of 8, stored with curves.
enum TMarkerId : std::int32_t {
  kMarkerCross = 8,
  kMarkerPoint = 16,
  kMarkerCircle = 24,
  kMarkerFilledCircle = 32,
  kMarkerSquare = 40,
  kMarkerFilledSquare = 48,
  kMarkerRhomb = 56,
  kMarkerFilledRhomb = 64,
  kMarkerTriangle = 72,
  kMarkerFilledTriangle = 80,
  kMarkerRadiusCircle = 88,
};
/// The low bits of a curve's point style that are no part of its marker id.
inline constexpr std::int32_t kMarkerIdMask = ~7;

enum class TMarkerFill : std::uint8_t { Hollow = 0, Filled = 1 };

class TSpCurveBaseDrawer : public TBaseObject {
 public:
  explicit TSpCurveBaseDrawer(std::int32_t id) : Id(id) {}
  virtual std::unique_ptr<TSpCurveBaseDrawer> Clone() const { return std::make_unique<TSpCurveBaseDrawer>(*this); }
  /// Sets up the brush and the pixel sizes for the port.
  virtual void Prepare(TGraphPort& /*port*/) {}
  /// One marker centred on the device point.
  virtual void Draw(TGraphPort& /*port*/, std::int32_t /*x*/, std::int32_t /*y*/) {}

  /// A row of markers across the rectangle, centred, one every 10 points, joined by lines when asked: the
  /// sample of a legend entry. Prepare first.
  void DrawSample(TGraphPort& port, const TRect& rect, bool withLines);

  std::int32_t Id;
};

class TSpCurveCrossDrawer : public TSpCurveBaseDrawer {
 public:
  TSpCurveCrossDrawer() : TSpCurveBaseDrawer(kMarkerCross) {}
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override { return std::make_unique<TSpCurveCrossDrawer>(*this); }
  void Prepare(TGraphPort& port) override;
  void Draw(TGraphPort& port, std::int32_t x, std::int32_t y) override;

  /// Half the arm length in pixels.
  std::int32_t Size = 0;
};

/// A two-by-two-pixel dot: the marker of a curve whose marker id has no drawer.
class TSpCurvePointDrawer : public TSpCurveBaseDrawer {
 public:
  TSpCurvePointDrawer() : TSpCurveBaseDrawer(kMarkerPoint) {}
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override { return std::make_unique<TSpCurvePointDrawer>(*this); }
  void Prepare(TGraphPort& port) override;
  void Draw(TGraphPort& port, std::int32_t x, std::int32_t y) override;
};

/// The shapes that come hollow and filled; the fill byte is kept as given, and one that is neither leaves
/// the id 0 and the port's brush as it is.
class TSpCurveFilledDrawer : public TSpCurveBaseDrawer {
 public:
  TSpCurveFilledDrawer(std::uint8_t filled, std::int32_t hollowId, std::int32_t filledId);
  void Prepare(TGraphPort& port) override;

  std::uint8_t Filled;
  /// Half the marker's size in pixels.
  std::int32_t Size = 0;
};

class TSpCurveCircleDrawer : public TSpCurveFilledDrawer {
 public:
  explicit TSpCurveCircleDrawer(std::uint8_t filled)
      : TSpCurveFilledDrawer(filled, kMarkerCircle, kMarkerFilledCircle) {}
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override { return std::make_unique<TSpCurveCircleDrawer>(*this); }
  void Draw(TGraphPort& port, std::int32_t x, std::int32_t y) override;
};

/// A filled circle grown by a radius.
class TSpCurveRadiusCircleDrawer : public TSpCurveCircleDrawer {
 public:
  explicit TSpCurveRadiusCircleDrawer(std::int32_t radius);
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override {
    return std::make_unique<TSpCurveRadiusCircleDrawer>(*this);
  }
  void Prepare(TGraphPort& port) override;

  std::int32_t Radius;
};

class TSpCurveSquareDrawer : public TSpCurveFilledDrawer {
 public:
  explicit TSpCurveSquareDrawer(std::uint8_t filled)
      : TSpCurveFilledDrawer(filled, kMarkerSquare, kMarkerFilledSquare) {}
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override { return std::make_unique<TSpCurveSquareDrawer>(*this); }
  void Draw(TGraphPort& port, std::int32_t x, std::int32_t y) override;
};

class TSpCurveRhombDrawer : public TSpCurveFilledDrawer {
 public:
  explicit TSpCurveRhombDrawer(std::uint8_t filled) : TSpCurveFilledDrawer(filled, kMarkerRhomb, kMarkerFilledRhomb) {}
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override { return std::make_unique<TSpCurveRhombDrawer>(*this); }
  void Draw(TGraphPort& port, std::int32_t x, std::int32_t y) override;
};

/// Apex up; the base stands Size below the centre.
class TSpCurveTriangleDrawer : public TSpCurveFilledDrawer {
 public:
  explicit TSpCurveTriangleDrawer(std::uint8_t filled)
      : TSpCurveFilledDrawer(filled, kMarkerTriangle, kMarkerFilledTriangle) {}
  std::unique_ptr<TSpCurveBaseDrawer> Clone() const override { return std::make_unique<TSpCurveTriangleDrawer>(*this); }
  void Draw(TGraphPort& port, std::int32_t x, std::int32_t y) override;
};

/// The registry: drawers sorted by id, one for each id.
class TSpCurveDrawers : public TSortedColl<TSpCurveBaseDrawer, std::int32_t> {
 public:
  TSpCurveDrawers() : TSortedColl(10, 5) {}
  std::int32_t KeyOf(const TSpCurveBaseDrawer& item) const override { return item.Id; }
};

/// The registry, made on first use.
TSpCurveDrawers& SpCurveDrawers();
/// Inserts the drawer unless its id is taken; a refused drawer is handed back through the argument.
bool RegisterSpCurveDrawer(std::unique_ptr<TSpCurveBaseDrawer>& drawer);
/// Null when no drawer has the id.
TSpCurveBaseDrawer* FindSpCurveDrawer(std::int32_t id);
/// The drawer of a curve's point style: its marker id, or the dot when none has it.
TSpCurveBaseDrawer* CurveMarkerDrawer(std::int32_t pointStyle);
/// The start-up step: the eleven drawers.
void RegisterSpCurveDrawers();
void FreeSpCurveDrawers();

}  // namespace ventrolo
