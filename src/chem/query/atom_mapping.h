// A one-to-one correspondence between the atoms of two molecules meant to be the same structure in
// different numberings (a structure before and after a clean-up, two drawings of one compound). It is a
// graph isomorphism by depth-first extension with backtracking, fragment by fragment, with an optional
// formula pre-check and optional stereo checks; hydrogens are paired last. The mapping is written into
// atom tag 6 of both molecules: a's tag names its partner in b and back.
#pragma once

#include <vector>

namespace ventrolo {

class TMolecule;
struct TAtom;

/// Whether two atoms can stand for each other: element, charge, hydrogens, neighbours, labels, isotopes.
bool AtomsEquivalent(const TMolecule& a, const TAtom& x, const TAtom& y, const TMolecule& b);

/// Extends the correspondence from the pair (b of B, a of A) by backtracking over the neighbours.
bool EquivalentBranch(TMolecule& a, TMolecule& b, std::vector<bool>& visitedA, bool stereo, int atomB, int atomA,
                      std::vector<bool>& visitedB);

/// Maps the whole of B onto A; false when the structures differ. Tag 6 of both molecules is overwritten.
/// Configurations are compared whenever a's first stereo switch (CompareStereo) is on; `stereo` goes to the
/// centre comparison as its relaxed switch.
bool MapMolecules(TMolecule& a, TMolecule& b, bool stereo);
/// MapMolecules on the expanded forms of molecules with abbreviation labels, the mapping carried back to
/// the atoms of the molecules themselves.
bool MapMoleculesExpanded(TMolecule& a, TMolecule& b, bool stereo);
/// Both molecules take the options of a (b's when a has none) for the comparison.
void ShareSearchOptions(TMolecule& a, TMolecule& b);

}  // namespace ventrolo
