#include "spectra/twod_view/d2_levels.h"

#include <algorithm>
#include <cmath>

#include "base/collection.h"
#include "base/exceptions.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod/short_int_matrix.h"

namespace ventrolo {
namespace {

constexpr int kSchemeCount = 10;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

/// Half away from zero, held within the scaled intensities.
std::int32_t RoundIntensity(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(std::clamp(value, -double(kMaxScaledIntensity), double(kMaxScaledIntensity)));
  return static_cast<std::int32_t>(rounded);
}

/// Calls emit(k, value) for n levels from lower to upper, geometric or linear; a value that the list
/// already holds is raised by 1 until it is new.
template <class Taken, class Emit>
void SpaceLevels(const TD2LevelBounds& bounds, int n, bool linear, Taken taken, Emit emit) {
  const double range = bounds.Upper - bounds.Lower;
  double step = 0, ratio = 1;
  if (range >= 0 && n > 1) {
    if (linear)
      step = range / (n - 1);
    else
      ratio = std::exp(std::log(bounds.Upper / bounds.Lower) / (n - 1));
  }
  for (int k = 1; k <= n; ++k) {
    const double level = linear ? bounds.Lower + (k - 1) * step : std::exp(std::log(ratio) * (k - 1)) * bounds.Lower;
    std::int32_t value = RoundIntensity(level);
    while (taken(value) && value < kMaxScaledIntensity) ++value;
    emit(k, value);
  }
}

TColor Gradient(TColor from, TColor to, int k, int n) {
  const auto channel = [&](std::uint8_t b, std::uint8_t p) {
    return static_cast<std::uint8_t>(std::lround(b - (b - p) * static_cast<double>(k) / n));
  };
  return RGBColor(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                  channel(BlueOf(from), BlueOf(to)));
}

double ShownMaximum(const TD2EnvParams& env, const TD2LevelBounds& bounds) {
  return env.UseIntegerMaximum ? bounds.IntegerMax : bounds.RealMax;
}

/// The collection forms of the level lists and the schemes.
class TLevelStreamColl : public TSortedColl<TD2ScaledIntColl::TItem, std::int32_t> {
 public:
  TLevelStreamColl() : TSortedColl(10, 10) {}
  std::int32_t KeyOf(const TD2ScaledIntColl::TItem& item) const override { return item.Key; }

