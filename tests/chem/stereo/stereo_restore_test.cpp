#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <memory>

#include "base/exceptions.h"

#include "chem/molecule/molecule.h"
#include "chem/stereo/configuration_compare.h"
#include "chem/stereo/stereo_engine.h"
#include "chem/stereo/stereo_restore.h"
#include "drawings.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

// trans-But-2-ene.
constexpr const char* kButene = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    3.8971    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  3  4  1  0
M  END
)";

// A double bond between two rings, each end a ring atom: (E)-bi(2-methylcyclopentylidene).
constexpr const char* kBicyclopentylidene = R"(
 12 13  0  0  0  0  0  0  0  0999 V2000
    1.6600   -2.3620    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.8368   -0.8725    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    3.1458   -0.1399    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.8536    1.3313    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.3640    1.5081    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7356    0.1461    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7356   -0.1461    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.3640   -1.5081    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.8536   -1.3313    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -3.1458    0.1399    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.8368    0.8725    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.6600    2.3620    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  6
  2  3  1  0
  3  4  1  0
  4  5  1  0
  5  6  1  0
  6  7  2  0
  7  8  1  0
  8  9  1  0
  9 10  1  0
 10 11  1  0
 11 12  1  1
  6  2  1  0
 11  7  1  0
M  END
)";

const char* LetterAt(const TMolecule& molecule, int atom) {
  return StereoLetterOfCode(PerceiveStereoDescriptors(molecule)[static_cast<std::size_t>(atom)]);
}

void Mirror(TMolecule& molecule) {
  for (int atom = 1; atom <= molecule.Count(); ++atom) molecule.Atom(atom)->X = -molecule.Atom(atom)->X;
}

class StereoRestore : public testing::Test {
 protected:
  void SetUp() override { RegisterStereoTests(); }
};

TEST_F(StereoRestore, CaptureWithoutStereoGivesNothing) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  molecule->SetBondCode(2, 5, BondWrite::Replace, bond_code::kChainSingle);
  TStereoCenterInfos centres;
  TStereoPairInfos pairs;
  EXPECT_TRUE(CaptureStereoConfig(molecule.get(), centres, pairs));
  EXPECT_TRUE(centres.empty());
  EXPECT_TRUE(pairs.empty());
  EXPECT_FALSE(CaptureStereoConfig(nullptr, centres, pairs));
}

TEST_F(StereoRestore, ACapturedCentreComesBackAfterNewCoordinates) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  TStereoCenterInfos centres;
  TStereoPairInfos pairs;
  ASSERT_TRUE(CaptureStereoConfig(molecule.get(), centres, pairs));
  ASSERT_EQ(centres.size(), 1u);
  // Restored on the same drawing, nothing changes.
  EXPECT_TRUE(RestoreStereoConfig(molecule.get(), centres, pairs));
  EXPECT_EQ(molecule->GetBondCode(2, 5), bond_code::kHash);
  EXPECT_STREQ(LetterAt(*molecule, 2), "S");
  // Mirrored coordinates invert the centre until restored.
  Mirror(*molecule);
  EXPECT_STREQ(LetterAt(*molecule, 2), "R");
  EXPECT_TRUE(RestoreStereoConfig(molecule.get(), centres, pairs));
  EXPECT_STREQ(LetterAt(*molecule, 2), "S");
}

TEST_F(StereoRestore, ADoubleBondIsMovedIntoTheRequestedArrangement) {
  auto molecule = test::MoleculeFromMolBlock(kButene);
  EXPECT_STREQ(LetterAt(*molecule, 2), "E");
  TSGStereoBond same(*molecule, restore_code::kOpposite, 2);
  EXPECT_TRUE(same.Apply());
  EXPECT_STREQ(LetterAt(*molecule, 2), "E");
  TSGStereoBond turned(*molecule, restore_code::kSameSide, 2);
  EXPECT_TRUE(turned.Apply());
  EXPECT_STREQ(LetterAt(*molecule, 2), "Z");
}

