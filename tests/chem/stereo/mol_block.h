// Test molecules from the atom and bond blocks of V2000 text, as other toolkits write them: coordinates
// scaled to drawing units with y turned downwards, wedges (1) and hashes (6) on the bond's first atom,
// hydrogens fitted, bonds recoded by ring membership and the molecule perceived.
#pragma once

#include <memory>
#include <string_view>

#include "chem/molecule/molecule.h"

namespace ventrolo::test {

/// Drawing units per unit of the text's coordinates.
inline constexpr double kMolBlockScale = 1000;

/// Reads from the counts line on (the three header lines may be left out). Throws std::invalid_argument on
/// text it cannot read.
std::unique_ptr<TMolecule> MoleculeFromMolBlock(std::string_view text);

}  // namespace ventrolo::test
