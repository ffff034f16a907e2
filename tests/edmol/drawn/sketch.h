// A drawn molecule on a picture of its own, built atom by atom in page units, for tests of the structure
// editor's model.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo::test {

class TSketch {
 public:
  TSketch();
  /// A new atom of the element (symbol as written, "C", "Cl") at (x, y); a label atom for any other text.
  TEdAtom* Atom(std::string_view symbol, float x, float y);
  TEdBond* Bond(TEdAtom* a, TEdAtom* b, std::uint8_t order = kOrderSingle);
  /// Ring flags, valences, hydrogen sides, labels and double-bond sides, as the editor's idle steps bring them.
  void Refresh();

  TPicture Picture{nullptr, 300};
  TEdMol* Mol = nullptr;
};

/// The bond length of the sheets, page units.
inline constexpr float kBond = 60.0f;

/// A regular ring of n atoms of the element, centred at (x, y), its first atom at the given angle.
std::vector<TEdAtom*> Ring(TSketch& s, float x, float y, int n, float startDegrees, const char* symbol = "C");
/// An atom one bond length from the given one, in the direction in degrees (0 right, 90 down).
TEdAtom* Branch(TSketch& s, TEdAtom* from, float degrees, const char* symbol, std::uint8_t order = kOrderSingle);

}  // namespace ventrolo::test
