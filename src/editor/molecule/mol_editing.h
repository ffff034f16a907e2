// The structure edits that the drawing tools and the commands share: what a click of an atom tool on an atom
// does, where a new bond grows, the renewal of labels, rings and crossings after an edit, and the explicit
// hydrogens of a page. Each leaves the atoms it changed flagged, so that the idle recalculation of the
// molecule handler finishes the chemistry.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "editor/molecule/tool_ids.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TPicture;

struct TGrowContext {
  /// What the current tool asks for.
  TToolTraits Tool;
  /// Ctrl is held: a second bond continues the first in a straight line.
  bool Straight = false;
};

struct TAtomPosition {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

/// Where a bond grown from the atom ends: to the right of a lone atom, at 120 degrees (zigzagging along a
/// chain) or straight on from a single bond, else in the largest free angle. False at 12 bonds.
bool NewAtomPosition(const TEdAtom& atom, bool force, const TGrowContext& context, TAtomPosition& position);

/// True when one more single bond to an atom of the current element leaves the atom's valence correct.
bool CanGrowFrom(TEdAtom& atom);

/// The first atom in page order whose label the point hits.
TEdAtom* FindAtomLabelAt(const TPicture& page, TPoint point);

/// What a click of an atom tool on an atom did.
struct TAtomClickResult {
  /// The bond grown, or the one that joined the atom to an atom already at the new place; null when none.
  TEdBond* Bond = nullptr;
  /// The element was replaced: rings may have opened and closed.
  bool ElementReplaced = false;
};

/// A hidden label of the current element becomes automatic; an element tool replaces another element; any
/// other click grows a bond to a new atom of the current element. The bond keeps the direction of
/// NewAtomPosition when its end is clear of every other atom by half a bond, else turns to the nearest clear
/// direction; only when none is clear does it join the atom already at its end.
TAtomClickResult ClickOnAtom(TEdAtom& atom, const TGrowContext& context, TRect& area);

void ReinterpretAllLabels(const TPicture& page, TRect& area);
/// The labels at the ends of new bonds.
void ReinterpretBondAtomLabels(const TPicture& page, TRect& area);
/// Aromatic ring systems through an atom whose valence is wrong are removed.
void DropRingsAtValenceErrors(const TPicture& page, TRect& area);
/// The crossings of new, selected or parked bonds and of bonds at such atoms are dropped, to be found again.
void RenewCrossingsOfChanged(const TPicture& page, TRect& area);
/// Every molecule of the page, in groups too, drops its crossings.
void UpdateAllCrossings(const TPicture& page);
/// Valence, hydrogen side and label of the selected atoms; sides of the selected asymmetric double bonds.
void RefreshSelectedAtoms(const TPicture& page);
void RelayoutSelectedLabels(const TPicture& page);
/// Labels of the selected atoms laid out and the widths of the selected bonds computed again.
void RelayoutSelection(const TPicture& page);

/// Every implicit hydrogen (of the selected atoms) becomes an atom of its own; true when one was added.
bool AddHydrogensOnPage(const TPicture& page, bool selectedOnly, TRect& area);
/// Hydrogen atoms with one neighbour become implicit again. Refused, false, when a hydrogen bridges two
/// atoms; hydrogens on wedge and hash bonds go only when the user agrees.
bool RemoveHydrogensOnPage(const TPicture& page, bool selectedOnly, TRect& area);

}  // namespace ventrolo
