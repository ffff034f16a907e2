// Every atom and bond that is drawn, read from a file or added by the hydrogen operations is made here:
// with the editor's current styles, numbered when the style numbers atoms, and reported to the undo
// recorder before a molecule changes.
#pragma once

#include <cstdint>
#include <vector>

#include "system/guid.h"

namespace ventrolo {

struct TElement;
class TEdAtom;
class TEdBond;
class TEdMol;
class TPicture;

/// A new atom in mol, or in a new molecule appended to the picture when mol is null; null when it cannot be
/// made. A size factor of 0 keeps 1.0.
TEdAtom* AddEdAtom(TPicture& picture, const TElement* element, TEdMol* mol, float x, float y, float z,
                   float sizeFactor);
/// A new bond of the order between two atoms of one molecule; null for a missing atom or a pair already
/// bonded.
TEdBond* AddEdBond(TEdAtom* atom1, TEdAtom* atom2, std::uint8_t order, float sizeFactor);
TEdBond* AddEdSingleBond(TEdAtom* atom1, TEdAtom* atom2, float sizeFactor);
/// A new atom of the element at (x, y), in the start atom's molecule with its depth and size, taking over
/// its links, and a single bond to it, due for layout; null when the atom could not be placed.
TEdBond* GrowEdBond(TPicture& picture, TEdAtom& start, const TElement* element, float x, float y);
/// The length to draw new bonds with for the size factor.
std::int32_t DefaultBondLength(float factor);
/// Joins the two atoms by a single bond, merging their molecules into the first atom's when they differ.
void MergeAtomMolecules(TEdAtom* atom1, TEdAtom* atom2);
/// Melts source into target: the molecules merge, the bond between them goes, source's bonds move to
/// target, and target takes source's data unless a carbon would replace a heteroatom.
void FuseAtoms(TEdAtom* target, TEdAtom* source);
/// Both atoms end with the union of their links.
void ShareLinks(TEdAtom& atom1, TEdAtom& atom2);
/// Across a new bond: the bracket links that one atom has and the other lacks spread over the other's side.
void SpreadNewLinks(TEdAtom& atom1, TEdAtom& atom2);
/// Every atom reached from start without passing stop takes the links that name a bracket of the picture.
void SpreadLinks(TEdAtom& start, const TEdAtom& stop, std::vector<sys::TGUID> links);

}  // namespace ventrolo
