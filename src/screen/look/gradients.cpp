#include "screen/look/gradients.h"

#include <algorithm>
#include <cmath>

#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

/// Exponential bands need at least this many steps; each band is (N - 4) / N as wide as the one before.
constexpr std::int32_t kMinExpSteps = 5;
constexpr std::int32_t kExpShrink = 4;

std::int32_t RoundEven(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

std::array<std::int32_t, 3> Channels(TColor color) {
  const TColor rgb = ResolveColor(color);
  return {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
}

}  // namespace

void SplitGradientRect(const TRect& rect, std::uint8_t direction, TRect& first, TRect& second) {
  first = rect;
  second = rect;
  if (direction == kGradientVertical) {
    const std::int32_t middle = (rect.Top + rect.Bottom) / 2;
    first.Bottom = middle;
    second.Top = middle;
  } else {
    const std::int32_t middle = (rect.Left + rect.Right) / 2;
    first.Right = middle;
    second.Left = middle;
  }
}

TSingleGradient::TSingleGradient(const TGradientHalf& half, std::uint16_t steps, const TRect& rect)
    : rect_(rect), clip_(rect), direction_(half.Direction) {
  const std::int32_t count =
      std::clamp<std::int32_t>(std::min<std::int32_t>(Extent(), std::max<std::int32_t>(steps, 1)), 0, UINT16_MAX);
  start_ = Channels(half.From);
  const std::array<std::int32_t, 3> end = Channels(half.To);
  for (std::size_t i = 0; i < 3; ++i) increment_[i] = count > 0 ? static_cast<double>(end[i] - start_[i]) / count : 0.0;
  SetStepCount(static_cast<std::uint16_t>(count));
}

std::int32_t TSingleGradient::Extent() const { return Vertical() ? rect_.Height() : rect_.Width(); }

TColor TSingleGradient::ColorAt(std::uint16_t index) const {
  const std::int32_t j = index + first_;
  std::array<std::uint8_t, 3> channel{};
  for (std::size_t i = 0; i < 3; ++i) {
    // An exponential gradient over a few pixels may run past its end colour; it stops at the channel's ends.
    channel[i] = static_cast<std::uint8_t>(std::clamp(RoundEven(j * increment_[i]) + start_[i], 0, 255));
  }
  return RGBColor(channel[0], channel[1], channel[2]);
}

bool TSingleGradient::BandRect(std::uint16_t index, TRect& rect) const {
  rect = rect_;
  const std::int32_t j = index + first_;
  if (Vertical()) {
    BandBounds(j, rect_.Top, rect.Bottom, rect.Top);
  } else {
    BandBounds(j, rect_.Left, rect.Right, rect.Left);
  }
  return IntersectRects(rect, clip_).has_value();
}

void TSingleGradient::SetClip(const TRect& clip) {
  const std::optional<TRect> inside = IntersectRects(rect_, clip);
  if (!inside || count_ == 0) {
    clip_ = {};
    first_ = 0;
    steps_ = 0;
    return;
  }
  clip_ = *inside;
  const std::int32_t origin = Vertical() ? rect_.Top : rect_.Left;
  const std::int32_t low = Vertical() ? clip_.Top : clip_.Left;
  const std::int32_t high = (Vertical() ? clip_.Bottom : clip_.Right) - 1;
  const std::int32_t first = std::clamp(IndexAt(low, origin), 0, count_ - 1);
  const std::int32_t last = std::clamp(IndexAt(high, origin), first, count_ - 1);
  first_ = static_cast<std::uint16_t>(first);
  steps_ = static_cast<std::uint16_t>(last - first + 1);
}

TLinearGradient::TLinearGradient(const TGradientHalf& half, std::uint16_t steps, const TRect& rect)
    : TSingleGradient(half, steps, rect) {
  if (Count() > 0 && half.Direction <= kGradientVertical) width_ = static_cast<double>(Extent()) / Count();
}

void TLinearGradient::BandBounds(std::int32_t index, std::int32_t origin, std::int32_t& high, std::int32_t& low) const {
  low = RoundEven(index * width_ + origin);
  high = RoundEven(low + width_);
}

std::int32_t TLinearGradient::IndexAt(std::int32_t position, std::int32_t origin) const {
  return width_ > 0 ? static_cast<std::int32_t>(std::trunc((position - origin) / width_)) : 0;
}

TExpGradient::TExpGradient(const TGradientHalf& half, std::uint16_t steps, const TRect& rect)
    : TSingleGradient(half, steps, rect) {
  const std::int32_t count = std::max<std::int32_t>(kMinExpSteps, Count());
  SetStepCount(static_cast<std::uint16_t>(count));
  if (half.Direction > kGradientVertical || Extent() <= 0) return;
  k_ = std::log(static_cast<double>(count - kExpShrink) / count);
  c_ = Extent() / (std::exp(count * k_) - 1);
  q_ = std::exp(k_);
}

void TExpGradient::BandBounds(std::int32_t index, std::int32_t origin, std::int32_t& high, std::int32_t& low) const {
  const double e = std::exp(index * k_) * c_;
  low = RoundEven(e - c_) + origin;
  high = RoundEven(e * q_ - c_) + origin;
}

std::int32_t TExpGradient::IndexAt(std::int32_t position, std::int32_t origin) const {
  if (k_ == 0 || c_ == 0) return 0;
  const double ratio = (position - origin + c_) / c_;
  return ratio > 0 ? static_cast<std::int32_t>(std::trunc(std::log(ratio) / k_)) : Count() - 1;
}

TColor TDoubleGradient::ColorAt(std::uint16_t index) const {
  const std::uint16_t split = first_->Steps();
  return index < split ? first_->ColorAt(index) : second_->ColorAt(static_cast<std::uint16_t>(index - split));
}

std::uint16_t TDoubleGradient::Steps() const { return static_cast<std::uint16_t>(first_->Steps() + second_->Steps()); }

bool TDoubleGradient::BandRect(std::uint16_t index, TRect& rect) const {
  const std::uint16_t split = first_->Steps();
  return index < split ? first_->BandRect(index, rect)
                       : second_->BandRect(static_cast<std::uint16_t>(index - split), rect);
}

void TDoubleGradient::SetClip(const TRect& clip) {
  first_->SetClip(clip);
  second_->SetClip(clip);
}

std::unique_ptr<TGradientPainter> CreateSingleGradient(const TGradientHalf& half, std::uint16_t steps,
                                                       const TRect& rect) {
  switch (half.Kind) {
    case kGradientLinear:
      return std::make_unique<TLinearGradient>(half, steps, rect);
    case kGradientExponential:
      return std::make_unique<TExpGradient>(half, steps, rect);
    default:
      return nullptr;
  }
}

std::unique_ptr<TGradientPainter> CreateGradientPainter(const TGradientRecord& record, const TRect& rect) {
  if (record.Parts == 1) return CreateSingleGradient(record.Half[0], record.Steps, rect);
  if (record.Parts != 2) return nullptr;
  TRect first;
  TRect second;
  SplitGradientRect(rect, record.Half[0].Direction, first, second);
  const auto half_steps = static_cast<std::uint16_t>(record.Steps / 2);
  auto one = CreateSingleGradient(record.Half[0], half_steps, first);
  auto two = CreateSingleGradient(record.Half[1], half_steps, second);
  if (!one || !two) return nullptr;
  return std::make_unique<TDoubleGradient>(std::move(one), std::move(two));
}

const TDeviceBrush& TGRBrushCache::GetBrush(TColor color) {
  auto found = brushes_.find(color);
  if (found == brushes_.end()) {
    if (brushes_.size() >= kCapacity) {
      if (const std::optional<TColor> drop = uses_.Oldest()) {
        uses_.Remove(*drop);
        brushes_.erase(*drop);
      }
    }
    found = brushes_.emplace(color, TDeviceBrush{.Style = TDeviceBrushStyle::Solid, .Color = color}).first;
    ++made_;
  }
  uses_.Touch(color);
  return found->second;
}

void TSysLinearGradient::Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) {
  if (rect.IsEmpty()) return;
  const TGradientRecord& record = Record();
  if (record.Parts != 1 && record.Parts != 2) return;
  // Only where the clip and the device's own clip meet; the device's clip comes back afterwards.
  const TDeviceStateGuard guard(dc);
  if (!(clip == rect)) dc.IntersectClip(clip);
  const bool vertical = record.Half[0].Direction == kGradientVertical;
  if (record.Parts == 1) {
    dc.GradientFill(rect, record.Half[0].From, record.Half[0].To, vertical);
    return;
  }
  TRect first;
  TRect second;
  SplitGradientRect(rect, record.Half[0].Direction, first, second);
  dc.GradientFill(first, record.Half[0].From, record.Half[0].To, vertical);
  dc.GradientFill(second, record.Half[1].From, record.Half[1].To, vertical);
}

