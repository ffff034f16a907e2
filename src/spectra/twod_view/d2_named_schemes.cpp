#include "spectra/twod_view/d2_named_schemes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/collection.h"
#include "base/mem_stream.h"
#include "base/settings_values.h"
#include "spectra/twod/d2_settings.h"

namespace ventrolo {
namespace {

constexpr std::string_view kSchemesValue = "ColorSchemes";
constexpr std::size_t kMultiColourEntries = 20;
constexpr std::size_t kTwoColourEntries = 3;
/// A channel that does not change between the two ends leaves t free within these bounds.
constexpr double kFreeChannel = 256;

/// Each smooth key and the base key it is made from.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 2> kSmoothOf{
    {{kSchemeSmoothMultiColour, kSchemeMultiColour}, {kSchemeSmoothTwoColour, kSchemeTwoColour}}};

int Channel(TColor color, int channel) { return static_cast<int>((color >> (8 * channel)) & 0xFF); }

int Sign(std::int32_t value) { return (value > 0) - (value < 0); }

/// Keys from hi down to lo take the colours of the straight line from p to q.
void FillGradient(TD2ScaledIntColl& scheme, std::int32_t hi, std::int32_t lo, TColor p, TColor q) {
  if (hi == lo) return;
  for (std::int32_t key = hi; key >= lo; --key) {
    TColor color = 0;
    for (int c = 0; c < 3; ++c) {
      const double slope = static_cast<double>(Channel(q, c) - Channel(p, c)) / (hi - lo);
      const auto value = static_cast<TColor>(std::lround(Channel(p, c) + (hi - key) * slope));
      color |= std::min<TColor>(value, 0xFF) << (8 * c);
    }
    scheme.AddOrReplace(key, color);
  }
}

/// Whether x lies on the line from a towards b: one t fits every channel.
bool OnLine(TColor x, TColor a, TColor b) {
  double low = -kFreeChannel, high = kFreeChannel;
  for (int c = 0; c < 3; ++c) {
    const int span = Channel(b, c) - Channel(a, c);
    if (span == 0) continue;
    double t1 = (Channel(x, c) - Channel(a, c) - 0.5) / span, t2 = (Channel(x, c) - Channel(a, c) + 0.5) / span;
    if (t1 > t2) std::swap(t1, t2);
    low = std::max(low, t1);
    high = std::min(high, t2);
  }
  return low <= high;
}

struct TFamiliesStreamColl : TSelfStoringColl<TD2NamedColorSchemes> {
  TFamiliesStreamColl() : TSelfStoringColl(10, 10) {}
};

}  // namespace

// ---- A family -----------------------------------------------------------------------------------------------

TD2NamedColorSchemes::TD2NamedColorSchemes(std::uint8_t current) : Current(current) {
  Put(kSchemeMultiColour, std::make_unique<TD2ScaledIntColl>(MultiColourScheme()));
  Put(kSchemeTwoColour, std::make_unique<TD2ScaledIntColl>(TwoColourScheme()));
  RebuildSmooth();
}

std::unique_ptr<TD2NamedColorSchemes> TD2NamedColorSchemes::Clone() const {
  TMemStream buffer;
  Store(buffer);
  buffer.SeekTo(0);
  auto copy = std::make_unique<TD2NamedColorSchemes>();
  copy->Load(buffer);
  return copy;
}

void TD2NamedColorSchemes::SwitchSmooth(bool on) {
  for (const auto& [smooth, base] : kSmoothOf) {
    if (on && Current == base) {
      Current = static_cast<std::uint8_t>(smooth);
      return;
    }
    if (!on && Current == smooth) {
      Current = static_cast<std::uint8_t>(base);
      return;
    }
  }
}

void TD2NamedColorSchemes::RebuildSmooth() {
  for (const auto& [smooth, base] : kSmoothOf) {
    Remove(smooth);
    if (const TD2ScaledIntColl* scheme = Get(base))
      Put(smooth, std::make_unique<TD2ScaledIntColl>(BuildSmoothScheme(*scheme)));
  }
}

TD2ScaledIntColl TD2NamedColorSchemes::BuildSmoothScheme(const TD2ScaledIntColl& scheme) {
  TD2ScaledIntColl smooth;
  for (int upper = scheme.Count() - 1; upper >= 1; --upper) {
    const std::int32_t hi = scheme.KeyAt(upper), lo = scheme.KeyAt(upper - 1);
    const TColor high = scheme.ColorAtClamped(upper), low = scheme.ColorAtClamped(upper - 1);
    if (Sign(hi) == Sign(lo)) {
      FillGradient(smooth, hi, lo, high, low);
    } else {
      FillGradient(smooth, hi, 0, high, kSmoothZeroColor);
      FillGradient(smooth, 0, lo, kSmoothZeroColor, low);
    }
  }
  return smooth;
}

