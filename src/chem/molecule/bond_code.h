// Bond codes of the molecule's neighbour tables. A code is mark * 10 + order digit and is always read as
// seen from the atom that holds the entry; the other atom holds its opposite-end form. The values are
// stored in files and exchanged with the editor, so every number here is fixed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace ventrolo {

/// The order digit of a bond code (code mod 10; every negative code has digit 5). Digits 1-3 and 8 are
/// the ring kinds, 5-7 and 9 the chain kinds; 8 and 9 add nothing to the valence.
namespace bond_order {
inline constexpr int kNone = 0;
inline constexpr int kRingSingle = 1;
inline constexpr int kRingDouble = 2;
inline constexpr int kRingTriple = 3;
inline constexpr int kAromatic = 4;
inline constexpr int kChainSingle = 5;
inline constexpr int kChainDouble = 6;
inline constexpr int kChainTriple = 7;
inline constexpr int kRingZero = 8;
inline constexpr int kChainZero = 9;
}  // namespace bond_order

/// The mark of a bond code (code div 10), seen from the atom that holds the entry. "From" marks have their
/// narrow end at this atom, "To" marks are the same mark seen from the other atom, "Both" marks read alike
/// at both ends. The wedge is mark 2 (code 25) and the hash mark 1 (code 15), as in molfiles and the editor.
enum class StereoMark : std::int32_t {
  None = 0,
  HashFrom = 1,
  WedgeFrom = 2,
  HashTo = 3,
  WedgeTo = 4,
  WedgeBoth = 5,
  HashBoth = 6,
  Either = 7,       ///< configuration unknown: up or down, cis or trans
  Wedge2From = 8,   ///< a second wedge kind starting at this atom
  ZeroOrderTo = 9,  ///< directed bond of order 8 or 9, seen from its target (its source holds no mark)
  Wedge2Both = 10,
  Wedge2To = 11,
  ZeroOrderFrom2 = 12,  ///< second directed kind of order 8 or 9
  ZeroOrderTo2 = 13,
  ZeroOrderBothFirst = 14,  ///< 14 to 17: kinds of order-8/9 bonds that read alike at both ends
  ZeroOrderBothLast = 17,
  EditorAromatic = 18,  ///< an editor kind, with order 4
  EditorOrder4 = 19,    ///< an editor kind, with order 7; counts as order 4 wherever orders or valences are taken
};

inline constexpr int kMarkFactor = 10;

/// Codes that callers name often.
namespace bond_code {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kSingle = bond_order::kRingSingle;
inline constexpr std::int32_t kDouble = bond_order::kRingDouble;
inline constexpr std::int32_t kTriple = bond_order::kRingTriple;
inline constexpr std::int32_t kAromatic = bond_order::kAromatic;
inline constexpr std::int32_t kChainSingle = bond_order::kChainSingle;
inline constexpr std::int32_t kChainDouble = bond_order::kChainDouble;
inline constexpr std::int32_t kChainTriple = bond_order::kChainTriple;
/// A query bond of "any aromatic" kind; every other negative code is some other query bond.
inline constexpr std::int32_t kQueryAromatic = -4;
/// Query bonds that match an aromatic bond or a bond of the one order.
inline constexpr std::int32_t kQuerySingleOrAromatic = -8;
inline constexpr std::int32_t kQueryDoubleOrAromatic = -9;
/// Wedge and hash of a single chain bond, narrow end at the atom that holds the entry.
inline constexpr std::int32_t kWedge = 25;
inline constexpr std::int32_t kHash = 15;
}  // namespace bond_code

constexpr std::int32_t MakeBondCode(StereoMark mark, int orderDigit) {
  return static_cast<std::int32_t>(mark) * kMarkFactor + orderDigit;
}

/// Order digit: code mod 10, and 5 for every negative code.
constexpr int BondOrderOfCode(std::int32_t code) { return code < 0 ? bond_order::kChainSingle : code % kMarkFactor; }
/// Mark number: code div 10, and 0 for every code below 1.
int BondStereoOfCode(std::int32_t code);
StereoMark BondMarkOfCode(std::int32_t code);
/// Order digits 1 to 4 and 8.
bool IsRingBondOrder(int orderDigit);
/// The chain form of orders 1, 2, 3, 4 and 8 (the digit alone, without mark); any other code unchanged.
std::int32_t ChainKind(std::int32_t code);
/// Marks 1 to 8, 10 and 11 of a code of at least 1.
bool HasStereoMark(std::int32_t code);
/// The same test for a code already known to be positive.
bool IsStereoMark(int mark);
bool IsHashMarkCode(std::int32_t code);    ///< marks 1, 3 and 6
bool IsWedgeMarkCode(std::int32_t code);   ///< marks 2, 4 and 5
bool IsOrder4MarkCode(std::int32_t code);  ///< mark 19
/// 1, 2 or 3 for plain single, double and triple bonds of either kind, 4 for mark 19, else 0.
int BondPlainOrder(std::int32_t code);
/// The code the other atom holds for the same bond.
std::int32_t OppositeBondCode(std::int32_t code);
/// Bond order as valence sees it: 4 for mark 19, 2 for orders 2 and 6, 3 for 3 and 7, 1 for any other bond.
int BondOrderOfPresentCode(std::int32_t code);
/// The same order, and 0 for an empty entry (code 0).
inline int EntryBondOrder(std::int32_t code) { return code == 0 ? 0 : BondOrderOfPresentCode(code); }
/// Whether the mark number is one of the marks.
inline bool IsMarkAmong(int mark, std::initializer_list<StereoMark> marks) {
  return std::find(marks.begin(), marks.end(), static_cast<StereoMark>(mark)) != marks.end();
}
/// The contribution of one entry to an atom's valence: 4 for mark 19, 2 or 3 for double and triple
/// bonds, 0 for orders 8 and 9, 1 for any other code.
int EntryValence(std::int32_t code);
/// The code with its order digit replaced and its mark kept.
std::int32_t WithOrderDigit(std::int32_t code, int orderDigit);

}  // namespace ventrolo