void TOwnGradient::Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) {
  if (rect.IsEmpty()) return;
  const std::unique_ptr<TGradientPainter> painter = CreateGradientPainter(Record(), rect);
  if (!painter) return;
  const std::optional<TRect> box = IntersectRects(dc.ClipBox(), clip);
  if (!box) return;
  painter->SetClip(*box);
  const TDeviceBrush kept = dc.Brush();
  TRect band;
  for (std::uint16_t i = 0; i < painter->Steps(); ++i) {
    if (!painter->BandRect(i, band)) continue;
    if (const std::optional<TRect> shown = IntersectRects(band, *box)) {
      dc.SetBrush(cache_.GetBrush(painter->ColorAt(i)));
      dc.FillRect(*shown);
    }
  }
  dc.SetBrush(kept);
}

TParaGradient::TParaGradient(const TGradientRecord& record, TGRBrushCache& cache) : TConjugatedGradient(record) {
  TGradientRecord one = record;
  one.Parts = 1;
  TGradientRecord two = record;
  two.Parts = 1;
  two.Half[0] = record.Half[1];
  first_ = CreateGradientFiller(one, cache);
  second_ = CreateGradientFiller(two, cache);
}

void TParaGradient::Paint(TDeviceContext& dc, const TRect& rect, const TRect& clip) {
  TRect halves[2];
  SplitGradientRect(rect, Record().Half[0].Direction, halves[0], halves[1]);
  TConjugatedGradient* fillers[2] = {first_.get(), second_.get()};
  for (int i = 0; i < 2; ++i) {
    const std::optional<TRect> shown = IntersectRects(halves[i], clip);
    if (shown && fillers[i]) fillers[i]->Paint(dc, halves[i], *shown);
  }
}

std::unique_ptr<TConjugatedGradient> CreateGradientFiller(const TGradientRecord& record, TGRBrushCache& cache) {
  if (record.Parts == 1) {
    if (record.Half[0].Kind == kGradientLinear) return std::make_unique<TSysLinearGradient>(record);
    if (record.Half[0].Kind == kGradientExponential) return std::make_unique<TOwnGradient>(record, cache);
    return nullptr;
  }
  if (record.Parts != 2) return nullptr;
  if (record.Half[0].Kind == kGradientLinear && record.Half[1].Kind == kGradientLinear) {
    return std::make_unique<TSysLinearGradient>(record);
  }
  return std::make_unique<TParaGradient>(record, cache);
}

}  // namespace ventrolo
