#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chem/molecule/molecule.h"
#include "chem/query/search_options.h"
#include "chem/stereo/configuration_compare.h"
#include "chem/stereo/stereo_switches.h"
#include "drawings.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

using test::MoleculeFromMolBlock;

// A phosphorus with five ligands, two of them in a straight unmarked line and two wedged.
constexpr const char* kPhosphorane = R"(
  6  5  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 P   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.5000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.5000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0
    1.4000    0.3000    0.0000 Br  0  0  0  0  0  0  0  0  0  0  0  0
   -1.2000    0.5000    0.0000 I   0  0  0  0  0  0  0  0  0  0  0  0
   -0.3000   -0.6000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  1  3  1  0
  1  4  1  1
  1  5  1  1
  1  6  1  0
M  END
)";

class ConfigurationCompare : public testing::Test {
 protected:
  void SetUp() override { RegisterStereoTests(); }
  void TearDown() override { StereoSwitches() = {}; }
};

/// 2-Butene C1-C2=C3-C4 with the last methyl at the given place; C2=C3 runs along the x axis.
std::unique_ptr<TMolecule> Butene(const char* lastX, const char* lastY) {
  return MoleculeFromMolBlock(std::string(R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
   -1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
)") + lastX + lastY +
                              R"(    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  3  4  1  0
M  END
)");
}

TEST_F(ConfigurationCompare, DoubleBondsCompareBySidesAndANearlyStraightSubstituentDefinesNothing) {
  const StereoMap identity = {0, 1, 2, 3, 4};
  auto cis = Butene("    2.7990", "    0.7500");
  auto trans = Butene("    2.7990", "   -0.7500");
  auto straight = Butene("    3.0000", "    0.0524");  // 178 degrees at C3
  TMolSearchOptions options;
  options.StereoSwitch2 = true;  // double bonds are compared
  for (TMolecule* molecule : {cis.get(), trans.get(), straight.get()}) molecule->SetSearchOptions(&options);
  struct Case {
    const TMolecule* first;
    const TMolecule* second;
    bool strict;
    bool agree;
  };
  for (const Case& c : {Case{cis.get(), cis.get(), false, true}, Case{cis.get(), trans.get(), false, false},
                        Case{trans.get(), cis.get(), true, false}, Case{straight.get(), cis.get(), false, true},
                        Case{straight.get(), trans.get(), false, true}, Case{cis.get(), straight.get(), true, false}}) {
    StereoSwitches().StrictStereo = c.strict;
    EXPECT_EQ(CompareDoubleBondConfigs(*c.first, *c.second, identity, 2, 2, identity), c.agree)
        << "strict " << c.strict << ", agree " << c.agree;
  }
  for (TMolecule* molecule : {cis.get(), trans.get(), straight.get()}) molecule->SetSearchOptions(nullptr);
}

TEST_F(ConfigurationCompare, TheSameDrawingAgreesAndTheMirrorImageDiffers) {
  auto first = MoleculeFromMolBlock(test::kButanolBlock);
  auto second = MoleculeFromMolBlock(test::kButanolBlock);
  EXPECT_TRUE(first->IsEqualTo(*second, true));
  second->SetBondCode(2, 5, BondWrite::Replace, bond_code::kWedge);
  EXPECT_FALSE(first->IsEqualTo(*second, true));
  EXPECT_TRUE(first->IsEqualTo(*second, false));
}

TEST_F(ConfigurationCompare, EqualityWithStereoComparesDoubleBondsWhateverTheSearchOptions) {
  auto cis = Butene("    2.7990", "    0.7500");
  auto trans = Butene("    2.7990", "   -0.7500");
  // Options that leave double bonds out of a search do not make cis equal to trans.
  TMolSearchOptions searching;
  ASSERT_FALSE(searching.StereoSwitch2);
  cis->SetSearchOptions(&searching);
  EXPECT_FALSE(cis->IsEqualTo(*trans, true));
  EXPECT_TRUE(cis->IsEqualTo(*trans, false));
  EXPECT_TRUE(cis->IsEqualTo(*Butene("    2.7990", "    0.7500"), true));
  EXPECT_EQ(cis->SearchOptions(), &searching);
  EXPECT_EQ(trans->SearchOptions(), nullptr);
  cis->SetSearchOptions(nullptr);
}

