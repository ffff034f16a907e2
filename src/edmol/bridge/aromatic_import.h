// Aromatic bonds of an imported file (bond type 4, drawn order 8 until here) become a Kekulé structure of
// alternating single and double bonds, or stay drawn aromatic bonds (kind 10) when the user says so or no
// Kekulé structure exists. The question is remembered under "Ventrolo_AromaConv".
#pragma once

namespace ventrolo {

class TEdMol;
class TMolecule;

void ConvertAromaticBonds(TEdMol& mol, bool interactive);
/// Every order-8 bond becomes a drawn aromatic bond.
void KeepAromaticBonds(TEdMol& mol);
/// Orders from the molecule, whose atom n is the drawn atom n - 1; bonds the molecule leaves aromatic are
/// kept aromatic.
void ApplyKekuleStructure(TEdMol& mol, const TMolecule& molecule);

}  // namespace ventrolo
