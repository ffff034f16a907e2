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
/// double bonds, each in table order; hydrogens are left out unless the atom-match switch counts them as
/// atoms. Answers how many are listed (hydrogens counted only when asked).
int OrderFreeNeighbours(TAtom& atom, const std::vector<std::int32_t>& map, const TMolecule& molecule,
                        bool countHydrogens, const TMolSearchOptions* options);

/// Entries with a non-zero code; unless all, only those whose neighbour is not "H ".
int CountBondEntries(const TAtom& atom, bool all, const TMolecule& molecule);

/// The polymer units of the pattern that hold atom p are met by units of the target that hold atom t: the
/// same size (an open unit at most as large) and the same repeat label. The answer is kept in the pairs, and
/// a pair of the same pattern asked again is answered from them.
bool MonoPairMatch(TMolQueryMonoPairs& pairs, const TMolecule& target, const TMolecule& pattern, int p, int t);

/// After a match from (p, t): every special bond of the pattern at p is met by one of the target at t
/// whose far end takes the pattern's far end; maps are extended.
bool SpecialBondsMatch(const TMolecule& target, const TMolecule& pattern, std::vector<std::int32_t>& mapT, int p, int t,
                       std::vector<std::int32_t>& mapP);

/// A label of an R group: "R", or "R" and a digit.
bool IsRGroupLabel(std::string_view text);

}  // namespace ventrolo