/// Every ring bond written with the chain code of its order, as a drawing whose codes were never sorted
/// by ring has them.
void WriteChainCodes(TMolecule& molecule) {
  for (int a = 1; a <= molecule.Count(); ++a) {
    for (const TNeighbourEntry entry : molecule.Atom(a)->Neighbours) {
      if (!entry.IsOccupied() || entry.Atom < a) continue;
      if (entry.Code == bond_code::kSingle)
        molecule.SetBondCode(a, entry.Atom, BondWrite::Replace, bond_code::kChainSingle);
      if (entry.Code == bond_code::kDouble)
        molecule.SetBondCode(a, entry.Atom, BondWrite::Replace, bond_code::kChainDouble);
    }
  }
}

TEST_F(StereoRestore, ADoubleBondWhoseMovedEndLiesInARingIsMirroredAndTrue) {
  for (const bool chainCodes : {false, true}) {
    auto molecule = test::MoleculeFromMolBlock(kBicyclopentylidene);
    if (chainCodes) WriteChainCodes(*molecule);
    EXPECT_STREQ(LetterAt(*molecule, 6), "E");
    TSGStereoBond bond(*molecule, restore_code::kSameSide, 6);
    EXPECT_TRUE(IsRingAtom(*molecule, bond.Atom2())) << chainCodes;
    EXPECT_TRUE(bond.Apply());
    EXPECT_STREQ(LetterAt(*molecule, 6), "Z") << chainCodes;
  }
}

TEST_F(StereoRestore, ACentreThatOnlyAnIsotopeMakesComesBackWithItsLetter) {
  // CH(13CH3)(CH3)OH, the labelled methyl first in the table, the wedge to the oxygen.
  auto molecule = test::MoleculeFromMolBlock(R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  0
  2  3  1  0
  2  4  1  1
M  ISO  1   1  13
M  END
)");
  const std::string letter = LetterAt(*molecule, 2);
  ASSERT_FALSE(letter.empty());
  TStereoCenterInfos centres;
  TStereoPairInfos pairs;
  ASSERT_TRUE(CaptureStereoConfig(molecule.get(), centres, pairs));
  ASSERT_EQ(centres.size(), 1u);
  molecule->SetBondCode(2, 4, BondWrite::Replace, bond_code::kChainSingle);
  Mirror(*molecule);
  EXPECT_TRUE(RestoreStereoConfig(molecule.get(), centres, pairs));
  EXPECT_EQ(LetterAt(*molecule, 2), letter);
}

// A pseudo-asymmetric centre (r, decided by R before S) between two true ones: ribaric acid's C3 in the
// (2R,3r,4S) form, and a sulfoxide whose fourth ligand is its lone pair.
constexpr const char* kTrihydroxyglutaricAcid = R"(
 12 11  0  0  0  0  0  0  0  0999 V2000
   -3.8971    0.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -2.5981   -0.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.5981   -1.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    2.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -0.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    2.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981   -0.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    3.8971    0.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981   -1.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  2  4  1  0
  4  5  1  1
  4  6  1  0
  6  7  1  6
  6  8  1  0
  8  9  1  1
  8 10  1  0
 10 11  2  0
 10 12  1  0
M  END
)";

constexpr const char* kEthylMethylSulfoxide = R"(
  5  4  0  0  0  0  0  0  0  0999 V2000
   -1.8187   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.5196    0.0000    0.0000 S   0  0  0  0  0  0  0  0  0  0  0  0
   -0.5196    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.7794   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.0785   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  1
  2  3  2  0
  2  4  1  0
  4  5  1  0
M  END
)";

