// Comparison of molecules and the atom-by-atom substructure match. The match runs on the target with the
// pattern as argument (TMolecule::MatchFrom); these are its parts that callers and query molecules share.
#pragma once

#include <cstdint>
#include <vector>

#include "chem/molecule/molecule.h"

namespace ventrolo {

class TMolSearchOptions;

/// The stereo configuration test of a mapped pair: the centre and the double bonds at (p, t) agree.
/// The stereo perception installs it at start-up; without one, configurations are not compared.
using StereoPairTest = bool (*)(const TMolecule& target, const TMolecule& pattern,
                                const std::vector<std::int32_t>& mapT, int p, int t,
                                const std::vector<std::int32_t>& mapP);
void SetStereoPairTest(StereoPairTest test);

/// Every occupied pattern entry whose neighbour is mapped has an entry for that atom's image in the target
/// record, and the two bonds match.
bool NeighbourBondsMatch(const TMolecule& target, const TAtom& targetAtom, const TAtom& patternAtom,
                         const TMolecule& pattern, const std::vector<std::int32_t>& mapP);

/// Rebuilds the record's table (a copy) with its unmapped neighbours: single and other bonds first, then
/// double bonds, each in table order; hydrogens are left out under the atom-match switch. Answers how many
/// are listed (hydrogens counted only when asked).
int OrderFreeNeighbours(TAtom& atom, const std::vector<std::int32_t>& map, const TMolecule& molecule,
                        bool countHydrogens, const TMolSearchOptions* options);

/// Entries with a non-zero code; unless all, only those whose neighbour is not "H ".
int CountBondEntries(const TAtom& atom, bool all, const TMolecule& molecule);

/// A label of an R group: "R", or "R" and a digit.
bool IsRGroupLabel(std::string_view text);

}  // namespace ventrolo
