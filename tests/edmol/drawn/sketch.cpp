#include "edmol/drawn/sketch.h"

#include <cmath>

#include "chem/elements/element_table.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

TSketch::TSketch() { RegisterElementsAndDrawingKinds(); }

TEdAtom* TSketch::Atom(std::string_view symbol, float x, float y) {
  const TElement* element = FindElement(symbol, true);
  TEdAtom* atom = AddEdAtom(Picture, element != nullptr ? element : CarbonElement(), Mol, x, y, 0.0f, 1.0f);
  Mol = atom->Owner;
  if (element == nullptr) atom->SetLabel(symbol, false);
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

std::vector<TEdAtom*> Ring(TSketch& s, float x, float y, int n, float startDegrees, const char* symbol) {
  const float radius = kBond / (2.0f * std::sin(3.14159f / static_cast<float>(n)));
  std::vector<TEdAtom*> atoms;
  for (int i = 0; i < n; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159f / 180.0f;
    atoms.push_back(s.Atom(symbol, x + radius * std::cos(a), y + radius * std::sin(a)));
  }
  for (int i = 0; i < n; ++i) s.Bond(atoms[static_cast<std::size_t>(i)], atoms[static_cast<std::size_t>((i + 1) % n)]);
  return atoms;
}

TEdAtom* Branch(TSketch& s, TEdAtom* from, float degrees, const char* symbol, std::uint8_t order) {
  const float a = degrees * 3.14159f / 180.0f;
  TEdAtom* atom = s.Atom(symbol, from->X + kBond * std::cos(a), from->Y + kBond * std::sin(a));
  s.Bond(from, atom, order);
  return atom;
}

}  // namespace ventrolo::test
