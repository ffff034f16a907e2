// Aromaticity. A ring is aromatic when the pi electrons its atoms give it follow the Hückel rule within
// two of its size; the rings are tested again until none changes, because an atom already aromatic lets
// a double bond to another ring count. The marks are the flag bytes of the neighbour entries and the
// Aromatic flag of each ring. Bond kinds must be recoded by ring membership beforehand: chain-kind bonds
// in a ring give no electrons.
#pragma once

#include <span>
#include <vector>

namespace ventrolo {

class TMolecule;
class TRing;

/// Electron value of an atom no rule covers.
inline constexpr int kNoElectronRule = -1;

/// Clears all aromatic marks and sets them anew from the ring list.
void MarkAromaticRings(TMolecule& molecule);
/// Every flag byte of every neighbour entry and every ring's Aromatic flag are cleared.
void ClearAromaticMarks(TMolecule& molecule);
/// Flags every bond between two atoms of the ring, in both tables, and the ring itself.
void SetRingAromatic(TMolecule& molecule, TRing& ring);
/// Every atom of the ring has an aromatic bond.
bool AllRingAtomsAromatic(const TMolecule& molecule, const TRing& ring);
/// 0, 1 or 2 pi electrons per atom of the set, or kNoElectronRule.
std::vector<int> AtomPiElectrons(const TMolecule& molecule, std::span<const int> atoms);
/// Whether an atom set (a ring or a conjugated system) has a Hückel count of pi electrons.
bool HasHueckelElectrons(const TMolecule& molecule, std::span<const int> atoms);

}  // namespace ventrolo
