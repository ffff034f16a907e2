// Ring systems: rings grouped by shared bonds (and, with the spiro setting, by a shared atom). Every atom
// of a system's rings carries the system's number.
#pragma once

namespace ventrolo {

class TMolecule;
class TRingSystems;

/// Fills Target with the ring systems of the molecule's ring list, numbered from 1 in the order of their
/// first rings; with OnlyAromatic only aromatic rings are grouped. Nothing without a ring list.
void FillRingSystems(TMolecule& molecule, bool onlyAromatic, TRingSystems& target);

}  // namespace ventrolo