TEST_F(StereoRestore, EveryDrawnCentreIsCapturedAndComesBack) {
  // (molecule, centre whose wedge is taken away, its letter)
  const struct {
    const char* block;
    int atom;
    const char* letter;
  } cases[] = {{kTrihydroxyglutaricAcid, 6, "r"}, {kEthylMethylSulfoxide, 2, "R"}};
  for (const auto& c : cases) {
    auto molecule = test::MoleculeFromMolBlock(c.block);
    ASSERT_STREQ(LetterAt(*molecule, c.atom), c.letter);
    TStereoCenterInfos centres;
    TStereoPairInfos pairs;
    ASSERT_TRUE(CaptureStereoConfig(molecule.get(), centres, pairs));
    ASSERT_TRUE(std::any_of(centres.begin(), centres.end(), [&](const auto& info) { return info.Atom == c.atom; }))
        << c.letter;
    for (const TNeighbourEntry& entry : molecule->Atom(c.atom)->Neighbours) {
      if (entry.IsOccupied() && HasStereoMark(entry.Code))
        molecule->SetBondCode(c.atom, entry.Atom, BondWrite::Replace, bond_code::kChainSingle);
    }
    EXPECT_STREQ(LetterAt(*molecule, c.atom), "") << c.letter;
    EXPECT_TRUE(RestoreStereoConfig(molecule.get(), centres, pairs)) << c.letter;
    EXPECT_STREQ(LetterAt(*molecule, c.atom), c.letter);
  }
}

/// The bonds at the atom that carry the mark.
int BondsWithMark(const TMolecule& molecule, int atom, StereoMark mark) {
  int count = 0;
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    if (entry.IsOccupied() && BondMarkOfCode(entry.Code) == mark) ++count;
  }
  return count;
}

TEST_F(StereoRestore, ApplyKeepsRefusesOrMarksAsTheCentreAsks) {
  constexpr int kCentre = 2;
  constexpr int kOxygen = 5;
  enum class Setup { Unmarked, AsDrawn, FixedCentre, EveryBondMarkedAndTaken };
  const struct {
    Setup setup;
    int code;
    bool answer;
    StereoMark written;  ///< a mark that one bond of the centre carries afterwards
  } cases[] = {
      // A wavy bond is asked for: it goes on the chosen bond whatever the geometry.
      {Setup::Unmarked, restore_code::kUndefinedCentre, true, StereoMark::Either},
      // The hash already gives the asked handedness: the drawing stays.
      {Setup::AsDrawn, restore_code::kCentrePlus, true, StereoMark::HashFrom},
      // The centre's mark class says its drawing must stay.
      {Setup::FixedCentre, restore_code::kCentreMinus, false, StereoMark::None},
      // Every bond is marked toward a neighbour that may not take a wedge: nothing is free to change.
      {Setup::EveryBondMarkedAndTaken, restore_code::kCentreMinus, false, StereoMark::HashFrom},
  };
  for (const auto& c : cases) {
    auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
    const int drawnSign = [&] {
      TRSStereoCenter centre(*molecule, restore_code::kCentrePlus, kCentre);
      return centre.CurrentSign();
    }();
    ASSERT_NE(drawnSign, 0);
    if (c.setup != Setup::AsDrawn && c.setup != Setup::EveryBondMarkedAndTaken)
      molecule->SetBondCode(kCentre, kOxygen, BondWrite::Replace, bond_code::kChainSingle);
    if (c.setup == Setup::FixedCentre) molecule->SetAtomTag(kCentre, 5, 36);
    if (c.setup == Setup::EveryBondMarkedAndTaken) {
      for (const int n : {1, 3})
        molecule->SetBondCode(kCentre, n, BondWrite::Replace, molecule->GetBondCode(kCentre, kOxygen));
      for (const int n : {1, 3, kOxygen}) molecule->SetAtomTag(n, 5, 9);
    }
    const std::int32_t before[] = {molecule->GetBondCode(kCentre, 1), molecule->GetBondCode(kCentre, 3),
                                   molecule->GetBondCode(kCentre, kOxygen)};
    TRSStereoCenter centre(*molecule, c.code, kCentre);
    const int requested = c.setup == Setup::AsDrawn ? drawnSign : c.setup == Setup::Unmarked ? 0 : -drawnSign;
    EXPECT_EQ(centre.Apply(requested, 0), c.answer) << static_cast<int>(c.setup);
    if (c.written != StereoMark::None) {
      EXPECT_GE(BondsWithMark(*molecule, kCentre, c.written), 1);
    }
    if (!c.answer || c.setup == Setup::AsDrawn) {
      EXPECT_EQ(molecule->GetBondCode(kCentre, 1), before[0]);
      EXPECT_EQ(molecule->GetBondCode(kCentre, 3), before[1]);
      EXPECT_EQ(molecule->GetBondCode(kCentre, kOxygen), before[2]);
    }
  }
}

