#include "edmol/drawn/sketch.h"

#include "chem/elements/element_table.h"
#include "document/register_document.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/register_edmol.h"

namespace ventrolo::test {

TSketch::TSketch() {
  static const bool registered = [] {
    RegisterChemElements();
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
}

TEdAtom* TSketch::Atom(std::string_view symbol, float x, float y) {
  const TElement* element = FindElement(symbol, true);
  TEdAtom* atom = AddEdAtom(Picture, element != nullptr ? element : CarbonElement(), Mol, x, y, 0.0f, 1.0f);
  Mol = atom->Owner;
  if (element == nullptr) atom->SetLabel(symbol, false, nullptr);
  return atom;
}

TEdBond* TSketch::Bond(TEdAtom* a, TEdAtom* b, std::uint8_t order) { return AddEdBond(a, b, order, 1.0f); }

void TSketch::Refresh() {
  if (Mol == nullptr) return;
  Mol->MarkRingBonds();
  for (TEdAtom* atom : Mol->Atoms()) {
    atom->CheckValence();
    atom->UpdateHydrogenSide(false);
    atom->LayoutLabel();
  }
  Mol->PlaceDoubleBonds();
}

}  // namespace ventrolo::test
