// The command ids of the structure tools and what each bond tool draws. Menus, toolbars, help topics and
// stored settings use the values; they stay as they are. Every id names one tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ventrolo {

namespace tool {

// Selection tools; they keep the selection and are no structure tools.
/// Moving a selection; its outline draws bonds as single bonds when only atom marks are wanted.
inline constexpr std::int32_t kSelect = 3035;
inline constexpr std::int32_t kLasso = 3036;
inline constexpr std::int32_t kRotate = 3037;
inline constexpr std::int32_t kScale = 3038;
/// Turns the selection in space, without hot-object highlight.
inline constexpr std::int32_t kRotate3D = 3042;
/// Drags with the outline in the highlight colour.
inline constexpr std::int32_t kFlip = 3121;

// Tools that edit atoms and bonds.
inline constexpr std::int32_t kDelete = 3048;
/// Clicking an atom gives it the current element; the next four give it a fixed one.
inline constexpr std::int32_t kElement = 3100;
inline constexpr std::int32_t kElementN = 3101;
inline constexpr std::int32_t kElementO = 3102;
inline constexpr std::int32_t kElementS = 3103;
inline constexpr std::int32_t kElementH = 3104;
inline constexpr std::int32_t kSingleBond = 3105;
inline constexpr std::int32_t kDoubleBond = 3106;
inline constexpr std::int32_t kTripleBond = 3107;
inline constexpr std::int32_t kWedgeBond = 3108;
inline constexpr std::int32_t kHashBond = 3109;
inline constexpr std::int32_t kChain = 3110;
/// A single bond whose end is never snapped to a length step.
inline constexpr std::int32_t kFreeBond = 3111;
inline constexpr std::int32_t kWavyBond = 3122;
inline constexpr std::int32_t kCoordinatingBond = 3123;
inline constexpr std::int32_t kAromaticBond = 3124;
inline constexpr std::int32_t kAromaticDashedBond = 3125;
inline constexpr std::int32_t kSemiboldDoubleBond = 3126;
inline constexpr std::int32_t kQuadrupleBond = 3127;
inline constexpr std::int32_t kHollowWedgeBond = 3128;
inline constexpr std::int32_t kCrossedDoubleBond = 3129;
inline constexpr std::int32_t kArrowBond = 3130;
inline constexpr std::int32_t kPlainLineBond = 3131;
inline constexpr std::int32_t kDashedLineBond = 3132;
inline constexpr std::int32_t kDoubleArrowBond = 3133;
inline constexpr std::int32_t kDashedDoubleArrowBond = 3134;
inline constexpr std::int32_t kChargePlus = 3135;
inline constexpr std::int32_t kChargeMinus = 3136;
inline constexpr std::int32_t kRadical = 3137;
inline constexpr std::int32_t kLabel = 3138;
inline constexpr std::int32_t kNumbering = 3139;
inline constexpr std::int32_t kQueryAtom = 3140;
inline constexpr std::int32_t kQueryBondAny = 3261;
inline constexpr std::int32_t kQueryBondAromatic = 3262;
inline constexpr std::int32_t kQueryBondSingleOrDouble = 3263;
inline constexpr std::int32_t kQueryBondRing = 3264;
inline constexpr std::int32_t kQueryBondChain = 3265;
inline constexpr std::int32_t kPolymerBracket = 3266;
inline constexpr std::int32_t kMonomer = 3267;
inline constexpr std::int32_t kDelocalization = 3268;
inline constexpr std::int32_t kMarkush = 3269;
inline constexpr std::int32_t kChooseTemplate = 3270;
inline constexpr std::int32_t kTemplate = 3271;
/// The clean-up tool edits structures but draws nothing.
inline constexpr std::int32_t kCleanUp = 3278;

}  // namespace tool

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
