// A drawn molecule on a picture of its own, built atom by atom in page units, for tests of the structure
// editor's model.
#pragma once

#include <cstdint>
#include <string_view>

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

}  // namespace ventrolo::test
