// Implicit hydrogens turned into explicit atoms placed around their parent in 2D, for the libraries that
// need every hydrogen as an atom with coordinates: around an isolated atom on a circle, next to a single
// neighbour at 120 degrees, or spread over the largest free angle between the neighbours.
#pragma once

#include <string_view>
#include <vector>

namespace ventrolo {

class TMolecule;
struct TAtom;

/// Every atom whose label is an R-group label gets the symbol "R ".
void NormaliseRGroupSymbols(TMolecule* molecule);
/// Adds count atoms of the symbol to the atom, each joined by a single chain bond, the parent losing one
/// implicit hydrogen for each (never below 0). False for no molecule, an atom outside it or a count below 1.
bool AddExplicitAtoms(TMolecule* molecule, int atom, int count, std::string_view symbol);
/// Neighbours of the atom whose symbol is "H ".
int CountHNeighbours(const TMolecule* molecule, int atom);
/// The mean distance to the atom's neighbours; 50 when it has none or the mean is not above 0.
float MeanNeighbourDistance(const TMolecule& molecule, const TAtom& atom);
/// The angular gaps (radians) between consecutive neighbours in turn, starting at the first occupied
/// entry; they add up to 2 pi. Empty for an atom without neighbours.
std::vector<float> NeighbourGaps(const TMolecule& molecule, int atom);

}  // namespace ventrolo
