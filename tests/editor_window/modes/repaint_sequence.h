// The gestures after each of which the editor window must show what a fresh repaint shows: bonds drawn on
// empty space, from an atom and from a ring atom, a bond across ring bonds (whose gaps the idle pass
// settles), chains, templates placed freely and at an atom, a structure taken as a template (a click on it
// with the tool that copies a structure), rectangle selections, and drags that leave the
// window so that it scrolls. Each tool follows another, so that what one tool left on
// the window (a chain's end marker, a template at the pointer) must go when the next is chosen. A second
// sequence selects a drawn chain and moves, turns, nudges and deselects it, with the selection marks and
// their highlight following on the window.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/geometry.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/tool_ids.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

struct TSequenceStep {
  const char* What;
  std::int32_t Tool;
  /// A template name: the template tool places it with a click at From.
  const char* Template;
  TPoint From;
  TPoint To;
  /// The gesture starts at the last atom drawn instead of From and goes away from its molecule's centre,
  /// as far as To.X.
  bool FromLastAtom;
  /// The drag leaves the window below and comes back to To.
  bool Scrolls;
};

inline constexpr std::int32_t kChainTool = tool::kChain;

inline constexpr TSequenceStep kRepaintSequence[] = {
    {"a bond on empty space", tool::kSingleBond, nullptr, {120, 120}, {160, 140}, false, false},
    {"a second bond", tool::kSingleBond, nullptr, {200, 200}, {240, 220}, false, false},
    {"a bond from an atom", tool::kSingleBond, nullptr, {}, {40, 0}, true, false},
    {"a bond across another molecule's bond", tool::kSingleBond, nullptr, {136, 104}, {146, 156}, false, false},
    {"a chain", kChainTool, nullptr, {300, 100}, {380, 130}, false, false},
    {"a rectangle selection after the chain", tool::kSelect, nullptr, {60, 60}, {400, 320}, false, false},
    {"a template on empty space", 0, "BENZENE", {150, 280}, {}, false, false},
    {"a bond from a ring atom", tool::kSingleBond, nullptr, {}, {40, 0}, true, false},
    {"a template at an atom", 0, "BENZENE", {}, {}, true, false},
    {"a bond across a ring bond", tool::kSingleBond, nullptr, {110, 240}, {190, 320}, false, false},
    {"a structure taken as a template", tool::kChooseTemplate, nullptr, {}, {0, 0}, true, false},
    {"a chain after the template", kChainTool, nullptr, {400, 250}, {440, 270}, false, false},
    {"a bond drag that scrolls", tool::kSingleBond, nullptr, {300, 300}, {300, 300}, false, true},
    {"a selection drag that scrolls", tool::kSelect, nullptr, {40, 40}, {380, 200}, false, true},
};

/// One step on a drawn chain with a selection tool: a drag (a click when From equals To), with keys held, or
/// an arrow key pressed a number of times.
struct TSelectionSequenceStep {
  const char* What;
  std::int32_t Tool;
  TPoint From;
  TPoint To;
  TPointerState Keys;
  std::uint16_t ArrowKey;
  int Presses;
  /// The drag leaves the window below and comes back to To.
  bool Scrolls = false;
};

// A chain of four atoms with a branch from (100, 200) on, and a bond apart from (300, 320) to (340, 320); the
// points follow the chain as the steps move it.
inline constexpr TSelectionSequenceStep kChainSelectionSequence[] = {
    {"the chain selected by a band", tool::kSelect, {60, 150}, {300, 260}, kNoKeys, 0, 0},
    {"the selection dragged", tool::kSelect, {100, 200}, {160, 120}, kNoKeys, 0, 0},
    {"deselected by a click on empty space", tool::kSelect, {500, 420}, {500, 420}, kNoKeys, 0, 0},
    {"selected by a band again", tool::kSelect, {100, 60}, {360, 220}, kNoKeys, 0, 0},
    {"dragged a second time", tool::kSelect, {160, 120}, {120, 170}, kNoKeys, 0, 0},
    {"an atom of the other bond added with Shift", tool::kSelect, {340, 320}, {340, 320}, kWithShift, 0, 0},
    {"its molecule taken off with Shift beside it", tool::kSelect, {380, 330}, {380, 330}, kWithShift, 0, 0},
    {"nudged with an arrow key held", tool::kSelect, {}, {}, kNoKeys, kVkRight, 5},
    {"nudged down", tool::kSelect, {}, {}, kNoKeys, kVkDown, 3},
    {"turned about its centre", tool::kRotate, {168, 195}, {140, 260}, kNoKeys, 0, 0},
    {"deselected after the turn", tool::kSelect, {520, 400}, {520, 400}, kNoKeys, 0, 0},
    {"an unselected atom dragged alone", tool::kSelect, {340, 320}, {300, 360}, kNoKeys, 0, 0},
    {"everything in a band", tool::kSelect, {40, 40}, {420, 400}, kNoKeys, 0, 0},
    {"everything dragged", tool::kSelect, {300, 320}, {330, 300}, kNoKeys, 0, 0},
    {"everything dragged out of the window and back", tool::kSelect, {330, 300}, {300, 240}, kNoKeys, 0, 0, true},
    {"copied by a drag with Ctrl", tool::kSelect, {221, 74}, {380, 120}, kWithControl, 0, 0},
    {"the copy scaled about its centre", tool::kScale, {305, 216}, {290, 236}, kNoKeys, 0, 0},
    {"deselected at the end", tool::kSelect, {540, 100}, {540, 100}, kNoKeys, 0, 0},
};

/// The point the distance away from a client point, on the line from a centre through it: a bond drawn
/// there from an atom leaves its molecule instead of crossing it.
inline TPoint AwayFrom(TPoint centre, TPoint from, std::int32_t distance) {
  const float dx = static_cast<float>(from.X - centre.X);
  const float dy = static_cast<float>(from.Y - centre.Y);
  const float length = std::max(std::hypot(dx, dy), 1.0f);
  return {from.X + static_cast<std::int32_t>(dx / length * static_cast<float>(distance)),
          from.Y + static_cast<std::int32_t>(dy / length * static_cast<float>(distance))};
}

}  // namespace ventrolo::test
