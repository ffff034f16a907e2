#include "chem/molecule/bond_code.h"

#include <algorithm>

namespace ventrolo {

namespace {

int MarkOf(std::int32_t code) { return code < 1 ? 0 : code / kMarkFactor; }

bool IsZeroOrder(int orderDigit) { return orderDigit == bond_order::kRingZero || orderDigit == bond_order::kChainZero; }

constexpr int Mark(StereoMark mark) { return static_cast<int>(mark); }

/// 1, 2 or 3 for the single, double and triple orders of either kind; 0 for every other order digit.
int Multiplicity(int orderDigit) {
  switch (orderDigit) {
    case bond_order::kRingSingle:
    case bond_order::kChainSingle:
      return 1;
    case bond_order::kRingDouble:
    case bond_order::kChainDouble:
      return 2;
    case bond_order::kRingTriple:
    case bond_order::kChainTriple:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

int BondStereoOfCode(std::int32_t code) { return MarkOf(code); }

StereoMark BondMarkOfCode(std::int32_t code) { return static_cast<StereoMark>(MarkOf(code)); }

bool IsRingBondOrder(int orderDigit) {
  return (orderDigit >= bond_order::kRingSingle && orderDigit <= bond_order::kAromatic) ||
         orderDigit == bond_order::kRingZero;
}

std::int32_t ChainKind(std::int32_t code) {
  switch (code % kMarkFactor) {
    case bond_order::kRingSingle:
    case bond_order::kAromatic:
      return bond_order::kChainSingle;
    case bond_order::kRingDouble:
      return bond_order::kChainDouble;
    case bond_order::kRingTriple:
      return bond_order::kChainTriple;
    case bond_order::kRingZero:
      return bond_order::kChainZero;
    default:
      return code;
  }
}

bool IsStereoMark(int mark) {
  return (mark >= Mark(StereoMark::HashFrom) && mark <= Mark(StereoMark::Wedge2From)) ||
         mark == Mark(StereoMark::Wedge2Both) || mark == Mark(StereoMark::Wedge2To);
}

bool HasStereoMark(std::int32_t code) { return code >= 1 && IsStereoMark(MarkOf(code)); }

bool IsHashMarkCode(std::int32_t code) {
  const int mark = MarkOf(code);
  return mark == Mark(StereoMark::HashFrom) || mark == Mark(StereoMark::HashTo) || mark == Mark(StereoMark::HashBoth);
}

bool IsWedgeMarkCode(std::int32_t code) {
  const int mark = MarkOf(code);
  return mark == Mark(StereoMark::WedgeFrom) || mark == Mark(StereoMark::WedgeTo) ||
         mark == Mark(StereoMark::WedgeBoth);
}

bool IsOrder4MarkCode(std::int32_t code) { return MarkOf(code) == Mark(StereoMark::EditorOrder4); }

int BondPlainOrder(std::int32_t code) { return IsOrder4MarkCode(code) ? 4 : Multiplicity(BondOrderOfCode(code)); }

std::int32_t OppositeBondCode(std::int32_t code) {
  if (code < 0) return code;
  const int order = code % kMarkFactor;
  const auto with = [order](StereoMark mark) { return MakeBondCode(mark, order); };
  switch (static_cast<StereoMark>(MarkOf(code))) {
    case StereoMark::HashFrom:
      return with(StereoMark::HashTo);
    case StereoMark::WedgeFrom:
      return with(StereoMark::WedgeTo);
    case StereoMark::HashTo:
      return with(StereoMark::HashFrom);
    case StereoMark::WedgeTo:
      return with(StereoMark::WedgeFrom);
    case StereoMark::WedgeBoth:
    case StereoMark::HashBoth:
      return code;
    case StereoMark::Wedge2From:
      return with(StereoMark::Wedge2To);
    case StereoMark::Wedge2To:
      return with(StereoMark::Wedge2From);
    default:
      break;
  }
  if (!IsZeroOrder(order)) return code;
  const int mark = MarkOf(code);
  if (mark == Mark(StereoMark::ZeroOrderTo)) return order;
  if (mark == Mark(StereoMark::ZeroOrderFrom2)) return with(StereoMark::ZeroOrderTo2);
  if (mark == Mark(StereoMark::ZeroOrderTo2)) return with(StereoMark::ZeroOrderFrom2);
  if (mark >= Mark(StereoMark::ZeroOrderBothFirst) && mark <= Mark(StereoMark::ZeroOrderBothLast)) return code;
  return with(StereoMark::ZeroOrderTo);
}

int BondOrderOfPresentCode(std::int32_t code) {
  return IsOrder4MarkCode(code) ? 4 : std::max(1, Multiplicity(BondOrderOfCode(code)));
}

int EntryValence(std::int32_t code) {
  if (IsOrder4MarkCode(code)) return 4;
  return IsZeroOrder(BondOrderOfCode(code)) ? 0 : std::max(1, Multiplicity(BondOrderOfCode(code)));
}

std::int32_t WithOrderDigit(std::int32_t code, int orderDigit) { return code / kMarkFactor * kMarkFactor + orderDigit; }

}  // namespace ventrolo
