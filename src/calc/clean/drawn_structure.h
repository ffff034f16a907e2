// What the 3D shape of a drawing needs of a drawn molecule, in a form that names neither the drawn atoms nor the
// molecule object: the drawn molecule's library and the chemistry core each keep a neighbour entry type of
// their own. The drawn side fills and applies it; the calculation side turns it into a
// molecule.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ventrolo {

class TEdMol;

struct TDrawnStructure {
  struct Atom {
    std::string Symbol;  ///< the element's symbol; label atoms stand as carbons
    std::int32_t Charge = 0;
    std::int32_t Hydrogens = 0;
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
  };
  struct Bond {
    std::int32_t A = 0;  ///< atom indexes from 0
    std::int32_t B = 0;
    std::int32_t Code = 0;  ///< bond code as seen from A
  };
  std::vector<Atom> Atoms;
  std::vector<Bond> Bonds;
};

/// The drawn molecule's atoms in list order and its bonds; neighbour lists are rebuilt first.
TDrawnStructure ReadDrawnStructure(TEdMol& mol);
/// Atom i takes point i (z 0).
void ApplyDrawnPositions(TEdMol& mol, const std::vector<std::pair<float, float>>& points);
/// The wedge or hash between each pair of atoms (numbers from 1) is turned over.
void TurnDrawnWedges(TEdMol& mol, const std::vector<std::pair<int, int>>& pairs);

}  // namespace ventrolo
