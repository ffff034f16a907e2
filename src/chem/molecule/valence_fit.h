// Valence rules of single atoms: whether an element is a metal, whether a valence is allowed, and the
// implicit hydrogens that make an atom's valence one its element allows.
#pragma once

#include <string_view>

#include "chem/molecule/atom.h"

namespace ventrolo {

/// False exactly for the non-metals (hydrogen, boron to fluorine, silicon to chlorine, germanium to bromine,
/// tin, tellurium, iodine, lead, and the hydrogen isotopes' entries); true for every other number.
bool IsMetalByNumber(int atomicNumber);

/// True for an unknown element or a metal, else whether the valence is one its element lists.
bool IsValenceAllowed(std::string_view symbol, int valence);

/// Sets the atom's implicit hydrogens from its element and bonds; false for an unknown symbol (atom left
/// alone) or a valence no hydrogen count can make allowed (hydrogens then 0).
bool FitAtomHydrogens(TAtom& atom);

}  // namespace ventrolo
