// The atom dialog: valence, charge or radical, isotope and number text of one drawn atom, each from a list
// or typed. It checks what was typed and answers the values; the caller applies them as one edit.
#pragma once

#include <optional>

#include "editor/molecule/atom_properties.h"

namespace ventrolo {

class TEdAtom;

/// Shows the atom's values; OK refuses, with an error box, a valence, charge or isotope that is none.
/// Nothing after Cancel.
std::optional<TAtomPropsAnswer> RunAtomPropsDialog(const TEdAtom& atom);

}  // namespace ventrolo
