#include "editor/modes/page_fixture.h"

#include <cmath>
#include <vector>

#include "chem/elements/element_table.h"
#include "edmol/molecule/add_atoms.h"

namespace ventrolo::test {

TTestPage::TTestPage() { RegisterElementsAndDrawingKinds(); }

TEdAtom* TTestPage::Atom(std::string_view symbol, float x, float y, TEdMol* mol) {
  const TElement* element = FindElement(symbol, true);
  return AddEdAtom(Picture, element != nullptr ? element : CarbonElement(), mol, x, y, 0.0f, 1.0f);
}

TEdBond* TTestPage::Bond(TEdAtom* a, TEdAtom* b, std::uint8_t order) { return AddEdBond(a, b, order, 1.0f); }

TEdMol* TTestPage::Ring(int n, float cx, float cy) {
  constexpr double kPi = 3.14159265358979;
  constexpr double kBond = 83.0;
  const double radius = kBond / (2.0 * std::sin(kPi / n));
  std::vector<TEdAtom*> atoms;
  TEdMol* mol = nullptr;
  for (int i = 0; i < n; ++i) {
    const double angle = -kPi / 2 + 2 * kPi * i / n;
    TEdAtom* atom = Atom("C", static_cast<float>(cx + radius * std::cos(angle)),
                         static_cast<float>(cy + radius * std::sin(angle)), mol);
    mol = atom->Owner;
    atoms.push_back(atom);
  }
  for (int i = 0; i < n; ++i) Bond(atoms[static_cast<std::size_t>(i)], atoms[static_cast<std::size_t>((i + 1) % n)]);
  return mol;
}

}  // namespace ventrolo::test
