// 2D coordinates for a molecule from the coordgen library: rings from its templates, chains zig-zag, and
// every stereo double bond kept in the arrangement the input drawing gives it.
#pragma once

#include <utility>
#include <vector>

namespace ventrolo {

class TMolecule;

/// Units of the answer per bond.
inline constexpr float kLayoutBondLength = 1000.0f;

/// One point per atom, y growing downward; empty when the library fails. With minimise off, the
/// library's final force-field pass is left out.
std::vector<std::pair<float, float>> LayOutMolecule(const TMolecule& molecule, bool minimise);

}  // namespace ventrolo
