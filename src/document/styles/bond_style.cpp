#include "document/styles/bond_style.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/stored_fields.h"
#include "document/styles/mol_style_defaults.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kBondStyleVersion = 0;
/// The reference dimensions of the scaling groups: the first for ScaleSizes, the wedge width and the hash
/// spacing for ScaleAllSizes.
constexpr std::size_t kDimReference = 0;
constexpr std::size_t kGroupAReference = 4;
constexpr std::size_t kGroupBReference = 6;
constexpr std::array<std::size_t, 9> kGroupA{0, 1, 2, 3, 4, 5, 7, 8, 9};
constexpr std::array<std::size_t, 2> kGroupB{6, 10};

TGrPenInfo DefaultBondPen() { return TGrPenInfo{kDefaultBondPenWidth, kPenSolid, 0}; }

std::int32_t Scaled(std::int32_t value, double factor) {
  return value == kMixedStyleSize ? value : TrueRound(static_cast<double>(value) * factor);
}

double Ratio(std::int32_t wanted, std::int32_t present) {
  return static_cast<double>(std::max(1, wanted)) / std::max(1, present);
}

}  // namespace

TBondStyle::TBondStyle() : TGraphStyle(kStyleBond), Dims(kDefaultBondDims) {
  for (auto& pen : Pens) pen = std::make_unique<TPenStyle>(DefaultBondPen());
}

TBondStyle::TBondStyle(const TBondStyle& source) : TGraphStyle(source), Dims(source.Dims) {
  for (std::size_t i = 0; i < Pens.size(); ++i) Pens[i] = std::make_unique<TPenStyle>(*source.Pens[i]);
}

TBondStyle::TBondStyle(TBaseStream& stream) : TBondStyle() {
  Kind = kStyleBond;
  FormatByte = stream.ReadByte();
  stream.ReadByte();  // the version says nothing yet
  for (auto& pen : Pens) {
    std::unique_ptr<TGraphStyle> read = ReadGraphStyle(stream);
    if (auto* loaded = dynamic_cast<TPenStyle*>(read.get()); loaded && loaded->Kind == kStylePen) {
      read.release();
      pen.reset(loaded);
    }
  }
  for (std::int32_t& dim : Dims) dim = stream.ReadSmallInt();
}

void TBondStyle::Store(TBaseStream& stream) const {
  stream.WriteByte(0);
  stream.WriteByte(kBondStyleVersion);
  for (const auto& pen : Pens) WriteGraphStyle(stream, pen.get());
  for (std::int32_t dim : Dims) WriteSmallValue(stream, dim);
}

bool TBondStyle::IsEqual(const TGraphStyle& other) const {
  const auto* bond = dynamic_cast<const TBondStyle*>(&other);
  if (!bond || other.Kind != Kind) return false;
  for (std::size_t i = 0; i < Pens.size(); ++i) {
    if (!Pens[i]->IsEqual(*bond->Pens[i])) return false;
  }
  return Dims == bond->Dims;
}

int TBondStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const auto* bond = dynamic_cast<const TBondStyle*>(&other);
  if (!bond) return 0;
  for (std::size_t i = 0; i < Pens.size(); ++i) {
    if (int order = ComparePenInfo(Pens[i]->Info, bond->Pens[i]->Info)) return order;
  }
  for (std::size_t i = 0; i < Dims.size(); ++i) {
    if (int order = SignOfInt(std::int64_t{Dims[i]} - bond->Dims[i])) return order;
  }
  return 0;
}

bool TBondStyle::SameAs(const TBondStyle& other, double factor) const {
  if (other.Kind != Kind) return false;
  for (std::size_t i = 0; i < Pens.size(); ++i) {
    TGrPenInfo scaled = Pens[i]->Info;
    scaled.Width = TrueRound(static_cast<double>(scaled.Width) * factor);
    if (!SamePenInfo(other.Pens[i]->Info, scaled)) return false;
  }
  for (std::size_t i = 1; i < Dims.size(); ++i) {
    if (other.Dims[i] != TrueRound(static_cast<double>(Dims[i]) * factor)) return false;
  }
  return true;
}

void TBondStyle::SetColor(TColor color) {
  for (auto& pen : Pens) {
    pen->Info.Width = kDefaultBondPenWidth;
    pen->Info.Color = color;
  }
}

void TBondStyle::ScalePenWidths(std::int32_t penWidth) {
  const double ratio = Ratio(penWidth, Pens[0]->Info.Width);
  for (auto& pen : Pens) pen->Info.Width = Scaled(pen->Info.Width, ratio);
}

void TBondStyle::ScaleSizes(std::int32_t penWidth, std::int32_t size) {
  if (penWidth == kMixedStyleSize || size == kMixedStyleSize) return;
  ScalePenWidths(penWidth);
  const double ratio = Ratio(size, Dims[kDimReference]);
  for (std::int32_t& dim : Dims) dim = Scaled(dim, ratio);
}

void TBondStyle::ScaleAllSizes(std::int32_t penWidth, std::int32_t sizeA, std::int32_t sizeB) {
  if (penWidth == kMixedStyleSize || sizeA == kMixedStyleSize || sizeB == kMixedStyleSize) return;
  ScalePenWidths(penWidth);
  const double ratioA = Ratio(sizeA, Dims[kGroupAReference]);
  const double ratioB = Ratio(sizeB, Dims[kGroupBReference]);
  for (std::size_t i : kGroupA) Dims[i] = Scaled(Dims[i], ratioA);
  for (std::size_t i : kGroupB) Dims[i] = Scaled(Dims[i], ratioB);
}

void TBondStyle::RenewPens() {
  for (auto& pen : Pens) pen = std::make_unique<TPenStyle>(pen->Info);
}

std::array<float, kBondStyleSizes> TBondStyle::GetSizes(std::int32_t extra) const {
  std::array<float, kBondStyleSizes> sizes{};
  for (std::size_t i = 0; i < Dims.size(); ++i) sizes[i] = static_cast<float>(Dims[i]);
  for (std::size_t i = 0; i < Pens.size(); ++i) sizes[Dims.size() + i] = static_cast<float>(Pens[i]->Info.Width);
  sizes[kBondStyleSizes - 1] = static_cast<float>(extra);
  return sizes;
}

void TBondStyle::SetSizes(const std::array<float, kBondStyleSizes>& sizes, std::int32_t& extra) {
  for (std::size_t i = 0; i < Dims.size(); ++i) {
    if (Dims[i] != kMixedStyleSize) Dims[i] = RoundSingleClamped(sizes[i]);
  }
  for (std::size_t i = 0; i < Pens.size(); ++i) {
    if (Pens[i]->Info.Width != kMixedStyleSize) Pens[i]->Info.Width = RoundAtLeastOne(sizes[Dims.size() + i]);
  }
  if (extra != kMixedStyleSize) extra = RoundSingleClamped(sizes[kBondStyleSizes - 1]);
}

void TBondStyle::ScaleSizeArray(std::array<float, kBondStyleSizes>& sizes, float factor) {
  for (float& size : sizes) size *= factor;
}

}  // namespace ventrolo