 protected:
  Slot GetItem(TBaseStream& stream) override {
    auto item = std::make_unique<TD2ScaledIntColl::TItem>();
    stream.BeginReadValueBlockEmpty();
    item->Key = stream.ReadLong();
    item->Color = stream.ReadDWord();
    stream.EndReadBlock();
    return item;
  }
  void PutItem(TBaseStream& stream, const TD2ScaledIntColl::TItem* item) const override {
    stream.BeginWriteEmptyHeader();
    stream.WriteLong(item->Key);
    stream.WriteDWord(item->Color);
    stream.EndWriteValueBlock();
  }
};

struct TSchemesStreamColl : TSelfStoringColl<TD2ScaledIntColl> {
  TSchemesStreamColl() : TSelfStoringColl(1, 1) {}
};

void WriteEmptyValueBlock(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  stream.EndWriteValueBlock();
}

void SkipValueBlock(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  stream.EndReadBlock();
}

}  // namespace

TD2ScaledIntColl::TD2ScaledIntColl(std::initializer_list<TItem> items) {
  for (const TItem& item : items) AddOrReplace(item.Key, item.Color);
}

int TD2ScaledIntColl::LowerBound(std::int32_t key) const {
  const auto at = std::lower_bound(items_.begin(), items_.end(), key,
                                   [](const TItem& item, std::int32_t k) { return item.Key < k; });
  return static_cast<int>(at - items_.begin());
}

bool TD2ScaledIntColl::HasKey(std::int32_t key) const {
  const int index = LowerBound(key);
  return index < Count() && items_[index].Key == key;
}

void TD2ScaledIntColl::AddOrReplace(std::int32_t key, TColor color) {
  const int index = LowerBound(key);
  if (index < Count() && items_[index].Key == key)
    items_[index].Color = color;
  else
    items_.insert(items_.begin() + index, TItem{key, color});
}

std::int32_t TD2ScaledIntColl::KeyAt(int index) const {
  if (index < 0) return -kMaxScaledIntensity;
  if (index >= Count()) return kMaxScaledIntensity;
  return std::clamp(items_[index].Key, -kMaxScaledIntensity, kMaxScaledIntensity);
}

TColor TD2ScaledIntColl::ColorAtClamped(int index) const {
  if (items_.empty()) return 0;
  const int last = Count() - 1;
  index = std::clamp(index, std::min(1, last), std::max(1, last));
  return items_[std::min(index, last)].Color;
}

TColor TD2ScaledIntColl::ColorForValue(float value) const {
  if (items_.empty()) return 0;
  const std::int32_t key = RoundIntensity(std::ceil(value));
  return items_[std::clamp(LowerBound(key), 0, Count() - 1)].Color;
}

void TD2ScaledIntColl::ClampKeys() {
  // Clamping keeps the order; keys that fall together keep the first colour.
  std::vector<TItem> clamped;
  for (const TItem& item : items_) {
    const std::int32_t key = std::clamp(item.Key, -kMaxScaledIntensity, kMaxScaledIntensity);
    if (clamped.empty() || clamped.back().Key != key) clamped.push_back({key, item.Color});
  }
  items_ = std::move(clamped);
}

void TD2ScaledIntColl::Store(TBaseStream& stream) const {
  TLevelStreamColl coll;
  for (const TItem& item : items_) coll.Insert(std::make_unique<TItem>(item));
  coll.Store(stream);
  WriteEmptyValueBlock(stream);
}

void TD2ScaledIntColl::Load(TBaseStream& stream) {
  TLevelStreamColl coll;
  coll.Load(stream);
  SkipValueBlock(stream);
  items_.clear();
  if (!stream.IsOK()) return;
  for (const TItem* item : coll) AddOrReplace(item->Key, item->Color);
}

void StoreColorSchemes(TBaseStream& stream, const TD2ColorSchemes& schemes) {
  TSchemesStreamColl coll;
  for (const TD2ScaledIntColl& scheme : schemes) coll.Insert(std::make_unique<TD2ScaledIntColl>(scheme));
  coll.Store(stream);
  WriteEmptyValueBlock(stream);
}

TD2ColorSchemes LoadColorSchemes(TBaseStream& stream) {
  TSchemesStreamColl coll;
  coll.Load(stream);
  SkipValueBlock(stream);
  TD2ColorSchemes schemes;
  if (!stream.IsOK()) return schemes;
  for (const TD2ScaledIntColl* scheme : coll) schemes.push_back(*scheme);
  return schemes;
}

const TD2ScaledIntColl& MultiColourScheme() {
  static const TD2ScaledIntColl scheme{{100, 0x000080}, {55, 0x0000AB},  {34, 0x0000D5},  {21, 0x0000FF},
                                       {13, 0x0040FF},  {8, 0x0080FF},   {5, 0x00C0FF},   {3, 0x00FFFF},
                                       {2, 0x40FFC0},   {1, 0x80FF80},   {-1, 0xC0FF40},  {-2, 0xFFFF00},
                                       {-3, 0xFFC000},  {-5, 0xFF8000},  {-8, 0xFF4000},  {-13, 0xFF0000},
                                       {-21, 0xD50000}, {-34, 0xAB0000}, {-55, 0x800000}, {-100, 0x400000}};
  return scheme;
}

const TD2ScaledIntColl& TwoColourScheme() {
  static const TD2ScaledIntColl scheme{{100, kRed}, {0, kBlue}, {-100, kBlue}};
  return scheme;
}

TD2LevelBounds LevelBounds(const TD2EnvParams& env, const TD2LevelSource& source) {
  TD2LevelBounds bounds;
  const float lowerFactor = source.Threshold ? source.Threshold->Lower() : 0.0f;
  const float upperFactor = source.Threshold ? source.Threshold->Upper() : 0.0f;
  if (source.Matrix) {
    bounds.IntegerMax = source.Matrix->MaxAbsOr1();
    bounds.RealMax = source.Matrix->NoiseOrMax();
  }
  bounds.Lower = lowerFactor != 0 ? bounds.RealMax * lowerFactor : 1e-20;
  const double top = ShownMaximum(env, bounds);
  bounds.Upper = upperFactor * top;
  if (bounds.Upper < bounds.Lower) bounds.Upper = top;
  return bounds;
}

TD2BmpPalette BuildD2IntensityLevels(const TD2EnvParams& env, const std::vector<TD2LevelSource>& views,
                                     bool hasSumView) {
  TD2BmpPalette palette{.BackgroundColor = env.BackgroundColor, .Levels = {}};
  const int n = env.ContourCount();
  const bool solid = env.ColourMode() == kColourModeSolid;
  for (std::size_t i = 0; i < views.size(); ++i) {
    const int set = hasSumView ? 0 : static_cast<int>(i);
    const TColor positive = env.PositiveColor(set), negative = env.NegativeColor(set);
    TD2ScaledIntColl& levels = palette.Levels.emplace_back();
    levels.AddOrReplace(0, env.BackgroundColor);
    SpaceLevels(
        LevelBounds(env, views[i]), n, env.LinearSpacing, [&](std::int32_t v) { return levels.HasKey(v); },
        [&](int k, std::int32_t v) {
          levels.AddOrReplace(v, solid ? positive : Gradient(env.BackgroundColor, positive, k, n));
          levels.AddOrReplace(-v, solid ? negative : Gradient(env.BackgroundColor, negative, k, n));
        });
  }
  return palette;
}

TD2BmpPalette BuildLevelsFromSchemes(const TD2EnvParams& env, const std::vector<TD2LevelSource>& views, bool hasSumView,
                                     const TD2ColorSchemes* schemes) {
  if (!schemes) return BuildD2IntensityLevels(env, views, hasSumView);
  TD2BmpPalette palette{.BackgroundColor = env.BackgroundColor, .Levels = {}};
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (i >= schemes->size()) throw EFail("A 2D view has no colour scheme at index " + std::to_string(i));
    const TD2ScaledIntColl& scheme = (*schemes)[i];
    const TD2LevelBounds bounds = LevelBounds(env, views[i]);
    TD2ScaledIntColl& levels = palette.Levels.emplace_back();
    levels.AddOrReplace(0, env.BackgroundColor);
    if (env.ColourMode() == kColourModeSolid) {
      const auto side = [&](bool positive, int n) {
        SpaceLevels(
            bounds, n, env.LinearSpacing, [&](std::int32_t v) { return levels.HasKey(v); },
            [&](int, std::int32_t v) {
              const float percent = static_cast<float>(std::fabs(v / bounds.RealMax * 100));
              if (positive)
                levels.AddOrReplace(v, scheme.ColorForValue(percent));
              else
                levels.AddOrReplace(-v, scheme.ColorForValue(-percent));
            });
      };
      side(true, env.Contours);
      side(false, env.NegativeContours);
      continue;
    }
    for (int k = scheme.Count() - 1; k >= 0; --k) {
      const std::int32_t v = RoundIntensity(bounds.RealMax * 0.01 * scheme.KeyAt(k));
      if (std::abs(static_cast<double>(v)) >= bounds.Lower) levels.AddOrReplace(v, scheme.ColorAtClamped(k));
    }
    // Values within the lower level stay in the background. A lower level that rounds to 0 would give the
    // background key itself a scheme colour, so key 0 keeps the background then.
    const std::int32_t lower = RoundIntensity(bounds.Lower);
    if (lower == 0) continue;
    levels.AddOrReplace(lower, env.BackgroundColor);
    levels.AddOrReplace(-lower,
                        scheme.ColorForValue(static_cast<float>(-RoundIntensity(bounds.Lower / bounds.RealMax * 100))));
  }
  return palette;
}

