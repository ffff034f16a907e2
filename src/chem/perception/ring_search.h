// Rings of a molecule. The search keeps the smallest rings through its busiest atoms, then the smallest
// ring through every ring bond still uncovered, then completes bridged systems, so a cage may yield more
// rings than its cyclomatic number; no two rings have the same atoms.
//
// Each breadth-first search stays inside the cyclic part of its start atom (atoms joined by bonds that
// lie on a cycle): a shortest path between two of its atoms never leaves it, so the rings are those of a
// search over the whole fragment, at a cost that follows the size of the ring system, not the molecule.
#pragma once

#include <vector>

namespace ventrolo {

class TMolecule;
class TNeighbourLists;

/// Replaces the molecule's ring list by the rings of the search over its neighbour lists, which the caller
/// may share with the other passes of a perception.
void SearchRings(TMolecule& molecule, const TNeighbourLists& neighbours);

/// The ring count a molecule is expected to have: per fragment, half the capped degree sum minus the
/// atom count plus one.
int EstimateFragmentRings(const TMolecule& molecule, int fragment);
int EstimateRings(const TMolecule& molecule);
int EstimateRings(const TMolecule& molecule, const TNeighbourLists& neighbours);
int RingTarget(const TMolecule& molecule);
int RingTarget(const TMolecule& molecule, const TNeighbourLists& neighbours);

/// How strongly an atom is held in rings: 10 per ring single bond, 20 per ring double or triple bond,
/// 25 per aromatic bond.
int AtomRingWeight(const TMolecule& molecule, const TNeighbourLists& neighbours, int atom);

/// The atoms of a shortest path between the two atoms of a bond that does not take the bond itself
/// (at least 3 atoms), or empty when the bond lies on no cycle.
std::vector<int> SmallestRingThroughBond(const TMolecule& molecule, int a, int b);

}  // namespace ventrolo
