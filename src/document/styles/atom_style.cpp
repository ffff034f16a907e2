#include "document/styles/atom_style.h"

#include <cmath>

#include "base/numbers.h"
#include "base/stream.h"
#include "base/units.h"
#include "document/objects/kind_registry.h"
#include "document/objects/stored_fields.h"
#include "document/styles/mol_style_defaults.h"
#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kAtomStyleVersion = 1;
constexpr std::int32_t kSymbolSize = 20;  // half-points
constexpr std::int32_t kSmallSize = 16;
constexpr char kLabelFace[] = "Arial";
/// The switches in the order in which they sort styles, as indexes from 0.
constexpr std::array<std::size_t, 11> kSwitchOrder{1, 0, 2, 3, 6, 9, 4, 5, 7, 8, 10};

std::unique_ptr<TFontStyle> NewFont(const TGrFontInfo& info) {
  return std::make_unique<TFontStyle>(info, kPageResolution);
}

/// The height of a size in half-points, in 1/300 inch.
std::int32_t Em(std::int32_t halfPoints) {
  return UnitsToPixels(LengthUnit::Point, static_cast<float>(halfPoints) / 2.0f, kPageResolution);
}

std::int32_t Scaled(std::int32_t value, double factor) {
  return value == kMixedStyleSize ? value : TrueRound(static_cast<double>(value) * factor);
}

void ScaleFont(TFontStyle& font, double factor) {
  TGrFontInfo info = font.Info();
  info.Size = Scaled(info.Size, factor);
  font.SetInfo(info);
}

void SetFontSize(TFontStyle& font, std::int32_t size) {
  TGrFontInfo info = font.Info();
  info.Size = size;
  font.SetInfo(info);
}

}  // namespace

TGrFontInfo DefaultAtomFontInfo(std::int32_t size) { return TGrFontInfo{size, 0, 0, kLabelFace}; }

TAtomStyle::TAtomStyle()
    : TGraphStyle(kStyleAtom),
      SymbolFont(NewFont(DefaultAtomFontInfo(kSymbolSize))),
      HydrogenFont(NewFont(DefaultAtomFontInfo(kSymbolSize))),
      MassFont(NewFont(DefaultAtomFontInfo(kSmallSize))),
      ChargeFont(NewFont(DefaultAtomFontInfo(kSmallSize))),
      ValenceFont(NewFont(DefaultAtomFontInfo(kSmallSize))),
      HCountFont(NewFont(DefaultAtomFontInfo(kSmallSize))),
      NumberFont(NewFont(DefaultAtomFontInfo(kSmallSize))),
      Switches(kDefaultAtomSwitches) {
  const TAtomStyleOffsets offsets;
  HCountShift = offsets.HCountShift;
  ValenceShift = offsets.ValenceShift;
  MassShift = offsets.MassShift;
  ChargeShift = offsets.ChargeShift;
  NumberOffsetX = offsets.NumberOffsetX;
  NumberOffsetY = offsets.NumberOffsetY;
}

TAtomStyle::TAtomStyle(const TAtomStyle& source)
    : TGraphStyle(source),
      HCountShift(source.HCountShift),
      ValenceShift(source.ValenceShift),
      MassShift(source.MassShift),
      ChargeShift(source.ChargeShift),
      NumberOffsetX(source.NumberOffsetX),
      NumberOffsetY(source.NumberOffsetY),
      Switches(source.Switches) {
  const auto from = source.FieldFonts();
  const auto to = FieldFonts();
  for (std::size_t i = 0; i < to.size(); ++i) *to[i] = NewFont(from[i]->Info());
}

TAtomStyle::TAtomStyle(TBaseStream& stream) : TAtomStyle() {
  Kind = kStyleAtom;
  FormatByte = stream.ReadByte();
  const std::uint8_t version = stream.ReadByte();
  for (std::unique_ptr<TFontStyle>* field : StoredFonts()) {
    std::unique_ptr<TGraphStyle> read = ReadGraphStyle(stream);
    // A record that gives no font keeps the font of a new style.
    if (const auto* font = dynamic_cast<const TFontStyle*>(read.get()); font && font->Kind == kStyleFont) {
      *field = NewFont(font->Info());
    }
  }
  HCountShift = stream.ReadSmallInt();
  ValenceShift = stream.ReadSmallInt();
  MassShift = stream.ReadSmallInt();
  ChargeShift = stream.ReadSmallInt();
  NumberOffsetX = stream.ReadSmallInt();
  NumberOffsetY = stream.ReadSmallInt();
  for (std::size_t i = 0; i < 10; ++i) Switches[i] = stream.ReadBool();
  Switches[10] = version != 0 ? stream.ReadBool() : false;
}