TD2ColorSchemes MakeDefaultColorSchemes(TD2EnvParams& env, const std::vector<TD2LevelSource>& views, bool hasSumView) {
  const TD2BmpPalette palette = BuildD2IntensityLevels(env, views, hasSumView);
  TD2ColorSchemes schemes;
  if (palette.Levels.empty()) return schemes;
  const bool solid = env.ColourMode() == kColourModeSolid;
  for (std::size_t i = 0; i < palette.Levels.size(); ++i) {
    const TD2ScaledIntColl& levels = palette.Levels[i];
    const TD2LevelBounds bounds = LevelBounds(env, views[i]);
    const float upperFactor = views[i].Threshold ? views[i].Threshold->Upper() : 0.0f;
    // An upper factor of 0 means the maximum itself, as in the bounds of the levels.
    const double top = ShownMaximum(env, bounds) * (upperFactor != 0 ? upperFactor : 1.0f);
    TD2ScaledIntColl& scheme = schemes.emplace_back();
    if (!solid) {
      for (int k = 0; k < levels.Count(); ++k) {
        if (levels.KeyAt(k) != 0)
          scheme.AddOrReplace(RoundIntensity(levels.KeyAt(k) * 100.0 / top), levels.ColorAtClamped(k));
      }
    } else {
      scheme.AddOrReplace(100, levels.ColorForValue(static_cast<float>(RoundIntensity(top))));
      const TColor below = levels.ColorForValue(static_cast<float>(RoundIntensity(-top)));
      scheme.AddOrReplace(0, below);
      scheme.AddOrReplace(-100, below);
      env.NegativeContours = env.Contours;
    }
  }
  while (schemes.size() < kSchemeCount) schemes.push_back(TwoColourScheme());
  return schemes;
}

}  // namespace ventrolo
