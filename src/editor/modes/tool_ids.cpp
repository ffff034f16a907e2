#include "editor/modes/tool_ids.h"

#include "edmol/bond/ed_bond.h"

namespace ventrolo {

std::optional<TBondToolSpec> BondToolSpec(std::int32_t toolId) {
  switch (toolId) {
    case tool::kElement:
    case tool::kElementN:
    case tool::kElementO:
    case tool::kElementS:
    case tool::kElementH:
    case tool::kSingleBond:
    case tool::kFreeBond:
      return TBondToolSpec{kOrderSingle, kKindNone};
    case tool::kDoubleBond:
      return TBondToolSpec{kOrderDouble, kKindNone};
    case tool::kTripleBond:
      return TBondToolSpec{kOrderTriple, kKindNone};
    case tool::kWedgeBond:
      return TBondToolSpec{kOrderWedge, kKindNone};
    case tool::kHashBond:
      return TBondToolSpec{kOrderHash, kKindNone};
    case tool::kWavyBond:
      return TBondToolSpec{kOrderWavy, kKindNone};
    case tool::kCoordinatingBond:
      return TBondToolSpec{kOrderCoordinating, kKindNone};
    case tool::kAromaticBond:
      return TBondToolSpec{kOrderSingle, kKindAromatic};
    case tool::kAromaticDashedBond:
      return TBondToolSpec{kOrderSingle, kKindAromaticBothDashed};
    case tool::kSemiboldDoubleBond:
      return TBondToolSpec{kOrderDouble, kKindSemiboldDouble};
    case tool::kQuadrupleBond:
      return TBondToolSpec{kOrderSingle, kKindQuadruple};
    case tool::kHollowWedgeBond:
      return TBondToolSpec{kOrderWedge, kKindHollowWedge};
    case tool::kCrossedDoubleBond:
      return TBondToolSpec{kOrderDouble, kKindCrossedDouble};
    case tool::kArrowBond:
      return TBondToolSpec{kOrderSingle, kKindArrow};
    case tool::kPlainLineBond:
      return TBondToolSpec{kOrderSingle, kKindPlainLine};
    case tool::kDashedLineBond:
      return TBondToolSpec{kOrderSingle, kKindDashedLine};
    case tool::kDoubleArrowBond:
      return TBondToolSpec{kOrderSingle, kKindDoubleArrow};
    case tool::kDashedDoubleArrowBond:
      return TBondToolSpec{kOrderSingle, kKindDashedDoubleArrow};
    default:
      return std::nullopt;
  }
}

std::string_view QueryBondShape(std::int32_t toolId) {
  switch (toolId) {
    case tool::kQueryBondAny:
      return "Any";
    case tool::kQueryBondAromatic:
      return "Ar";
    case tool::kQueryBondSingleOrDouble:
      return "S/D";
    case tool::kQueryBondRing:
      return "Rn";
    case tool::kQueryBondChain:
      return "Ch";
    default:
      return {};
  }
}

}  // namespace ventrolo
