// Delocalised systems made from the selected atoms: rings close, a ring with a selected side chain ends, and
// without a selection nothing changes.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge_fixture.h"
#include "chem/elements/element_table.h"
#include "edmol/bridge/selection_delocalization.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/delocalization.h"

namespace ventrolo::test {
namespace {

constexpr float kBond = 83.0f;

class SelectionDelocalization : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBridgeKinds();
    const TElement* carbon = ElementTable().At(kCarbonPosition);
    for (int i = 0; i < 6; ++i) {
      const float angle = static_cast<float>(i) * 3.14159265f / 3;
      ring.push_back(
          AddEdAtom(picture, carbon, mol, 400 + kBond * std::cos(angle), 400 + kBond * std::sin(angle), 0, 1));
      mol = ring.back()->Owner;
    }
    for (int i = 0; i < 6; ++i) AddEdSingleBond(ring[i], ring[(i + 1) % 6], 1);
    side = AddEdAtom(picture, carbon, mol, 400 + 2 * kBond, 400, 0, 1);
    AddEdSingleBond(ring[0], side, 1);
  }

  TDelocalization* System() const {
    if (!mol->InMolObjects) return nullptr;
    for (TInMolObject* object : *mol->InMolObjects)
      if (auto* system = dynamic_cast<TDelocalization*>(object)) return system;
    return nullptr;
  }

  TPicture picture{nullptr, 300};
  TEdMol* mol = nullptr;
  std::vector<TEdAtom*> ring;
  TEdAtom* side = nullptr;
};

TEST_F(SelectionDelocalization, WithoutASelectionNothingChanges) {
  const int atoms = mol->Atoms().Count();
  EXPECT_FALSE(MakeDelocalizationFromSelection(picture, -1, 0));
  EXPECT_EQ(mol->Atoms().Count(), atoms);
  EXPECT_EQ(System(), nullptr);
}

TEST_F(SelectionDelocalization, ASelectedRingClosesWithItsCentreInTheMiddle) {
  for (TEdAtom* atom : ring) atom->IncludeState(kStateSelected);
  ASSERT_TRUE(MakeDelocalizationFromSelection(picture, -1, 0));
  const TDelocalization* system = System();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->Closed);
  EXPECT_EQ(system->Count(), 6);
  ASSERT_NE(system->CentreAtom, nullptr);
  EXPECT_NEAR(system->CentreAtom->X, 400, 1);
  EXPECT_NEAR(system->CentreAtom->Y, 400, 1);
  EXPECT_EQ(system->CentreAtom->Charge, -1);
}

TEST_F(SelectionDelocalization, ARingWithASelectedSideChainEndsWhereNoNewAtomIsLeft) {
  for (TEdAtom* atom : ring) atom->IncludeState(kStateSelected);
  side->IncludeState(kStateSelected);
  ASSERT_TRUE(MakeDelocalizationFromSelection(picture, 1, 0));
  const TDelocalization* system = System();
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(system->Closed);
  EXPECT_EQ(system->Count(), 6);
}

TEST_F(SelectionDelocalization, OneSelectedAtomMakesNoSystem) {
  side->IncludeState(kStateSelected);
  EXPECT_FALSE(MakeDelocalizationFromSelection(picture, 1, 0));
  EXPECT_EQ(System(), nullptr);
}

}  // namespace
}  // namespace ventrolo::test
