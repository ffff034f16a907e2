// The look of a selection as one record: the pen, fill, font, arrow heads and cell layout that the
// selected objects share, and the element, charge, isotope and valence of the selected atoms. A field in
// which the objects differ holds its mixed value. The same record, with every field mixed but the one the
// user changed, is the change that goes back to the objects.
#pragma once

#include <cstdint>
#include <string>

#include "document/styles/arrow_style.h"
#include "document/styles/table_style.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

/// The parts of a selection record that some selected object has, or that a change sets.
enum TSelectionPart : std::uint8_t {
  kPartPen = 0x01,
  kPartBrush = 0x02,
  kPartFont = 0x04,
  kPartArrow = 0x08,
  kPartCell = 0x10,
  kPartAtoms = 0x20,
};

/// Mixed markers of the atom fields; an empty element symbol is mixed as well.
inline constexpr std::int32_t kMixedAtomCharge = -128;
inline constexpr std::uint8_t kMixedRadical = 255;
inline constexpr std::int32_t kMixedAtomNumber = -32767;
/// Of the byte fields of the atoms: the hydrogen side and whether the hydrogens are shown.
inline constexpr std::uint8_t kMixedAtomByte = 255;

struct TAtomLook {
  /// The element symbol; empty when the atoms differ.
  std::string Element;
  std::int32_t Charge = kMixedAtomCharge;
  std::uint8_t Radical = kMixedRadical;
  /// The mass number; 0 for the natural mixture.
  std::int32_t MassNumber = kMixedAtomNumber;
  /// The valence set on the atoms; 0 when the element's own rules decide.
  std::int32_t Valence = kMixedAtomNumber;
  /// The side of the label that the hydrogens are held to, as the atoms store it; 0 lets the layout choose.
  std::uint8_t HydrogenSide = kMixedAtomByte;
  /// 1 when the label shows the hydrogens, 0 when not.
  std::uint8_t ShowHydrogens = kMixedAtomByte;
  friend bool operator==(const TAtomLook&, const TAtomLook&) = default;
};

struct TSelectionStyle {
  std::uint8_t Parts = 0;
  TGrPenInfo Pen = MixedPenInfo;
  TGrBrushInfo Brush = MixedBrushInfo;
  TGrFontInfo Font = MixedFontInfo;
  TArrowHeads Arrow = MixedArrowHeads;
  TCellStyleData Cell{kMixedTableField, kMixedTableField};
  TAtomLook Atoms;
  /// How many atoms the record speaks for.
  std::int32_t AtomCount = 0;

  bool Has(TSelectionPart part) const { return (Parts & part) != 0; }
};

/// Every field the same for objects that share them; for atoms, mixed where the two differ.
void MergeAtomLooks(TAtomLook& merged, const TAtomLook& other);

}  // namespace ventrolo
