// A drawn molecule as a molfile record, V2000 or V3000. The general table classes belong to the chemistry;
// this decides what goes into them: atoms with labels, atom lists and aliases, charges, radicals,
// isotopes and valences; bonds with their stereo, query and special kinds; polymer brackets as Sgroups;
// Markush attachment points; and the program's own lines "M  ZZA" to "M  ZZH" (V3000: own fields) for what
// the standard lines cannot say.
//
// Coordinates: a bond of the default drawing length becomes 1.33 file units long, y upwards.
#pragma once

#include <memory>

namespace ventrolo {

class TEdMol;
class TMolFile;
class TPicture;

/// What the writers include; the export checks set them before a write.
struct TMolfileWriteSwitches {
  bool WriteCoordinatingBonds = true;
  bool WriteAtomNumbers = true;
  bool WritePolymerLabels = true;
  /// Bonds of rings drawn with an aromatic circle are written as aromatic bonds.
  bool AromaticRingsAsType4 = false;
};
TMolfileWriteSwitches& MolfileWriteSwitches();

struct TMolfileBuildOptions {
  bool keepPointAtoms = false;
  /// Atoms that show a number take that place in the file.
  bool renumber = true;
  bool v3000 = false;
};

/// The record of a copy of the molecule made for the picture.
std::unique_ptr<TMolFile> BuildMolfileFromEdMol(const TEdMol& mol, TPicture& picture, TMolfileBuildOptions options);
std::unique_ptr<TMolFile> WriteEdMolV2000(const TEdMol& mol, const TPicture& picture);
std::unique_ptr<TMolFile> WriteEdMolV3000(const TEdMol& mol, const TPicture& picture);

/// Reorders the atoms so that every atom showing a positive number n stands at place n; nothing changes
/// when two atoms show the same number, a number is out of range or no atom shows one.
void RenumberAtomsByNumberText(TEdMol& mol);
/// Wedges and hashes drawn in a reversed variant become plain ones from their stereo centre; true when a
/// bond changed.
bool NormalizeStereoBondEnds(TEdMol& mol);

}  // namespace ventrolo
