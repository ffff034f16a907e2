#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <string>

#include "chem/molecule/molecule.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"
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

/// A ring of ten carbons as a molfile, with double bonds from each listed atom to the next one round.
std::string TenRing(std::initializer_list<int> doubleBondsFrom) {
  constexpr int kAtoms = 10;
  constexpr double kRadius = 2.4271;
  std::string text = "\n 10 10  0  0  0  0  0  0  0  0999 V2000\n";
  char line[80];
  for (int k = 0; k < kAtoms; ++k) {
    const double angle = -2 * std::numbers::pi * k / kAtoms;
    std::snprintf(line, sizeof line, "%10.4f%10.4f    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n",
                  kRadius * std::cos(angle), kRadius * std::sin(angle));
    text += line;
  }
  for (int atom = 1; atom <= kAtoms; ++atom) {
    const bool isDouble = std::find(doubleBondsFrom.begin(), doubleBondsFrom.end(), atom) != doubleBondsFrom.end();
    std::snprintf(line, sizeof line, "%3d%3d%3d  0\n", atom, atom % kAtoms + 1, isDouble ? 2 : 1);
    text += line;
  }
  return text + "M  END\n";
}

// Crowded: the short bond to bromine lies inside the line from fluorine to the methyl, which turns the
// triangle round; the order of the bonds round the centre gives R.
constexpr const char* kCrowdedCentre = R"(
  5  4  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.1177   -1.4954    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0
    1.3182   -0.7157    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0
    0.5107   -0.2043    0.0000 Br  0  0  0  0  0  0  0  0  0  0  0  0
    1.3539    0.6458    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  1  3  1  6
  1  4  1  0
  1  5  1  0
M  END
)";

// Two bonds of very different length almost in line, the third hashed, as in a bicyclo[2.2.2]octane.
constexpr const char* kNearlyStraightBonds = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.8282   -2.5488    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0
   -0.8185    0.0501    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0
    1.3600    0.0000    0.0000 Br  0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  6
  1  3  1  0
  1  4  1  0
M  END
)";

// Butan-2-ol drawn as a T: methyl and ethyl straight on, the oxygen hashed as the stem. Whether the
// implicit hydrogen leans forward more than the oxygen leans back is not drawn, so the hand is not: one
// toolkit reads it R, another S.
constexpr const char* kTShapedCentre = R"(
  5  4  0  0  0  0  0  0  0  0999 V2000
   -1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.2500    1.2990    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  3  4  1  0
  2  5  1  6
M  END
)";

// 1-Azabicyclo[3.2.1]octane: the nitrogen at the head of the bridges cannot turn over.
constexpr const char* kBridgeheadNitrogen = R"(
  8  9  0  0  0  0  0  0  0  0999 V2000
    2.0429   -0.0739    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2332   -1.3366    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.2652   -1.2667    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.6686   -0.7372    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.5987    0.7612    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.1441    1.3286    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    1.3543    1.2587    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.9538    0.0659    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  3  2  1  1
  3  4  1  0
  4  5  1  0
  6  5  1  1
  6  7  1  0
  6  8  1  0
  7  1  1  0
  8  3  1  0
M  END
)";

// 1-Methylquinolizidine with a wedge at its nitrogen: at a fused junction the nitrogen turns over, so the
// wedge defines nothing there.
constexpr const char* kFusedNitrogen = R"(
 11 12  0  0  0  0  0  0  0  0999 V2000
   -1.7578    2.3964    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.4243    0.9340    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.5240   -0.0861    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.1905   -1.5485    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7572   -1.9909    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.3425   -0.9709    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    1.7758   -1.4133    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.8756   -0.3932    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5421    1.0692    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.1088    1.5116    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0090    0.4916    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  1
  2  3  1  0
  3  4  1  0
  4  5  1  0
  5  6  1  0
  6  7  1  1
  7  8  1  0
  8  9  1  0
  9 10  1  0
 11 10  1  1
 11  2  1  0
 11  6  1  0
M  END
)";

// A but-2-ene end carrying an (S) and an (R) 1-chloroethyl: only R before S
// tells that end's ligands apart, so the double bond is pseudo-asymmetric, e.
constexpr const char* kPseudoDoubleBond = R"(
  9  8  0  0  0  0  0  0  0  0999 V2000
   -2.2500    1.5877    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500    1.5877    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.2887    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500   -1.0104    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -2.3094    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.2500   -1.0104    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0
    1.5000    0.2887    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.2500   -1.0104    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.2500    1.5877    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  3  4  1  0
  4  5  1  6
  4  6  1  0
  3  7  1  0
  7  8  1  6
  7  9  1  0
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
  std::string block;
  const char* letters;
};

