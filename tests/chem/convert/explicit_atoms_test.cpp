#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "chem/convert/explicit_atoms.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {
namespace {

constexpr double kPi = std::numbers::pi;

double AngleOf(const TMolecule& molecule, int from, int to) {
  return std::atan2(molecule.Atom(to)->Y - molecule.Atom(from)->Y, molecule.Atom(to)->X - molecule.Atom(from)->X);
}

TEST(ExplicitAtoms, AroundALoneAtomOnACircle) {
  TMolecule molecule;
  molecule.AddAtom("O").HCount = 2;
  ASSERT_TRUE(AddExplicitAtoms(&molecule, 1, 2, "H"));
  ASSERT_EQ(molecule.Count(), 3);
  EXPECT_EQ(molecule.Atom(2)->X, 50);
  EXPECT_EQ(molecule.Atom(2)->Y, 0);
  EXPECT_EQ(molecule.Atom(3)->X, -50);
  EXPECT_EQ(molecule.GetAtomHCount(1), 0);
  EXPECT_EQ(molecule.GetBondCode(1, 2), bond_code::kChainSingle);
  molecule.Atom(3)->Isotope = 2;
  EXPECT_EQ(CountHNeighbours(&molecule, 1), 2);
  EXPECT_EQ(CountHNeighbours(&molecule, 4), 0);
}

TEST(ExplicitAtoms, NextToOneNeighbourAt120DegreesUnlessTriple) {
  for (const std::int32_t code : {bond_code::kChainSingle, bond_code::kChainTriple}) {
    TMolecule molecule;
    molecule.AddAtom("C");
    TAtom& other = molecule.AddAtom("C");
    other.X = 1000;
    molecule.SetBondCode(1, 2, BondWrite::Replace, code);
    AddExplicitAtoms(&molecule, 1, 1, "H");
    const double turn = std::fabs(std::remainder(AngleOf(molecule, 1, 3) - AngleOf(molecule, 1, 2), 2 * kPi));
    EXPECT_NEAR(turn, code == bond_code::kChainTriple ? kPi : 2 * kPi / 3, 0.01) << code;
    EXPECT_NEAR(std::hypot(molecule.Atom(3)->X, molecule.Atom(3)->Y), 1000, 1);
  }
}

TEST(ExplicitAtoms, SplitOverTheLargestGapAndTheOneOppositeIt) {
  TMolecule molecule;
  molecule.AddAtom("C").HCount = 2;
  TAtom& a = molecule.AddAtom("C");
  a.X = 1000;
  TAtom& b = molecule.AddAtom("C");
  b.X = -500;
  b.Y = 866;
  molecule.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
  molecule.SetBondCode(1, 3, BondWrite::Replace, bond_code::kChainSingle);
  AddExplicitAtoms(&molecule, 1, 2, "H");
  // One bisects the 240 degree gap, the other the 120 degree gap between the neighbours.
  std::vector<double> angles = {AngleOf(molecule, 1, 4), AngleOf(molecule, 1, 5)};
  const double small = std::atan2(866.0 / 2, 250.0);
  const bool first = std::fabs(std::remainder(angles[1] - small, 2 * kPi)) < 0.02;
  EXPECT_TRUE(first) << angles[0] << " " << angles[1];
  EXPECT_NEAR(std::fabs(std::remainder(angles[0] - (small + kPi), 2 * kPi)), 0, 0.02);
}

TEST(ExplicitAtoms, TheParentsHydrogensStopAtZero) {
  TMolecule molecule;
  molecule.AddAtom("C").HCount = 0;
  ASSERT_TRUE(AddExplicitAtoms(&molecule, 1, 2, "H"));
  EXPECT_EQ(molecule.GetAtomHCount(1), 0);
  EXPECT_FALSE(AddExplicitAtoms(&molecule, 9, 1, "H"));
  EXPECT_FALSE(AddExplicitAtoms(&molecule, 1, 0, "H"));
  EXPECT_FALSE(AddExplicitAtoms(nullptr, 1, 1, "H"));
}

TEST(ExplicitAtoms, GapsStartAtTheFirstOccupiedEntry) {
  TMolecule molecule;
  molecule.AddAtom("C");
  for (const auto& [x, y] : {std::pair{1000, 0}, std::pair{0, 1000}}) {
    TAtom& atom = molecule.AddAtom("C");
    atom.X = x;
    atom.Y = y;
  }
  // Entry 1 left empty before the two bonds.
  TAtom& centre = *molecule.Atom(1);
  centre.Entry(2) = {2, bond_code::kChainSingle, false};
  centre.Entry(3) = {3, bond_code::kChainSingle, false};
  const std::vector<float> gaps = NeighbourGaps(molecule, 1);
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_NEAR(gaps[0] + gaps[1], 2 * kPi, 1e-4);
  EXPECT_NEAR(std::min(gaps[0], gaps[1]), kPi / 2, 1e-3);
}

TEST(ExplicitAtoms, RGroupLabelsBecomeRAtoms) {
  TMolecule molecule;
  for (const char* label : {"R", "R1", "Rx"}) {
    molecule.AddAtom("C");
    molecule.SetAtomLabel(molecule.Count(), label);
  }
  NormaliseRGroupSymbols(&molecule);
  EXPECT_EQ(molecule.GetAtomSymbol(1), "R ");
  EXPECT_EQ(molecule.GetAtomSymbol(2), "R ");
  EXPECT_EQ(molecule.GetAtomSymbol(3), "C ");
}

}  // namespace
}  // namespace ventrolo