void TAtomStyle::Store(TBaseStream& stream) const {
  stream.WriteByte(0);
  stream.WriteByte(kAtomStyleVersion);
  for (const TFontStyle* font : StoredFonts()) WriteGraphStyle(stream, font);
  for (std::int32_t value : {HCountShift, ValenceShift, MassShift, ChargeShift, NumberOffsetX, NumberOffsetY}) {
    WriteSmallValue(stream, value);
  }
  for (bool on : Switches) stream.WriteBool(on);
}

bool TAtomStyle::IsEqual(const TGraphStyle& other) const {
  const auto* atom = dynamic_cast<const TAtomStyle*>(&other);
  if (!atom || other.Kind != Kind) return false;
  const auto mine = FieldFonts();
  const auto theirs = atom->FieldFonts();
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (!mine[i]->IsEqual(*theirs[i])) return false;
  }
  return Offsets() == atom->Offsets() && Switches == atom->Switches;
}

int TAtomStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const auto* atom = dynamic_cast<const TAtomStyle*>(&other);
  if (!atom) return 0;
  const auto mine = StoredFonts();
  const auto theirs = atom->StoredFonts();
  // Fonts sort in their stored order.
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (int order = CompareFontInfo(mine[i]->Info(), theirs[i]->Info())) return order;
  }
  for (auto [a, b] : {std::pair{MassShift, atom->MassShift}, std::pair{ChargeShift, atom->ChargeShift},
                      std::pair{ValenceShift, atom->ValenceShift}, std::pair{HCountShift, atom->HCountShift},
                      std::pair{NumberOffsetX, atom->NumberOffsetX}, std::pair{NumberOffsetY, atom->NumberOffsetY}}) {
    if (int order = SignOfInt(std::int64_t{a} - b)) return order;
  }
  for (std::size_t i : kSwitchOrder) {
    if (int order = SignOfInt(std::int64_t{Switches[i]} - atom->Switches[i])) return order;
  }
  return 0;
}

bool TAtomStyle::SameAs(const TAtomStyle& other, double factor) const {
  if (other.Kind != Kind) return false;
  const auto mine = FieldFonts();
  const auto theirs = other.FieldFonts();
  for (std::size_t i = 0; i < mine.size(); ++i) {
    TGrFontInfo scaled = mine[i]->Info();
    scaled.Size = TrueRound(static_cast<double>(scaled.Size) * factor);
    if (!SameFontInfo(theirs[i]->Info(), scaled)) return false;
  }
  const auto a = Offsets();
  const auto b = other.Offsets();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (b[i] != TrueRound(static_cast<double>(a[i]) * factor)) return false;
  }
  return Switches == other.Switches;
}

void TAtomStyle::SetFontName(const std::string& name, TColor color, std::uint16_t styleWord) {
  for (std::unique_ptr<TFontStyle>* font : FieldFonts()) {
    TGrFontInfo info = (*font)->Info();
    info.Name = name;
    info.Color = color;
    info.Style = styleWord;
    (*font)->SetInfo(info);
  }
}

