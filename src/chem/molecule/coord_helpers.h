// Small helpers that measure, shift, turn and scale the integer drawing coordinates of a molecule. Every
// bond counts once, from its lower-numbered atom, over the atoms in order and their entries in order.
#pragma once

#include <cstdint>

namespace ventrolo {

class TMolecule;

/// The mean length of the bonds; 0 without bonds.
float MeanBondLength(const TMolecule* molecule);
/// The length of the bond nearest to the mean (the first of equals); 0 without bonds.
float TypicalBondLength(const TMolecule& molecule);
void ShiftAtoms(TMolecule& molecule, std::int32_t dx, std::int32_t dy);
/// Turns every atom about (cx, cy); y grows downward, so a positive sine turns clockwise on the screen.
void RotateAtoms(TMolecule& molecule, float cx, float cy, float sine, float cosine);
/// Scales so that the typical bond becomes target long; nothing without bonds.
void ScaleAtomsToBondLength(TMolecule& molecule, std::int32_t target);

}  // namespace ventrolo
