#include <gtest/gtest.h>

#include <string>

#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_engine.h"
#include "drawings.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

using test::MoleculeFromMolBlock;

// Chlorine must rank by its element, not fall below hydrogen.
constexpr const char* kHalomethane = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
    1.2990    0.7500    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0
   -0.0000   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    0.7500    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0
   -0.0000   -1.5000    0.0000 Br  0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  1
  2  3  1  0
  2  4  1  0
M  END
)";

constexpr const char* kDeuteroEthanol = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  2  4  1  1
M  ISO  1   4   2
M  END
)";

// Tritium ranks above deuterium and below carbon.
constexpr const char* kTritiated = R"(
  7  6  0  0  0  0  0  0  0  0999 V2000
    1.6071    1.2990    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8571    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.6071   -1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -0.6429   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.1429   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.6429    1.5000    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0
   -0.6429   -1.5000    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  6
  2  3  1  0
  2  4  1  0
  4  5  1  0
  4  6  1  6
  4  7  1  0
M  ISO  2   6   3   7   2
M  END
)";

// Ribitol: the middle carbon is pseudo-asymmetric, its branches mirror images of each other.
constexpr const char* kRibitol = R"(
 10  9  0  0  0  0  0  0  0  0999 V2000
   -3.8971    0.1500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -2.5981   -0.6000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    0.1500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    1.6500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -0.6000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -2.1000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.1500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    1.6500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981   -0.6000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    3.8971    0.1500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  3  4  1  1
  3  5  1  0
  5  6  1  6
  5  7  1  0
  7  8  1  1
  7  9  1  0
  9 10  1  0
M  END
)";

constexpr const char* kCrotonicAcid = R"(
  6  5  0  0  0  0  0  0  0  0999 V2000
   -2.8748   -0.2197    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.4825    0.3386    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.3029   -0.5880    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.0893   -0.0297    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.3020    1.4551    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.2689   -0.9563    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  3  4  1  0
  4  5  2  0
  4  6  1  0
M  END
)";

// [10]Annulene drawn in one Kekulé form: its double bonds alternate round the ring, so another form moves
// them, and none of them has a configuration of its own.
constexpr const char* kAnnulene = R"(
 10 10  0  0  0  0  0  0  0  0999 V2000
    2.4271    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.9635   -1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500   -2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500   -2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.9635   -1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.4271    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.9635    1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500    2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500    2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.9635    1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  2  0
  2  3  1  0
  3  4  2  0
  4  5  1  0
  5  6  2  0
  6  7  1  0
  7  8  2  0
  8  9  1  0
  9 10  2  0
 10  1  1  0
M  END
)";

// cis-Cyclodecene: a lone double bond in a ring of ten holds its Z.
constexpr const char* kCyclodecene = R"(
 10 10  0  0  0  0  0  0  0  0999 V2000
    2.4271    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.9635   -1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500   -2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500   -2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.9635   -1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.4271    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.9635    1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500    2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500    2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.9635    1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  2  0
  2  3  1  0
  3  4  1  0
  4  5  1  0
  5  6  1  0
  6  7  1  0
  7  8  1  0
  8  9  1  0
  9 10  1  0
 10  1  1  0
M  END
)";

// A ring of ten with three conjugated double bonds that do not go round it: each holds its Z.
constexpr const char* kCyclodecatriene = R"(
 10 10  0  0  0  0  0  0  0  0999 V2000
    2.4271    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.9635   -1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500   -2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500   -2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.9635   -1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.4271    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.9635    1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500    2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500    2.3083    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.9635    1.4266    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  2  0
  2  3  1  0
  3  4  2  0
  4  5  1  0
  5  6  2  0
  6  7  1  0
  7  8  1  0
  8  9  1  0
  9 10  1  0
 10  1  1  0
M  END
)";

// Methylphosphinic acid: the hydrogen on phosphorus is its fourth ligand.
constexpr const char* kMethylphosphinicAcid = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
    1.2990   -0.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 P   0  0  0  0  0  5  0  0  0  0  0  0
    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  2  0
  2  3  1  0
  2  4  1  6
