#include "molecule_fixture.h"

#include <cmath>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo::test {

namespace {

constexpr float kBond = 83.0f;
constexpr float kPi = 3.14159265f;

const TElement* Carbon() { return ElementTable().At(kCarbonPosition); }

}  // namespace

TEdMol* AddRing(TPicture& picture, int n, float cx, float cy, TEdMol* mol) {
  const float radius = kBond / (2.0f * std::sin(kPi / static_cast<float>(n)));
  std::vector<TEdAtom*> atoms;
  for (int i = 0; i < n; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    TEdAtom* atom =
        AddEdAtom(picture, Carbon(), mol, cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0, 1);
    mol = atom->Owner;
    atoms.push_back(atom);
  }
  for (int i = 0; i < n; ++i) AddEdSingleBond(atoms[i], atoms[(i + 1) % n], 1);
  return mol;
}

TEdMol* AddChain(TPicture& picture, int n, float x, float y, TEdMol* mol) {
  TEdAtom* previous = nullptr;
  for (int i = 0; i < n; ++i) {
    const float dy = (i % 2 == 0) ? 0.0f : -kBond * 0.5f;
    TEdAtom* atom = AddEdAtom(picture, Carbon(), mol, x + static_cast<float>(i) * kBond * 0.866f, y + dy, 0, 1);
    mol = atom->Owner;
    if (previous != nullptr) AddEdSingleBond(previous, atom, 1);
    previous = atom;
  }
  return mol;
}

std::string StorePicture(TPicture& picture) {
  TMemStream stream;
  picture.Store(stream);
  EXPECT_EQ(stream.Status(), 0);
  return stream.ToString();
}

std::unique_ptr<TPicture> LoadPicture(const std::string& bytes) {
  TMemStream stream(bytes);
  return TPicture::Load(nullptr, stream);
}

TEdMol* FirstMol(const TPicture& picture) {
  for (TGraphObject* object : picture.Objects()) {
    if (auto* mol = dynamic_cast<TEdMol*>(object)) return mol;
  }
  return nullptr;
}

}  // namespace ventrolo::test
