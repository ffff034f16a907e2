// Abbreviated atoms replaced by the groups their labels stand for. The group gets clean coordinates from
// the clean-up library, the molecule's bond length, and is turned so that its attachment bond points the
// way the old bond pointed; the new bond keeps the old bond's stereo mark, so the neighbour's
// configuration survives.
#pragma once

namespace ventrolo {

class TMolecule;

/// Replaces one abbreviated atom by its group; false when the atom has no group, the group no attachment
/// atom, the atom no neighbour, or the clean-up library fails. After the scaling step a failure leaves the
/// molecule scaled to a bond length of 10000.
bool ExpandAbbreviationAtom(TMolecule& molecule, int atom);
/// Expands every abbreviated atom; true when at least one was expanded.
bool ExpandAllAbbreviations(TMolecule& molecule);

/// Plugs the clean-up library into the molfile family: new coordinates for SD text and abbreviation
/// expansion of read records. The layout engine must be registered first.
void RegisterStructureConversion();

}  // namespace ventrolo
