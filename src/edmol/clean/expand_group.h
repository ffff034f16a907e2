// Expanding an atom's group label into the atoms it stands for: the group that the label was read as (the
// atom's expanded group, whose anchor atom is the one bonded to the rest) joins the molecule in the label
// atom's place, takes the atom's styles and links, and is laid out by the clean-up, fitted onto the bond that
// held the label.
#pragma once

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;

/// Work mark 5 of the objects whose selection is set aside while a group is expanded.
inline constexpr int kMarkSetAside = 5;
inline constexpr std::int32_t kSetAsideValue = 1052;

/// False, with nothing changed, when the atom has no expanded group with an anchor atom or no picture.
bool ExpandLabelGroup(TEdAtom& atom);

}  // namespace ventrolo
