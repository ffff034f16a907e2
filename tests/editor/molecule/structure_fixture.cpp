#include "structure_fixture.h"

#include <cmath>

#include "chem/elements/element_table.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

namespace {

constexpr float kPi = 3.14159265f;

const TElement* Carbon() { return ElementTable().At(kCarbonPosition); }

}  // namespace

StructurePage::StructurePage() {
  RegisterDrawingKinds();
  page = std::make_unique<TPicture>(nullptr, 300);
  target = page.get();
}

std::vector<TEdAtom*> StructurePage::Chain(int n, float x, float y, TEdMol* mol) {
  std::vector<TEdAtom*> atoms;
  for (int i = 0; i < n; ++i) {
    const float dy = (i % 2 == 0) ? 0.0f : -kBondLength * 0.5f;
    TEdAtom* atom = AddEdAtom(*target, Carbon(), mol, x + static_cast<float>(i) * kBondLength * 0.866f, y + dy, 0, 1);
    mol = atom->Owner;
    if (!atoms.empty()) AddEdSingleBond(atoms.back(), atom, 1);
    atoms.push_back(atom);
  }
  return atoms;
}

std::vector<TEdAtom*> StructurePage::Ring(int n, float cx, float cy, TEdMol* mol) {
  const float radius = kBondLength / (2.0f * std::sin(kPi / static_cast<float>(n)));
  std::vector<TEdAtom*> atoms;
  for (int i = 0; i < n; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    TEdAtom* atom =
        AddEdAtom(*target, Carbon(), mol, cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0, 1);
    mol = atom->Owner;
    atoms.push_back(atom);
  }
  for (int i = 0; i < n; ++i) AddEdSingleBond(atoms[i], atoms[(i + 1) % n], 1);
  return atoms;
}

std::vector<TEdMol*> StructurePage::Molecules() const { return PageMolecules(*target); }

void StructurePage::SelectAll(TEdMol& mol) { mol.IncludeStateInAll(kStateSelected); }

HandlerPage::HandlerPage() {
  handler = AddCurrentMolHandler(base);
  target = base.Page();
  SetMode(0);
}

}  // namespace ventrolo::test
