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
    RegisterElementsAndDrawingKinds();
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

TEST_F(SelectionDelocalization, AnOpenChainsCentreStandsTwiceTheCurvesDistanceBeyondIt) {
  for (int i = 0; i < 3; ++i) ring[i]->IncludeState(kStateSelected);
  ASSERT_TRUE(MakeDelocalizationFromSelection(picture, 1, 0));
  const TDelocalization* system = System();
  ASSERT_NE(system, nullptr);
  ASSERT_FALSE(system->Closed);
  ASSERT_NE(system->Shape, nullptr);
  // The centre moves along the line from the middle of the chain's ends through the atoms' mean, to twice
  // the curve's distance from where that line meets the curve.
  const TRPoint m{(ring[0]->X + ring[2]->X) / 2, (ring[0]->Y + ring[2]->Y) / 2};
  const TRPoint direction{ring[1]->X - m.X, ring[1]->Y - m.Y};
  const TRPoint c{system->CentreAtom->X, system->CentreAtom->Y};
  EXPECT_NEAR(SignedDistToLine(c.X, c.Y, m.X, m.Y, ring[1]->X, ring[1]->Y), 0, 0.5) << "on the line";
  bool met = false;
  const std::vector<TPoint>& points = system->Shape->Points();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const TRPoint a{static_cast<float>(points[i].X), static_cast<float>(points[i].Y)};
    const TRPoint b{static_cast<float>(points[i + 1].X), static_cast<float>(points[i + 1].Y)};
    TRPoint h{};
    if (!SegmentLineIntersect(a, b, m, direction, h)) continue;
    met = true;
    EXPECT_NEAR(RPointDist(c, h), 2 * system->CurveDistance(), 1.0);
  }
  EXPECT_TRUE(met);
}

TEST_F(SelectionDelocalization, OneSelectedAtomMakesNoSystem) {
  side->IncludeState(kStateSelected);
  EXPECT_FALSE(MakeDelocalizationFromSelection(picture, 1, 0));
  EXPECT_EQ(System(), nullptr);
}

}  // namespace
}  // namespace ventrolo::test
