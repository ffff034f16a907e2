// Dropping a moved selection or a template onto the atoms of a page: each moved atom that lands on an atom
// of the page takes it as its fuse partner, and fusing then melts every such pair into one atom, leaving no
// two bonds between the same two atoms. Atoms with an attachment tag or a charge-holder mark never take part.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdMol;
class TPicture;

/// Which atoms of the page a moved atom may fuse with.
enum class TFuseCandidates : std::uint8_t {
  /// The tool or the handler forbids fusing.
  None,
  /// Only atoms of the moved atom's own molecule.
  SameMolecule,
  AllMolecules,
};

void ClearFusePartners(const TPicture& picture);

/// The first unselected, untagged atom that is no charge holder, in page order: exact, one whose rounded
/// position lies within the resolution / 70 of the point; else one whose label the point hits.
TEdAtom* FindFuseTarget(const TPicture& page, TPoint at, bool exact, const TEdMol* molecule,
                        TFuseCandidates candidates);

/// Moves the selection of moved so that its first atom over an atom of target lands exactly on it (or on
/// targetAtom when one is given), then gives every selected atom of moved the atom it now lies on as its fuse
/// partner. True when a pair was found and the selection moved; offset, when given, receives the move.
bool SnapSelectionToAtoms(const TPicture& moved, const TPicture& target, bool exact, const TEdAtom* targetAtom,
                          TFuseCandidates candidates, TRPoint* offset = nullptr);

/// Fuses every atom with a fuse partner into its partner, after bringing the selection to the partners'
/// depth. Every fusion clears the partner it used, so the loop ends. The labels of the fused atoms are added
/// to area. Answers the number of fusions.
std::int32_t FuseMarkedAtoms(TPicture& page, TRect& area);

/// Leaves one bond between any two atoms: a later selected bond of higher order wins over a single bond, and
/// a kept multiple bond at a fused atom is lowered until the valences of both its atoms are correct.
void RemoveDuplicateBonds(TEdMol& mol);

}  // namespace ventrolo