D2SchemeKind TD2NamedColorSchemes::SchemeKind(const TD2ScaledIntColl* scheme) {
  if (!scheme || scheme->Items().size() == kMultiColourEntries) return D2SchemeKind::MultiColour;
  if (scheme->Items().size() == kTwoColourEntries) return D2SchemeKind::TwoColour;
  const std::vector<TD2ScaledIntColl::TItem>& items = scheme->Items();
  if (items.empty()) return D2SchemeKind::Gradient;
  const std::size_t middle = (items.size() - 1) / 2;
  for (std::size_t i = 1; i < items.size() - 1; ++i) {
    if (i == middle) continue;
    const TColor end = i < middle ? items.front().Color : items.back().Color;
    if (!OnLine(items[i].Color, end, items[middle].Color)) return D2SchemeKind::Gradient;
  }
  return D2SchemeKind::TwoPartGradient;
}

std::unique_ptr<TD2ScaledIntColl> TD2NamedColorSchemes::GetObject(TBaseStream& stream) {
  auto scheme = std::make_unique<TD2ScaledIntColl>();
  scheme->Load(stream);
  return scheme;
}

void TD2NamedColorSchemes::Store(TBaseStream& stream) const {
  TObjectMap::Store(stream);
  stream.BeginWriteEmptyHeader();
  stream.WriteByte(Current);
  stream.EndWriteValueBlock();
}

void TD2NamedColorSchemes::Load(TBaseStream& stream) {
  TObjectMap::Load(stream);
  stream.BeginReadValueBlockEmpty();
  Current = stream.ReadByte();
  stream.EndReadBlock();
}

// ---- The set of families ------------------------------------------------------------------------------------

TD2ColorSchemesColl TD2ColorSchemesColl::CreateDefault(std::uint8_t current) {
  TD2ColorSchemesColl set;
  set.named_.push_back(std::make_unique<TD2NamedColorSchemes>(current));
  set.NamedAt(kDefaultFamilies - 1);
  return set;
}

TD2ColorSchemesColl TD2ColorSchemesColl::LoadDefault() {
  TMemStream stream;
  if (UserRegReadStrings(kPreferencesSection, kSchemesValue, stream)) {
    stream.SeekTo(0);
    TD2ColorSchemesColl set;
    set.Load(stream);
    if (stream.IsOK() && set.Count() > 0) return set;
  }
  return CreateDefault();
}

void TD2ColorSchemesColl::SaveAsDefault() const {
  TMemStream stream;
  Store(stream);
  stream.SeekTo(0);
  UserRegWriteStrings(kPreferencesSection, kSchemesValue, stream);
}

TD2NamedColorSchemes& TD2ColorSchemesColl::NamedAt(int index) {
  while (Count() <= index) named_.push_back(std::make_unique<TD2NamedColorSchemes>(kSchemeTwoColour));
  return *named_[static_cast<std::size_t>(std::max(index, 0))];
}

void TD2ColorSchemesColl::SetNamedAt(int index, const TD2NamedColorSchemes& family) {
  NamedAt(index);
  named_[static_cast<std::size_t>(index)] = family.Clone();
}

TD2ColorSchemes TD2ColorSchemesColl::Schemes() const {
  TD2ColorSchemes schemes;
  for (const auto& family : named_) {
    const TD2ScaledIntColl* current = family->CurrentScheme();
    schemes.push_back(current ? *current : TD2ScaledIntColl());
  }
  return schemes;
}

void TD2ColorSchemesColl::Store(TBaseStream& stream) const {
  TFamiliesStreamColl families;
  for (const auto& family : named_) families.Insert(family->Clone());
  stream.BeginWriteEmptyHeader();
  families.Store(stream);
  stream.EndWriteValueBlock();
}

void TD2ColorSchemesColl::Load(TBaseStream& stream) {
  named_.clear();
  TFamiliesStreamColl families;
  stream.BeginReadValueBlockEmpty();
  families.Load(stream);
  stream.EndReadBlock();
  for (const TD2NamedColorSchemes* family : families) named_.push_back(family->Clone());
}

const TD2ColorSchemes& DefaultColorSchemes() {
  static const TD2ColorSchemes schemes = TD2ColorSchemesColl::LoadDefault().Schemes();
  return schemes;
}

}  // namespace ventrolo
