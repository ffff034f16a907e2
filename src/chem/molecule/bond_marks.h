// Writing stereo marks onto bonds without disturbing the drawing marks that are no stereo marks, and the
// both-ends normal form of marks that face each other.
#pragma once

#include <cstdint>

namespace ventrolo {

class TMolecule;

/// Puts the mark of `code` (as seen from a) onto the bond a-b, keeping its order. Nothing happens when the
/// bond or the code carries a mark that is no stereo mark; answers whether the bond was written.
bool SetBondStereoMark(TMolecule& molecule, int a, int b, std::int32_t code);

/// A one-ended wedge or hash whose two atoms both carry a facing mark of the same kind on another bond
/// becomes the both-ends form of its kind.
void MakeBothEndsMarks(TMolecule& molecule);

}  // namespace ventrolo