void TAtomStyle::ScaleSizes(std::int32_t symbolSize, std::int32_t smallSize, std::int32_t numberSize) {
  if (symbolSize == kMixedStyleSize || smallSize == kMixedStyleSize || numberSize == kMixedStyleSize) return;
  const std::int32_t s1 = std::max(1, symbolSize);
  if (SymbolFont->Info().Size != kMixedStyleSize) {
    const double ratio = static_cast<double>(s1) / std::max(1, SymbolFont->Info().Size);
    ScaleFont(*SymbolFont, ratio);
    ScaleFont(*HydrogenFont, ratio);
  } else {
    SetFontSize(*SymbolFont, s1);
    return;
  }
  const std::int32_t s2 = std::max(1, smallSize);
  if (HCountFont->Info().Size == kMixedStyleSize) {
    SetFontSize(*HCountFont, s2);
    return;
  }
  const double smallRatio = static_cast<double>(s2) / std::max(1, HCountFont->Info().Size);
  for (TFontStyle* font : {HCountFont.get(), ValenceFont.get(), ChargeFont.get(), MassFont.get()}) {
    ScaleFont(*font, smallRatio);
  }
  const std::int32_t symbolEm = Em(symbolSize);
  HCountShift = Em(HCountFont->Info().Size) / 4;
  ValenceShift = Em(ValenceFont->Info().Size) / 2 - symbolEm;
  ChargeShift = Em(ChargeFont->Info().Size) / 2 - symbolEm;
  MassShift = Em(MassFont->Info().Size) / 2 - symbolEm;
  const std::int32_t s3 = std::max(1, numberSize);
  if (NumberFont->Info().Size == kMixedStyleSize) {
    SetFontSize(*NumberFont, s3);
    return;
  }
  ScaleFont(*NumberFont, static_cast<double>(s3) / std::max(1, NumberFont->Info().Size));
  NumberOffsetY = Em(NumberFont->Info().Size);
  NumberOffsetX = 0;
}

void TAtomStyle::RenewFonts() {
  for (std::unique_ptr<TFontStyle>* font : FieldFonts()) *font = NewFont((*font)->Info());
}

std::array<float, kAtomStyleSizes> TAtomStyle::GetSizes() const {
  std::array<float, kAtomStyleSizes> sizes{};
  const auto offsets = Offsets();
  const auto fonts = FieldFonts();
  for (std::size_t i = 0; i < offsets.size(); ++i) sizes[i] = static_cast<float>(offsets[i]);
  for (std::size_t i = 0; i < fonts.size(); ++i) sizes[offsets.size() + i] = static_cast<float>(fonts[i]->Info().Size);
  return sizes;
}

void TAtomStyle::SetSizes(const std::array<float, kAtomStyleSizes>& sizes) {
  const auto offsets = Offsets();
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (*offsets[i] != kMixedStyleSize) *offsets[i] = RoundSingleClamped(sizes[i]);
  }
  const auto fonts = FieldFonts();
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if ((*fonts[i])->Info().Size != kMixedStyleSize) {
      SetFontSize(**fonts[i], RoundAtLeastOne(sizes[offsets.size() + i]));
    }
  }
}

void TAtomStyle::ScaleSizeArray(std::array<float, kAtomStyleSizes>& sizes, float factor) {
  for (float& size : sizes) size *= factor;
}

std::array<std::unique_ptr<TFontStyle>*, 7> TAtomStyle::FieldFonts() {
  return {&SymbolFont, &HydrogenFont, &MassFont, &ChargeFont, &ValenceFont, &HCountFont, &NumberFont};
}

std::array<const TFontStyle*, 7> TAtomStyle::FieldFonts() const {
  return {SymbolFont.get(),  HydrogenFont.get(), MassFont.get(),  ChargeFont.get(),
          ValenceFont.get(), HCountFont.get(),   NumberFont.get()};
}

std::array<std::unique_ptr<TFontStyle>*, 7> TAtomStyle::StoredFonts() {
  return {&SymbolFont, &HydrogenFont, &HCountFont, &ValenceFont, &ChargeFont, &MassFont, &NumberFont};
}

std::array<const TFontStyle*, 7> TAtomStyle::StoredFonts() const {
  return {SymbolFont.get(), HydrogenFont.get(), HCountFont.get(), ValenceFont.get(),
          ChargeFont.get(), MassFont.get(),     NumberFont.get()};
}

std::array<std::int32_t*, 6> TAtomStyle::Offsets() {
  return {&HCountShift, &ValenceShift, &MassShift, &ChargeShift, &NumberOffsetX, &NumberOffsetY};
}

std::array<std::int32_t, 6> TAtomStyle::Offsets() const {
  return {HCountShift, ValenceShift, MassShift, ChargeShift, NumberOffsetX, NumberOffsetY};
}

}  // namespace ventrolo