TEST_F(StereoRestore, RestoreRecordsAnUnknownDescriptorAndGivesBackItsTags) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  molecule->SetBondCode(2, 5, BondWrite::Replace, bond_code::kChainSingle);
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    molecule->SetAtomTag(atom, 3, 40 + atom);
    molecule->SetAtomTag(atom, 5, atom == 4 ? 36 : 0);
    TAtom& record = *molecule->Atom(atom);
    record.HasExactCoords = true;
    record.ExactZ = 7;
  }
  // No lists: only the single-precision coordinates are reset to the drawing.
  EXPECT_TRUE(RestoreStereoConfig(molecule.get(), {}, {}));
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    const TAtom& record = *molecule->Atom(atom);
    EXPECT_FALSE(record.HasExactCoords);
    EXPECT_EQ(record.ExactX, static_cast<float>(record.X));
    EXPECT_EQ(record.ExactY, static_cast<float>(record.Y));
    EXPECT_EQ(record.ExactZ, 0);
  }
  // A descriptor that is neither M nor P is still applied, with no handedness: the chosen bond keeps the
  // hash of the last attempt, and the answer is False.
  EXPECT_FALSE(RestoreStereoConfig(molecule.get(), {{2, "Q"}}, {{1, 2, "Q"}}));
  EXPECT_EQ(BondsWithMark(*molecule, 2, StereoMark::HashFrom), 1);
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    EXPECT_EQ(molecule->GetAtomTag(atom, 3), 40 + atom);
    EXPECT_EQ(molecule->GetAtomTag(atom, 5), atom == 4 ? 36 : 0);
  }
}

TEST_F(StereoRestore, TheNeighbourhoodOfACentreIsMarkedOnce) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  const std::vector<std::uint8_t> centres{0, 0, 1, 0, 0, 0};
  molecule->StereoCentreFlags = &centres;
  molecule->SetAtomTag(3, 5, 36);
  MarkStereoNeighbourhood(*molecule, 2);
  // The centre 9, its free neighbours 11, a neighbour already classed and an atom further away unchanged.
  const std::int32_t expected[] = {0, 11, 9, 36, 0, 11};
  for (int atom = 1; atom <= molecule->Count(); ++atom)
    EXPECT_EQ(molecule->GetAtomTag(atom, 5), expected[atom]) << atom;
}

TEST_F(StereoRestore, AWedgeIsChosenForARequestedHandedness) {
  auto molecule = test::MoleculeFromMolBlock(test::kButanolBlock);
  molecule->SetBondCode(2, 5, BondWrite::Replace, bond_code::kChainSingle);
  for (const int sign : {1, -1}) {
    TRSStereoCenter centre(*molecule, sign > 0 ? restore_code::kCentrePlus : restore_code::kCentreMinus, 2);
    EXPECT_TRUE(centre.Apply(sign, 0));
    EXPECT_EQ(centre.CurrentSign(), sign);
  }
  EXPECT_THROW(TRSStereoCenter(*molecule, restore_code::kCentrePlus, 5), EFail);  // two ligands
}

}  // namespace
}  // namespace ventrolo
