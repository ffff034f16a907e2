// Joback's group contributions to the normal boiling point (Joback and Reid, Chem. Eng. Commun. 57, 233,
// 1987): Tb = 198 K + the sum of the contributions of the structure's groups.
#pragma once

#include <optional>

namespace RDKit {
class ROMol;
}

namespace ventrolo::physchem_engine {

inline constexpr double kJobackBase = 198.0;

/// The normal boiling point in kelvin; nothing when an atom falls in none of the groups.
std::optional<double> JobackBoilingPoint(const RDKit::ROMol& molecule);

}  // namespace ventrolo::physchem_engine