M  END
)";

std::string LettersOf(const TMolecule& molecule) {
  const std::vector<std::int32_t> codes = PerceiveStereoDescriptors(molecule);
  std::string letters;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (*StereoLetterOfCode(codes[atom])) letters += std::to_string(atom) + StereoLetterOfCode(codes[atom]) + " ";
  }
  return letters;
}

struct Case {
  const char* name;
  const char* block;
  const char* letters;
};

class StereoLetters : public testing::TestWithParam<Case> {};

TEST_P(StereoLetters, AgreeWithTheSequenceRules) {
  EXPECT_EQ(LettersOf(*MoleculeFromMolBlock(GetParam().block)), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, StereoLetters,
    testing::Values(Case{"alanine", test::kLAlanineBlock, "2S "}, Case{"halomethane", kHalomethane, "2R "},
                    Case{"deuterium", kDeuteroEthanol, "2S "}, Case{"tritium", kTritiated, "2S 4R "},
                    Case{"pseudoAsymmetric", kRibitol, "3R 5s 7S "}, Case{"doubleBond", kCrotonicAcid, "2E 3E "},
                    Case{"alternatingRing", kAnnulene, ""}, Case{"loneRingDoubleBond", kCyclodecene, "1Z 2Z "},
                    Case{"conjugatedInRing", kCyclodecatriene, "1Z 2Z 3Z 4Z 5Z 6Z "},
                    Case{"phosphorusHydrogen", kMethylphosphinicAcid, "2S "}),
    [](const auto& info) { return info.param.name; });

TEST(StereoDescriptors, TurningTheWedgeOverGivesTheMirrorImage) {
  auto molecule = MoleculeFromMolBlock(test::kLAlanineBlock);
  molecule->SetBondCode(2, 1, BondWrite::Replace, bond_code::kWedge);
  EXPECT_EQ(LettersOf(*molecule), "2R ");
  molecule->SetBondCode(2, 1, BondWrite::Replace, bond_code::kChainSingle);
  EXPECT_EQ(LettersOf(*molecule), "");
}

TEST(StereoDescriptors, UndeterminedCentresAreMarkedOnlyWhenAsked) {
  auto molecule = MoleculeFromMolBlock(test::kLAlanineBlock);
  // Three wedges and the hydrogen: two up and one down cannot be read.
  molecule->SetBondCode(2, 3, BondWrite::Replace, bond_code::kHash);
  molecule->SetBondCode(2, 6, BondWrite::Replace, bond_code::kWedge);
  TStereoEngine quiet(*molecule);
  quiet.AssignCentreDescriptor(2);
  EXPECT_EQ(quiet.DescriptorOf(2), stereo_code::kNone);
  TStereoEngine marking(*molecule, {.MarkUndetermined = true});
  marking.AssignCentreDescriptor(2);
  EXPECT_EQ(marking.DescriptorOf(2), stereo_code::kUndetermined);
}

TEST(StereoDescriptors, TwoEqualLigandsMakeNoCentre) {
  auto molecule = MoleculeFromMolBlock(test::kLAlanineBlock);
  molecule->SetAtomSymbol(6, "C ");  // two methyl groups on the centre
  molecule->FitAllHydrogens();
  EXPECT_FALSE(IsRankableCentre(*molecule, 2));
  EXPECT_EQ(LettersOf(*molecule), "");
}

TEST(StereoDescriptors, WriteTheirCodesIntoTagFour) {
  auto molecule = MoleculeFromMolBlock(kCrotonicAcid);
  AssignDoubleBondDescriptor(*molecule, 2, 3);
  EXPECT_EQ(molecule->GetAtomTag(2, 4), stereo_code::kOpposite);
  EXPECT_EQ(molecule->GetAtomTag(3, 4), stereo_code::kOpposite);
}

}  // namespace
}  // namespace ventrolo
