#include <gtest/gtest.h>

#include <string>

#include "base/exceptions.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/conf_keeper.h"
#include "chem/stereo/stereo_engine.h"
#include "chem/stereo/stereo_restore.h"
#include "drawings.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

TCleanCoord CoordsOf(const TMolecule& molecule, int mirror) {
  TCleanCoord coords(molecule.Count());
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    coords.SetX(atom, static_cast<float>(mirror * molecule.Atom(atom)->X));
    coords.SetY(atom, static_cast<float>(molecule.Atom(atom)->Y));
  }
  return coords;
}

TEST(StereoConfKeeper, ListsTheMarkedBondsOfInvertedCentresOnly) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  TStereoConfKeeper keeper(*molecule);
  EXPECT_EQ(keeper.CentreCount(), 1);
  keeper.Apply(CoordsOf(*molecule, 1));
  EXPECT_EQ(keeper.PairCount(), 0);
  keeper.Apply(CoordsOf(*molecule, -1));
  ASSERT_EQ(keeper.PairCount(), 1);
  int first = 0;
  int second = 0;
  keeper.GetPair(0, first, second);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 5);
  keeper.GetPair(1, first, second);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
}

// A centre told apart only by an isotope: CH(CH3)(13CH3)OH with a wedge to the oxygen.
constexpr const char* kLabelledPropanol = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  0
  2  3  1  0
  2  4  1  1
M  ISO  1   3  13
M  END
)";

TEST(StereoConfKeeper, KeepsACentreThatOnlyAnIsotopeMakes) {
  auto molecule = test::MoleculeFromMolBlock(kLabelledPropanol);
  TStereoConfKeeper keeper(*molecule);
  ASSERT_EQ(keeper.CentreCount(), 1);
  keeper.Apply(CoordsOf(*molecule, -1));
  EXPECT_EQ(keeper.PairCount(), 1);
  molecule->SetAtomIsotope(3, 0);
  EXPECT_EQ(TStereoConfKeeper(*molecule).CentreCount(), 0) << "two plain methyls make no centre";
}

TEST(StereoConfKeeper, AMoleculeWithoutMarksHasNoCentres) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  molecule->SetBondCode(2, 5, BondWrite::Replace, bond_code::kChainSingle);
  TStereoConfKeeper keeper(*molecule);
  EXPECT_EQ(keeper.CentreCount(), 0);
  keeper.Apply(CoordsOf(*molecule, -1));
  EXPECT_EQ(keeper.PairCount(), 0);
}

// Methylcyclohexane with a wedge to the methyl; ring bond 1-2 single or double.
std::string WedgedRingBlock(int ringBondOrder) {
  return std::string(R"(
  7  7  0  0  0  0  0  0  0  0999 V2000
    0.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    3.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  )") +
         std::to_string(ringBondOrder) + R"(  0
  2  3  1  0
  3  4  1  0
  4  5  1  0
  5  6  1  0
  6  1  1  0
  1  7  1  1
M  END
)";
}

TEST(StereoConfKeeper, ARingCarbonOfADoubleBondIsNoCentre) {
  auto single = test::MoleculeFromMolBlock(WedgedRingBlock(1).c_str());
  EXPECT_EQ(TStereoConfKeeper(*single).CentreCount(), 1);
  auto ene = test::MoleculeFromMolBlock(WedgedRingBlock(2).c_str());
  EXPECT_EQ(TStereoConfKeeper(*ene).CentreCount(), 0);
}

TEST(StereoConfKeeper, AnEmptyMoleculeIsRefused) {
  TMolecule empty;
  EXPECT_THROW(TStereoConfKeeper{empty}, EFail);
}

TEST(StereoConfKeeper, AnUndecidedCentreTurnsTheFirstMarkThatRestoresIt) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  TStereoConfKeeper keeper(*molecule);
  TCleanCoord flat = CoordsOf(*molecule, 1);
  // The oxygen moved onto the line of the centre and one carbon: the drawing no longer decides.
  flat.SetX(5, 2 * flat.GetX(2) - flat.GetX(1));
  flat.SetY(5, 2 * flat.GetY(2) - flat.GetY(1));
  keeper.Apply(flat);
  EXPECT_LE(keeper.PairCount(), 1);
}

TEST(StereoCodes, TurningAMarkKeepsTheOrder) {
  EXPECT_EQ(InvertStereoCode(15), 25);
  EXPECT_EQ(InvertStereoCode(25), 15);
  EXPECT_EQ(InvertStereoCode(31), 41);
  EXPECT_EQ(InvertStereoCode(65), 55);
  EXPECT_EQ(InvertStereoCode(75), 75);
  EXPECT_EQ(InvertStereoCode(5), 5);
  EXPECT_EQ(InvertStereoCode(-3), -3);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

/// A long chain of 300 carbons far away, then the butanol: its centre is atom 302.
std::unique_ptr<TMolecule> ButanolAfterLongChain() {
  auto molecule = std::make_unique<TMolecule>();
  constexpr int kChain = 300;
  for (int k = 0; k < kChain; ++k) {
    TAtom& atom = molecule->AddAtom("C");
    atom.X = 100000 + 1300 * k;
    atom.Y = (k % 2) * 750;
  }
  for (int k = 1; k < kChain; ++k) molecule->SetBondCode(k, k + 1, BondWrite::Replace, bond_code::kChainSingle);
  molecule->FitAllHydrogens();
  molecule->AppendMolecule(*test::MoleculeFromMolBlock(test::kButanolBlock));
  molecule->Perceive();
  return molecule;
}

TEST(LargeMolecules, CentresBeyondAtom255KeepTheirFullNumbers) {
  auto molecule = ButanolAfterLongChain();
  EXPECT_STREQ(StereoLetterOfCode(PerceiveStereoDescriptors(*molecule)[302]), "S");
  TStereoConfKeeper keeper(*molecule);
  EXPECT_EQ(keeper.CentreCount(), 1);
  keeper.Apply(CoordsOf(*molecule, -1));
  ASSERT_EQ(keeper.PairCount(), 1);
  int first = 0;
  int second = 0;
  keeper.GetPair(0, first, second);
  EXPECT_EQ(first, 302);
  EXPECT_EQ(second, 305);
  TStereoCenterInfos centres;
  TStereoPairInfos pairs;
  ASSERT_TRUE(CaptureStereoConfig(molecule.get(), centres, pairs));
  ASSERT_EQ(centres.size(), 1u);
  EXPECT_EQ(centres[0].Atom, 302);
}

}  // namespace
}  // namespace ventrolo
