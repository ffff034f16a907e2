#include "edmol/style/mol_style.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/style/style_records.h"

namespace ventrolo {

namespace {

/// Marked mixed by the font dialog: the bold and the italic switch.
constexpr std::uint16_t kBoldMixedBit = 0x02;
constexpr std::uint16_t kItalicMixedBit = 0x08;
constexpr std::uint16_t kBoldItalicBits = 0x0F;

std::array<std::unique_ptr<TFontStyle>*, 7> FontsOf(TAtomStyle& style) {
  return {&style.SymbolFont,  &style.HydrogenFont, &style.MassFont,  &style.ChargeFont,
          &style.ValenceFont, &style.HCountFont,   &style.NumberFont};
}

std::array<std::int32_t*, 6> OffsetsOf(TAtomStyle& style) {
  return {&style.HCountShift, &style.ValenceShift,  &style.MassShift,
          &style.ChargeShift, &style.NumberOffsetX, &style.NumberOffsetY};
}

std::int32_t Scaled(std::int32_t value, double factor) { return TrueRound(static_cast<double>(value) * factor); }

const TGrPenInfo& PenOfOrder(const TBondStyle& style, std::uint8_t order) {
  return style.Pens[static_cast<std::size_t>(TEdBond::PenForOrder(order) - 1)]->Info;
}

}  // namespace

const TGrPenInfo& DrawnBondPen(const TEdBond& bond) { return PenOfOrder(bond.Style(), bond.Order); }

void ApplyFontToAtom(TEdAtom& atom, const TGrFontInfo& font) {
  const TAtomStyle& present = atom.Style();
  const double size = static_cast<double>(present.SymbolFont->Info().Size) * atom.SizeFactor;
  const double ratio = font.Size == kMixedSize || size <= 0.0 ? 1.0 : font.Size / size;
  std::uint16_t styleWord = font.Style;
  if (styleWord != kMixedFontStyle) {
    styleWord = (styleWord & (kBoldMixedBit | kItalicMixedBit)) != 0 ? kMixedFontStyle : styleWord & kBoldItalicBits;
  }
  const double factor = ratio * atom.SizeFactor;
  TAtomStyle copy(present);
  for (std::unique_ptr<TFontStyle>* slot : FontsOf(copy)) {
    if (*slot == nullptr) continue;
    TGrFontInfo info = (*slot)->Info();
    info.Size = std::max(1, Scaled(info.Size, factor));
    if (!font.Name.empty()) info.Name = font.Name;
    if (styleWord < kMixedFontStyle) info.Style = styleWord;
    if (font.Color != kMixedColor) info.Color = font.Color;
    (*slot)->SetInfo(info);
  }
  for (std::int32_t* offset : OffsetsOf(copy)) *offset = Scaled(*offset, factor);
  if (!copy.SameAs(present, 1.0)) {
    atom.SetAtomStyle(copy);
    atom.SizeFactor = 1.0f;
  }
  atom.LayoutLabel();
}

void ApplyPenToBond(TEdBond& bond, const TGrPenInfo& pen) {
  const TBondStyle& present = bond.Style();
  TBondStyle copy(present);
  const double width = static_cast<double>(PenOfOrder(copy, bond.Order).Width) * bond.SizeFactor;
  // A pen of width 0 is the thinnest line: it counts as one unit, so that the ratio stays finite.
  const double presentWidth = width > 0.0 ? width : 1.0;
  const double wanted = pen.Width == 0 ? 1.0 : pen.Width;
  const double ratio = pen.Width == kMixedSize ? 1.0 : wanted / presentWidth;
  const double factor = ratio * bond.SizeFactor;
  for (auto& slot : copy.Pens) {
    TGrPenInfo info = slot->Info;
    info.Width = std::max(1, Scaled(info.Width, factor));
    if (pen.Color != kMixedColor) info.Color = pen.Color;
    slot->Info = info;
  }
  for (std::int32_t& dim : copy.Dims) dim = Scaled(dim, factor);
  if (!copy.IsEqual(present)) {
    bond.SetBondStyle(&copy);
    bond.SizeFactor = 1.0f;
    bond.UpdateWidth();
  }
}

void GatherMolFont(const TEdMol& mol, bool& first, TGrFontInfo& font) {
  for (const TEdAtom* atom : mol.Atoms()) {
    CollectFontRecord(first, font, atom->Style().SymbolFont->Info(), atom->SizeFactor);
    first = false;
  }
}

void GatherMolPen(const TEdMol& mol, bool& first, TGrPenInfo& pen) {
  for (const TEdBond* bond : mol.Bonds()) {
    CollectPenRecord(first, pen, DrawnBondPen(*bond), bond->SizeFactor);
    first = false;
  }
}

void TEdMol::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  if (styleKind == kStyleFont) {
    if (const TGrFontInfo* font = record.Get<TGrFontInfo>()) {
      for (TEdAtom* atom : Atoms()) ApplyFontToAtom(*atom, *font);
    }
  } else if (styleKind == kStylePen) {
    if (const TGrPenInfo* pen = record.Get<TGrPenInfo>()) {
      TGrPenInfo solid = *pen;
      solid.Style = kPenSolid;
      for (TEdBond* bond : Bonds()) ApplyPenToBond(*bond, solid);
    }
  }
}

void TEdMol::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  if (styleKind == kStyleFont) {
    if (TGrFontInfo* font = record.Get<TGrFontInfo>()) GatherMolFont(*this, first, *font);
  } else if (styleKind == kStylePen) {
    if (TGrPenInfo* pen = record.Get<TGrPenInfo>()) GatherMolPen(*this, first, *pen);
  }
}

}  // namespace ventrolo