TEST_F(ConfigurationCompare, AnUndrawnCentreDiffersOnlyUnderStrictStereo) {
  auto drawn = MoleculeFromMolBlock(test::kButanolBlock);
  auto plain = MoleculeFromMolBlock(test::kButanolBlock);
  plain->SetBondCode(2, 5, BondWrite::Replace, bond_code::kChainSingle);
  const StereoMap identity = {0, 1, 2, 3, 4, 5};
  EXPECT_TRUE(CompareCentreConfigs(*drawn, *plain, identity, false, 2, 2, identity));
  StereoSwitches().StrictStereo = true;
  EXPECT_FALSE(CompareCentreConfigs(*drawn, *plain, identity, false, 2, 2, identity));
}

TEST_F(ConfigurationCompare, StereogenicAtomsAreThoseWhoseInversionGivesAnotherMolecule) {
  auto butanol = MoleculeFromMolBlock(test::kButanolBlock);
  EXPECT_TRUE(IsStereogenicAtom(*butanol, 2, nullptr));
  EXPECT_FALSE(IsStereogenicAtom(*butanol, 3, nullptr));  // two hydrogens
  butanol->SetAtomSymbol(4, "O ");
  butanol->SetAtomSymbol(1, "O ");
  butanol->SetBondCode(3, 4, BondWrite::Replace, bond_code::kChainSingle);
  butanol->SetAtomSymbol(3, "O ");
  butanol->FitAllHydrogens();
  EXPECT_FALSE(IsStereogenicAtom(*butanol, 3, nullptr));
}

TEST_F(ConfigurationCompare, AHypervalentCentreIsComparedAsABipyramid) {
  auto first = MoleculeFromMolBlock(kPhosphorane);
  auto second = MoleculeFromMolBlock(kPhosphorane);
  EXPECT_TRUE(IsStereogenicAtom(*first, 1, nullptr));
  EXPECT_TRUE(first->IsEqualTo(*second, true));
  // Hashes for the wedges turn the equatorial ligands the other way round.
  second->SetBondCode(1, 4, BondWrite::Replace, bond_code::kHash);
  second->SetBondCode(1, 5, BondWrite::Replace, bond_code::kHash);
  EXPECT_FALSE(first->IsEqualTo(*second, true));
}

TEST_F(ConfigurationCompare, AHypervalentCentreTurnedInThePlaneKeepsItsConfiguration) {
  auto first = MoleculeFromMolBlock(kPhosphorane);
  auto turned = MoleculeFromMolBlock(kPhosphorane);
  for (int atom = 1; atom <= turned->Count(); ++atom) {
    TAtom& record = *turned->Atom(atom);
    const std::int32_t x = record.X;
    record.X = -record.Y;
    record.Y = x;
  }
  EXPECT_TRUE(first->IsEqualTo(*turned, true));
}

TEST(StereoGeometry, AnglesAndMeanBondLength) {
  auto butanol = MoleculeFromMolBlock(test::kButanolBlock);
  EXPECT_NEAR(AngleAtBond(*butanol, 1, 2, 3), 240, 0.1);
  EXPECT_NEAR(AngleAtBond(*butanol, 3, 2, 1), 120, 0.1);
  EXPECT_FALSE(IsNearStraight(*butanol, 1, 2, 3, 20));
  EXPECT_NEAR(MeanBondLengthBetween(*butanol, "", "", -1, 0, 0), 1500, 1);
  EXPECT_NEAR(MeanBondLengthBetween(*butanol, "C ", "O ", -1, 1, 0), 1500, 1);
  EXPECT_EQ(MeanBondLengthBetween(*butanol, "N ", "O ", -1, 0, 0), -1.0f);
}

}  // namespace
}  // namespace ventrolo
