// The Markush tests of a converted molecule, apart from the drawn molecule's headers: the valence tables of
// the chemistry and of the drawing name their limits alike.
#pragma once

namespace ventrolo {

class TMolecule;

/// Some set of atoms that special bonds attach to has fewer free positions than those bonds need.
bool MarkushGroupsOverloaded(TMolecule& molecule);
/// A bracket label on a multi-atom end of a special bond whose mass cannot be worked out.
bool HasMasslessMarkushLabel(const TMolecule& molecule);

}  // namespace ventrolo
