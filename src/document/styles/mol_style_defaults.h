// How every structure looks unless the user chose otherwise: the built-in values of the atom and bond
// styles, in units of 1/300 inch at size factor 1. They follow the usual journal drawing: a bond of 0.2
// inch, labels in 10-point Arial with 8-point subscripts and charges, a line of about 0.6 point, double
// bonds 18 % of the bond length apart, wedges 2 points wide.
#pragma once

#include <array>
#include <cstdint>

namespace ventrolo {

/// The mark of a size or dimension that differs across a selection of styles.
inline constexpr std::int32_t kMixedStyleSize = -32767;

/// The bond length that the dimensions below are drawn for (0.2 inch).
inline constexpr std::int32_t kStyleBondLength = 60;
/// The room between a label and the bonds that end at it (1.6 points).
inline constexpr std::int32_t kStandardLabelMargin = 7;

/// The six offsets of atom labels, in the atom style's field order.
struct TAtomStyleOffsets {
  /// Down from the baseline: the hydrogen count subscript.
  std::int32_t HCountShift = 8;
  /// Up from the symbol: the valence, the charge and the mass number (superscripts).
  std::int32_t ValenceShift = -26;
  std::int32_t MassShift = -26;
  std::int32_t ChargeShift = -26;
  /// The atom number, beside the label.
  std::int32_t NumberOffsetX = 0;
  std::int32_t NumberOffsetY = 33;
};

/// The eleven display switches of the atom style, first to last.
inline constexpr std::array<bool, 11> kDefaultAtomSwitches{
    false,  // 1: valence after the hydrogens
    true,   // 2: charge after the hydrogens (NH4+)
    false,  // 3: every carbon shows its label
    false,  // 4: terminal carbons show their label
    true,   // 5: new atoms show their implicit hydrogens
    false,  // 6: new atoms show their valence
    false,  // 7: new uncharged carbons show their label
    true,   // 8: new atoms show their mass number
    false,  // 9: new atoms show their number
    true,   // 10: new atoms mark a wrong valence
    false,  // 11: new atoms put their number above the label
};

/// The pen width of every bond drawing kind: 0.72 point.
inline constexpr std::int32_t kDefaultBondPenWidth = 3;

/// The eleven bond dimensions, in the bond style's order.
inline constexpr std::array<std::int32_t, 11> kDefaultBondDims{
    11,  // double-bond spacing: 18 % of the standard bond
    6,   // end gap of a double bond's inner line
    11,  // triple-bond spacing
    6,   // end gap of a triple bond's side lines
    8,   // wedge width at the wide end (2 points)
    8,   // hashed wedge width at the wide end
    10,  // hash spacing (2.5 points)
    20,  // arrowhead length of dative bonds
    8,   // arrowhead half-width
    8,   // zigzag width of wavy bonds
    10,  // zigzag step
};

}  // namespace ventrolo
