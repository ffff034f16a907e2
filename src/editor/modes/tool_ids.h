// The command ids of the structure tools and what each bond tool draws. The molecule handler keeps the id of
// the chosen tool and tests some of them (structure tools, element replacement on a click, the chain marker,
// bonds without length snap); the values are those tests' values and stay as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ventrolo {

enum TStructureToolId : std::int32_t {
  // Selection tools; they keep the selection and are no structure tools.
  kToolSelect = 3035,
  kToolLasso = 3036,
  kToolRotate = 3037,
  kToolScale = 3038,
  kToolRotate3D = 3042,
  kToolFlip = 3121,

  // Tools that edit atoms and bonds.
  kToolDelete = 3048,
  /// Clicking an atom gives it the current element; 3101 to 3104 give it a fixed one.
  kToolElement = 3100,
  kToolElementN = 3101,
  kToolElementO = 3102,
  kToolElementS = 3103,
  kToolElementH = 3104,
  kToolSingleBond = 3105,
  kToolDoubleBond = 3106,
  kToolTripleBond = 3107,
  kToolWedgeBond = 3108,
  kToolHashBond = 3109,
  kToolChain = 3110,
  /// A single bond whose end is never snapped to a length step.
  kToolFreeBond = 3111,
  kToolWavyBond = 3122,
  kToolCoordinatingBond = 3123,
  kToolAromaticBond = 3124,
  kToolAromaticDashedBond = 3125,
  kToolSemiboldDoubleBond = 3126,
  kToolQuadrupleBond = 3127,
  kToolHollowWedgeBond = 3128,
  kToolCrossedDoubleBond = 3129,
  kToolArrowBond = 3130,
  kToolPlainLineBond = 3131,
  kToolDashedLineBond = 3132,
  kToolDoubleArrowBond = 3133,
  kToolDashedDoubleArrowBond = 3134,
  kToolChargePlus = 3135,
  kToolChargeMinus = 3136,
  kToolRadical = 3137,
  kToolLabel = 3138,
  kToolNumbering = 3139,
  kToolQueryAtom = 3140,
  kToolQueryBondAny = 3261,
  kToolQueryBondAromatic = 3262,
  kToolQueryBondSingleOrDouble = 3263,
  kToolQueryBondRing = 3264,
  kToolQueryBondChain = 3265,
  kToolPolymerBracket = 3266,
  kToolMonomer = 3267,
  kToolDelocalization = 3268,
  kToolMarkush = 3269,
  kToolChooseTemplate = 3270,
  kToolTemplate = 3271,
  /// The clean-up tool edits structures but draws nothing.
  kToolCleanUp = 3278,
};

/// What a bond tool gives a new or pressed bond.
struct TBondToolSpec {
  std::uint8_t Order = 1;
  /// A special kind decides instead of the order; 0 for none.
  std::uint8_t Kind = 0;
};

/// The bond of a bond tool; nothing for a tool that draws no bond of its own.
std::optional<TBondToolSpec> BondToolSpec(std::int32_t toolId);

/// The query shape text of a query bond tool ("Any", "Ar", "S/D", "Rn", "Ch"); empty for another tool.
std::string_view QueryBondShape(std::int32_t toolId);

}  // namespace ventrolo
