// Gradient fills of the application look. A gradient record describes one gradient over a rectangle, or two
// over its halves: per half a direction, a kind (linear, or exponential with bands ever closer together)
// and two colours. Painters turn a record and a rectangle into bands of one colour each and tell which bands
// a clip rectangle touches; fillers paint a whole rectangle, linear gradients in one smooth fill, any other
// band by band with solid brushes from a small cache.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "base/geometry.h"
#include "graphics/device_context.h"
#include "screen/look/ageing_cache.h"

namespace ventrolo {

enum TGradientDirection : std::uint8_t { kGradientHorizontal = 0, kGradientVertical = 1 };
enum TGradientKind : std::uint8_t { kGradientLinear = 0, kGradientExponential = 1 };

struct TGradientHalf {
  std::uint8_t Direction = kGradientHorizontal;
  std::uint8_t Kind = kGradientLinear;
  TColor From = 0;
  TColor To = 0;
  friend bool operator==(const TGradientHalf&, const TGradientHalf&) = default;
};

struct TGradientRecord {
  std::uint16_t Steps = 0;
  /// 1: one gradient over the rectangle; 2: the rectangle split at its middle along the first half's direction.
  std::uint8_t Parts = 1;
  std::array<TGradientHalf, 2> Half;
  friend bool operator==(const TGradientRecord&, const TGradientRecord&) = default;
};

/// The bands of a gradient over a rectangle (right and bottom exclusive).
class TGradientPainter {
 public:
  virtual ~TGradientPainter() = default;
  virtual TColor ColorAt(std::uint16_t index) const = 0;
  /// The number of bands; after SetClip, of the bands the clip touches.
  virtual std::uint16_t Steps() const = 0;
  /// The band's rectangle; true when it touches the clip.
  virtual bool BandRect(std::uint16_t index, TRect& rect) const = 0;
  virtual void SetClip(const TRect& clip) = 0;
};

class TSingleGradient : public TGradientPainter {
 public:
  TSingleGradient(const TGradientHalf& half, std::uint16_t steps, const TRect& rect);

  TColor ColorAt(std::uint16_t index) const override;
  std::uint16_t Steps() const override { return steps_; }
  bool BandRect(std::uint16_t index, TRect& rect) const override;
  void SetClip(const TRect& clip) override;

 protected:
  /// The low and high edge of band index, counted from origin.
  virtual void BandBounds(std::int32_t index, std::int32_t origin, std::int32_t& high, std::int32_t& low) const = 0;
  virtual std::int32_t IndexAt(std::int32_t position, std::int32_t origin) const = 0;
  std::int32_t Extent() const;
  bool Vertical() const { return direction_ == kGradientVertical; }
  void SetStepCount(std::uint16_t steps) {
    steps_ = steps;
    count_ = steps;
  }
  std::uint16_t Count() const { return count_; }

 private:
  std::array<std::int32_t, 3> start_{};
  std::array<double, 3> increment_{};
  TRect rect_;
  TRect clip_;
  std::uint8_t direction_;
  std::uint16_t steps_ = 0;
  /// All bands of the gradient, whatever the clip.
  std::uint16_t count_ = 0;
  std::uint16_t first_ = 0;
};

class TLinearGradient : public TSingleGradient {
 public:
  TLinearGradient(const TGradientHalf& half, std::uint16_t steps, const TRect& rect);

 protected:
  void BandBounds(std::int32_t index, std::int32_t origin, std::int32_t& high, std::int32_t& low) const override;
  std::int32_t IndexAt(std::int32_t position, std::int32_t origin) const override;

 private:
  double width_ = 0;
};

class TExpGradient : public TSingleGradient {
 public:
  TExpGradient(const TGradientHalf& half, std::uint16_t steps, const TRect& rect);

 protected:
  void BandBounds(std::int32_t index, std::int32_t origin, std::int32_t& high, std::int32_t& low) const override;
  std::int32_t IndexAt(std::int32_t position, std::int32_t origin) const override;

 private:
  double q_ = 1;
  double k_ = 0;
  double c_ = 0;
};

class TDoubleGradient : public TGradientPainter {
 public:
  TDoubleGradient(std::unique_ptr<TGradientPainter> first, std::unique_ptr<TGradientPainter> second)
      : first_(std::move(first)), second_(std::move(second)) {}

  TColor ColorAt(std::uint16_t index) const override;
  std::uint16_t Steps() const override;
  bool BandRect(std::uint16_t index, TRect& rect) const override;
  void SetClip(const TRect& clip) override;

 private:
  std::unique_ptr<TGradientPainter> first_;
  std::unique_ptr<TGradientPainter> second_;
};

/// The two halves of a rectangle split at its middle along a direction.
void SplitGradientRect(const TRect& rect, std::uint8_t direction, TRect& first, TRect& second);

std::unique_ptr<TGradientPainter> CreateSingleGradient(const TGradientHalf& half, std::uint16_t steps,
                                                       const TRect& rect);
/// Null for a record of other than 1 or 2 parts or of an unknown kind.
std::unique_ptr<TGradientPainter> CreateGradientPainter(const TGradientRecord& record, const TRect& rect);

/// Solid brushes by colour, the 21 most used kept.
class TGRBrushCache {
 public:
  static constexpr std::size_t kCapacity = 21;
  const TDeviceBrush& GetBrush(TColor color);
  std::size_t Count() const { return brushes_.size(); }
  bool Holds(TColor color) const { return brushes_.contains(color); }
  std::size_t BrushesMade() const { return made_; }

 private:
  std::map<TColor, TDeviceBrush> brushes_;
  TUseCountAge<TColor> uses_;
  std::size_t made_ = 0;
};

/// Paints a gradient record over a rectangle.
class TConjugatedGradient {
 public:
  explicit TConjugatedGradient(const TGradientRecord& record) : record_(record) {}
  virtual ~TConjugatedGradient() = default;
  /// The gradient laid out over rect, painted where clip and the device's own clip meet.
  virtual void Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) = 0;

 protected:
  const TGradientRecord& Record() const { return record_; }

 private:
  TGradientRecord record_;
};

/// Linear gradients in one smooth fill of the device.
class TSysLinearGradient : public TConjugatedGradient {
 public:
  using TConjugatedGradient::TConjugatedGradient;
  void Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) override;
};

/// Band by band with brushes of the cache.
class TOwnGradient : public TConjugatedGradient {
 public:
  TOwnGradient(const TGradientRecord& record, TGRBrushCache& cache) : TConjugatedGradient(record), cache_(cache) {}
  void Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) override;

 private:
  TGRBrushCache& cache_;
};

/// Two halves with a filler each, for records that mix linear and exponential halves.
class TParaGradient : public TConjugatedGradient {
 public:
  TParaGradient(const TGradientRecord& record, TGRBrushCache& cache);
  void Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) override;

 private:
  std::unique_ptr<TConjugatedGradient> first_;
  std::unique_ptr<TConjugatedGradient> second_;
};

/// Null for a record that no filler paints.
std::unique_ptr<TConjugatedGradient> CreateGradientFiller(const TGradientRecord& record, TGRBrushCache& cache);

}  // namespace ventrolo
