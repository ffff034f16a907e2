// The command ids of the structure tools that the molecule handler and its modes test. A tool is chosen by
// the command of its id, and the handler keeps that id as its tool.
#pragma once

#include <cstdint>

namespace ventrolo::tool {

inline constexpr std::int32_t kRotateAboutBondX = 3030;
inline constexpr std::int32_t kRotateAboutBondY = 3031;
inline constexpr std::int32_t kFlipTopBottom = 3032;
inline constexpr std::int32_t kFlipLeftRight = 3033;
inline constexpr std::int32_t kTurnAboutBond = 3034;
/// Moving a selection whose outline draws bonds as single bonds.
inline constexpr std::int32_t kPlainMove = 3035;
/// The click selection without hot-object highlight.
inline constexpr std::int32_t kNoHighlight = 3042;
inline constexpr std::int32_t kResumeSelection = 3043;
inline constexpr std::int32_t kNoFuse = 3048;
/// Tools that replace the element of a clicked atom.
inline constexpr std::int32_t kFirstElementTool = 3100;
inline constexpr std::int32_t kLastElementTool = 3104;
inline constexpr std::int32_t kChain = 3110;
inline constexpr std::int32_t kBondNoLengthSnap = 3111;
/// Dragging with the outline in the highlight colour.
inline constexpr std::int32_t kHighlightedDrag = 3121;
/// A structure tool that draws nothing.
inline constexpr std::int32_t kNonDrawingStructureTool = 3278;

bool IsStructureTool(std::int32_t id);
inline bool IsElementTool(std::int32_t id) { return id >= kFirstElementTool && id <= kLastElementTool; }
/// Tools with which a moved atom never fuses.
inline bool ForbidsFusing(std::int32_t id) { return id == kPlainMove || id == kNoHighlight || id == kNoFuse; }
/// Tools with which a moved atom fuses only within its own molecule.
inline bool FusesWithinMolecule(std::int32_t id) {
  return id == kRotateAboutBondX || id == kRotateAboutBondY || id == kTurnAboutBond || id == kBondNoLengthSnap;
}

}  // namespace ventrolo::tool
