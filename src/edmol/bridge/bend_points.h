// Two clean-ups at the border to other formats: point atoms that only bend a bond give way to one bond
// before a molecule is written, and nitro groups read with two N=O bonds become charge-separated.
#pragma once

namespace ventrolo {

class TEdMol;

/// Every point atom with exactly two neighbours that is neither an attachment point nor a charge centre is
/// replaced by one single bond between its neighbours.
void RemoveBendPoints(TEdMol& mol);
/// A neutral nitrogen of bond valence 5 gives up one N=O double bond: the bond becomes single and the
/// oxygen takes a charge of -1.
void NormalizeNitroGroups(TEdMol& mol);

}  // namespace ventrolo
