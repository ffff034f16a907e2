// Builds test molecules from SMILES, so that a table of structures reads as chemists write them. Bonds
// get ring kinds when they lie on a cycle and chain kinds otherwise, as a recoded molecule has them;
// aromatic (lower-case) atoms are joined by aromatic bonds. Hydrogens are implicit counts.
#pragma once

#include <memory>
#include <string_view>

#include "chem/molecule/molecule.h"

namespace ventrolo::test {

/// Organic subset, bracket atoms with isotope, hydrogens and charge, branches, ring closures (digits and
/// %nn), bonds - = # : / \ and dots. Throws std::invalid_argument on a text it cannot read.
std::unique_ptr<TMolecule> MoleculeFromSmiles(std::string_view smiles);

}  // namespace ventrolo::test
