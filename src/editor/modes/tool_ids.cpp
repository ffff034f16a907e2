#include "editor/modes/tool_ids.h"

#include "edmol/bond/ed_bond.h"

namespace ventrolo {

std::optional<TBondToolSpec> BondToolSpec(std::int32_t toolId) {
  switch (toolId) {
    case kToolElement:
    case kToolElementN:
    case kToolElementO:
    case kToolElementS:
    case kToolElementH:
    case kToolSingleBond:
    case kToolFreeBond:
      return TBondToolSpec{kOrderSingle, kKindNone};
    case kToolDoubleBond:
      return TBondToolSpec{kOrderDouble, kKindNone};
    case kToolTripleBond:
      return TBondToolSpec{kOrderTriple, kKindNone};
    case kToolWedgeBond:
      return TBondToolSpec{kOrderWedge, kKindNone};
    case kToolHashBond:
      return TBondToolSpec{kOrderHash, kKindNone};
    case kToolWavyBond:
      return TBondToolSpec{kOrderWavy, kKindNone};
    case kToolCoordinatingBond:
      return TBondToolSpec{kOrderCoordinating, kKindNone};
    case kToolAromaticBond:
      return TBondToolSpec{kOrderSingle, kKindAromatic};
    case kToolAromaticDashedBond:
      return TBondToolSpec{kOrderSingle, kKindAromaticBothDashed};
    case kToolSemiboldDoubleBond:
      return TBondToolSpec{kOrderDouble, kKindSemiboldDouble};
    case kToolQuadrupleBond:
      return TBondToolSpec{kOrderSingle, kKindQuadruple};
    case kToolHollowWedgeBond:
      return TBondToolSpec{kOrderWedge, kKindHollowWedge};
    case kToolCrossedDoubleBond:
      return TBondToolSpec{kOrderDouble, kKindCrossedDouble};
    case kToolArrowBond:
      return TBondToolSpec{kOrderSingle, kKindArrow};
    case kToolPlainLineBond:
      return TBondToolSpec{kOrderSingle, kKindPlainLine};
    case kToolDashedLineBond:
      return TBondToolSpec{kOrderSingle, kKindDashedLine};
    case kToolDoubleArrowBond:
      return TBondToolSpec{kOrderSingle, kKindDoubleArrow};
    case kToolDashedDoubleArrowBond:
      return TBondToolSpec{kOrderSingle, kKindDashedDoubleArrow};
    default:
      return std::nullopt;
  }
}

std::string_view QueryBondShape(std::int32_t toolId) {
  switch (toolId) {
    case kToolQueryBondAny:
      return "Any";
    case kToolQueryBondAromatic:
      return "Ar";
    case kToolQueryBondSingleOrDouble:
      return "S/D";
    case kToolQueryBondRing:
      return "Rn";
    case kToolQueryBondChain:
      return "Ch";
    default:
      return {};
  }
}

}  // namespace ventrolo
