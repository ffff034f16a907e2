// Builds test molecules from a small, Kekulé-only SMILES subset: organic-subset atoms, bracket atoms with
// isotope, hydrogens and charge ([13CH3+], [O-], [Na+]), bonds - = #, branches, ring closures, "." and
// label atoms written in braces ({COOH}, {Ph}). Implicit hydrogens of unbracketed atoms come from the
// program's valence rules; bracketed atoms keep the hydrogens written.
#pragma once

#include <memory>
#include <string_view>

#include "chem/molecule/molecule.h"

namespace ventrolo::test {

std::unique_ptr<TMolecule> MoleculeFromSmiles(std::string_view smiles);

}  // namespace ventrolo::test
