// The structure edits at the end of a bond or chain gesture, shared by the bond and chain tools: joining two
// atoms and giving a bond the tool's order or kind. They change
// the model only; the tool records for undo before and repaints after.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TPicture;
struct TBondTool;
struct TElement;

/// The element that new atoms get: the current one, carbon when none is set.
const TElement* NewAtomElement();

/// What a join did.
struct TJoinResult {
  /// The bond that joins the two atoms now; null when none could be made.
  TEdBond* Bond = nullptr;
  /// The atoms were bonded already and the tool was applied to that bond.
  bool Existing = false;
};

/// Two bonded atoms get the tool on their bond, forced past the valence rules; two atoms without a bond are
/// joined by a single one, the smaller molecule moving into the larger. Joining an atom to itself does
/// nothing.
TJoinResult JoinAtoms(TEdAtom& start, TEdAtom& target, const TBondTool& tool);

/// The new bond gets the tool's special kind, or else its order, and its width for that.
void GiveBondTool(TEdBond& bond, std::uint8_t order, std::uint8_t kind);

}  // namespace ventrolo