class StereoLetters : public testing::TestWithParam<Case> {};

TEST_P(StereoLetters, AgreeWithTheSequenceRules) {
  EXPECT_EQ(LettersOf(*MoleculeFromMolBlock(GetParam().block)), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, StereoLetters,
    testing::Values(
        Case{"alanine", test::kLAlanineBlock, "2S "}, Case{"halomethane", kHalomethane, "2R "},
        Case{"deuterium", kDeuteroEthanol, "2S "}, Case{"tritium", kTritiated, "2S 4R "},
        Case{"pseudoAsymmetric", kRibitol, "3R 5s 7S "}, Case{"doubleBond", kCrotonicAcid, "2E 3E "},
        // [10]annulene in one Kekule form: another form moves its double bonds, so none has
        // a configuration of its own
        Case{"alternatingRing", TenRing({1, 3, 5, 7, 9}), ""}, Case{"loneRingDoubleBond", TenRing({1}), "1Z 2Z "},
        // three conjugated double bonds that do not go round the ring each hold their Z
        Case{"conjugatedInRing", TenRing({1, 3, 5}), "1Z 2Z 3Z 4Z 5Z 6Z "},
        Case{"phosphorusHydrogen", kMethylphosphinicAcid, "2S "}, Case{"crowdedCentre", kCrowdedCentre, "1R "},
        Case{"nearlyStraightBonds", kNearlyStraightBonds, "1R "}, Case{"tShapedCentre", kTShapedCentre, ""},
        Case{"bridgeheadNitrogen", kBridgeheadNitrogen, "3S 6R "}, Case{"fusedNitrogen", kFusedNitrogen, "2R 11R "}),
    [](const auto& info) { return info.param.name; });

TEST(StereoDescriptors, TurningTheWedgeOverGivesTheMirrorImage) {
  auto molecule = MoleculeFromMolBlock(test::kLAlanineBlock);
  molecule->SetBondCode(2, 1, BondWrite::Replace, bond_code::kWedge);
  EXPECT_EQ(LettersOf(*molecule), "2R ");
  molecule->SetBondCode(2, 1, BondWrite::Replace, bond_code::kChainSingle);
  EXPECT_EQ(LettersOf(*molecule), "");
}

// L-alanine in space, its centre read from the geometry alone.
constexpr const char* kSpatialAlanine = R"(alanine
  test      3D

  6  5  0  0  0  0  0  0  0  0999 V2000
   -0.9023   -1.0147   -0.1186 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.2452    0.1985    0.4990 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.6712    1.3699   -0.2103 N   0  0  0  0  0  0  0  0  0  0  0  0
    1.2259   -0.0179    0.4130 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.7549   -1.0050    0.9841 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.0599    0.8355   -0.2822 O   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  0
  2  3  1  0
  2  4  1  0
  4  5  2  0
  4  6  1  0
M  END
)";

// The flat drawing of L-alanine turned by 40 degrees about the vertical axis: it has depth, but every atom
// lies in one plane, so the geometry holds no configuration.
constexpr const char* kTurnedFlatAlanine = R"(turned alanine
  test      3D

  6  5  0  0  0  0  0  0  0  0999 V2000
    1.1491    1.2990    0.9642 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.5745    0.0000    0.4821 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.5745    0.0000   -0.4821 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.1491    1.2990   -0.9642 O   0  0  0  0  0  0  0  0  0  0  0  0
   -1.1491   -1.2990   -0.9642 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.1491   -1.2990    0.9642 N   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  6
  2  3  1  0
  3  4  2  0
  3  5  1  0
  2  6  1  0
M  END
)";

TEST(StereoDescriptors, InSpaceACentreNeedsDepthAroundIt) {
  const auto read = [](std::string_view text) {
    const std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
    return TSDFMolecule::CreateFromMolfile(*TMolFile::Read(*file, false, nullptr));
  };
  EXPECT_EQ(LettersOf(*read(kSpatialAlanine)), "2S ");
  EXPECT_EQ(LettersOf(*read(kTurnedFlatAlanine)), "");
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
