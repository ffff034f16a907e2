// What the molecule handler asks of its current tool. The handler keeps the id of the tool it was given and
// these traits of it; the tools themselves and their traits are the entries of the tool table
// (editor/modes/tool_table.h).
#pragma once

#include <cstdint>

namespace ventrolo {

/// Which atoms a moved atom may fuse with.
enum class TToolFusing : std::uint8_t {
  AnyMolecule,
  /// Only atoms of the moved atom's own molecule.
  OwnMolecule,
  Never,
};

struct TToolTraits {
  TToolFusing Fusing = TToolFusing::AnyMolecule;
  /// The object under the pointer is highlighted as the hot object.
  bool HighlightsHotObject = true;
  /// Clicking an atom gives it the tool's element.
  bool ReplacesElement = false;
  /// Grows bonds at 120 degrees even at a two-bonded neighbour, and marks the chain's start.
  bool GrowsChains = false;
  /// A bond's end is never snapped to a length step.
  bool FreeBondLength = false;
  /// A dragged structure's outline is drawn in the highlight colour of the view preferences.
  bool HighlightedDragOutline = false;
  /// A moved selection's outline draws bonds as single bonds and leaves out in-molecule objects when only
  /// atom marks are wanted.
  bool PlainMoveOutline = false;
};

namespace tool {

/// The handler's ids of the gestures that turn a structure about a bond or flip it; no command chooses them.
inline constexpr std::int32_t kRotateAboutBondX = 3030;
inline constexpr std::int32_t kRotateAboutBondY = 3031;
inline constexpr std::int32_t kFlipTopBottom = 3032;
inline constexpr std::int32_t kFlipLeftRight = 3033;
inline constexpr std::int32_t kTurnAboutBond = 3034;
/// What a handler that gives up the selection asks its owner to go back to.
inline constexpr std::int32_t kResumeSelection = 3043;

/// The ids with which the handler counts as editing structures: a switch to the page's graphics first
/// clears their selection states. The set is wider than the table's tools.
bool IsStructureTool(std::int32_t id);

}  // namespace tool

}  // namespace ventrolo
