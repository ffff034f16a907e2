// A page with drawn molecules for the tests of the structure tools, built atom by atom in page units.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

class TTestPage {
 public:
  TTestPage();
  /// A new atom of the element (symbol as written) at (x, y), in mol or a new molecule.
  TEdAtom* Atom(std::string_view symbol, float x, float y, TEdMol* mol = nullptr);
  TEdBond* Bond(TEdAtom* a, TEdAtom* b, std::uint8_t order = kOrderSingle);
  /// A regular ring of n carbons with bonds of length 83 about (cx, cy), its first atom straight above.
  TEdMol* Ring(int n, float cx, float cy);

  TPicture Picture{nullptr, 300};
};

}  // namespace ventrolo::test
