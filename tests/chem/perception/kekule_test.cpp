#include <gtest/gtest.h>

#include <vector>

#include "chem/perception/kekule_assignment.h"
#include "chem/switches.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

using test::MoleculeFromSmiles;

/// Per atom: the number of double bonds, and whether any bond is still aromatic-coded.
struct BondCensus {
  std::vector<int> doubles;
  bool aromaticLeft = false;
};

BondCensus Census(const TMolecule& molecule) {
  BondCensus census;
  census.doubles.assign(static_cast<std::size_t>(molecule.Count()) + 1, 0);
  for (int atom = 1; atom <= molecule.Count(); ++atom)
    for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
      if (!entry.IsOccupied()) continue;
      const int order = BondOrderOfCode(entry.Code);
      census.doubles[static_cast<std::size_t>(atom)] += order == 2 || order == 6;
      census.aromaticLeft = census.aromaticLeft || order == bond_order::kAromatic;
    }
  return census;
}

TEST(KekuleAssignment, BenzeneAlternatesAndKeepsAStereoDigit) {
  auto molecule = MoleculeFromSmiles("c1ccccc1");
  molecule->SetBondCode(1, 2, BondWrite::Replace, MakeBondCode(StereoMark::HashFrom, bond_order::kAromatic));
  ASSERT_TRUE(KekulizeAromaticBonds(*molecule, false));
  const BondCensus census = Census(*molecule);
  EXPECT_FALSE(census.aromaticLeft);
  for (int atom = 1; atom <= 6; ++atom) EXPECT_EQ(census.doubles[atom], 1) << atom;
  EXPECT_EQ(BondStereoOfCode(molecule->GetBondCode(1, 2)), static_cast<int>(StereoMark::HashFrom));
  EXPECT_EQ(BondStereoOfCode(molecule->GetBondCode(2, 1)), static_cast<int>(StereoMark::HashTo));
  for (int atom = 1; atom <= 6; ++atom) EXPECT_EQ(molecule->GetAtomHCount(atom), 1);
}

TEST(KekuleAssignment, FusedAndHeteroaromaticRings) {
  for (const char* smiles : {"c1ccc2ccccc2c1", "c1ccncc1", "c1cc[nH]c1", "c1ccoc1", "c1ccsc1", "c1ncc2[nH]cnc2n1",
                             "C[n+]1ccccc1", "c1cc[nH+]cc1", "c1ccc2[nH]ccc2c1", "c1ccccc1.c1ccccc1"}) {
    auto molecule = MoleculeFromSmiles(smiles);
    ASSERT_TRUE(KekulizeAromaticBonds(*molecule, false)) << smiles;
    EXPECT_FALSE(Census(*molecule).aromaticLeft) << smiles;
    molecule->Perceive();
    int aromatic = 0;
    for (int atom = 1; atom <= molecule->Count(); ++atom) aromatic += molecule->IsAromaticAtom(*molecule->Atom(atom));
    EXPECT_GT(aromatic, 4) << smiles << ": the rings come out aromatic again";
  }
}

TEST(KekuleAssignment, FusedSystemsWithASubstitutedNitrogen) {
  // 9-methyladenine-like and tricyclic systems: the first branch's alternation decides too early for the
  // second branch; the methylated nitrogen must come out with single bonds only.
  for (const char* smiles : {"C[n]1c[n]c2c(NC)[n]c(NC)[n]c21", "C[n]1c[n]c2cc3c(N)[n]c[n]c3cc21", "C[n]1cc[n]c1"}) {
    auto molecule = MoleculeFromSmiles(smiles);
    ASSERT_TRUE(KekulizeAromaticBonds(*molecule, false)) << smiles;
    const BondCensus census = Census(*molecule);
    EXPECT_FALSE(census.aromaticLeft) << smiles;
    EXPECT_EQ(census.doubles[2], 0) << smiles;
    for (int atom = 3; atom <= molecule->Count(); ++atom)
      if (molecule->HasRingBond(*molecule->Atom(atom))) {
        EXPECT_LE(census.doubles[atom], 1) << smiles << " " << atom;
      }
    EXPECT_EQ(molecule->GetAtomHCount(2), 0) << smiles;
  }
}

TEST(KekuleAssignment, TolerantSetsAsideBondsOutsideAromaticRings) {
  // Toluene with an aromatic bond to its methyl: refused, unless tolerant, which assigns the ring and
  // gives the side bond back (as a chain single, or aromatic again when the codes are restored).
  TChemSwitches& switches = ChemSwitches();
  const auto toluene = [] {
    auto molecule = MoleculeFromSmiles("c1ccccc1C");
    molecule->SetBondCode(6, 7, BondWrite::Replace, bond_code::kAromatic);
    return molecule;
  };
  auto strict = toluene();
  EXPECT_FALSE(KekulizeAromaticBonds(*strict, false));
  EXPECT_EQ(BondOrderOfCode(strict->GetBondCode(1, 2)), bond_order::kAromatic);
  for (const bool restore : {false, true}) {
    switches.KekuleTolerant = true;
    switches.KekuleRestoreAromaticCodes = restore;
    auto molecule = toluene();
    const bool assigned = KekulizeAromaticBonds(*molecule, false);
    switches.KekuleTolerant = false;
    switches.KekuleRestoreAromaticCodes = false;
    ASSERT_TRUE(assigned) << restore;
    for (int atom = 1; atom <= 6; ++atom) EXPECT_EQ(Census(*molecule).doubles[atom], 1) << restore << " " << atom;
    EXPECT_EQ(BondOrderOfCode(molecule->GetBondCode(6, 7)), restore ? bond_order::kAromatic : bond_order::kChainSingle);
  }
}

TEST(KekuleAssignment, FlaggedBondsOfRingsThatAreNotFullyFlagged) {
  // Indane with one aromatic bond in its five-ring: the bond loses its flag and comes out single, or stays
  // aromatic when partly flagged rings keep their aromatic codes.
  for (const bool keep : {false, true}) {
    auto indane = MoleculeFromSmiles("c1ccc2c(c1)CCC2");
    indane->SetBondCode(7, 8, BondWrite::Replace, bond_code::kAromatic);
    ChemSwitches().KekulePartialRingsAromatic = keep;
    const bool assigned = KekulizeAromaticBonds(*indane, false);
    ChemSwitches().KekulePartialRingsAromatic = false;
    ASSERT_TRUE(assigned) << keep;
    for (int atom = 1; atom <= 6; ++atom) EXPECT_EQ(Census(*indane).doubles[atom], 1) << keep << " " << atom;
    EXPECT_EQ(BondOrderOfCode(indane->GetBondCode(7, 8)), keep ? bond_order::kAromatic : bond_order::kRingSingle);
  }
}

TEST(KekuleAssignment, RefusedStructuresAreLeftAlone) {
  // an oxygen in a six-ring; a second ring system that cannot be assigned
  for (const char* smiles : {"c1ccocc1", "c1ccccc1.c1ccocc1", "c1ccc1"}) {
    auto molecule = MoleculeFromSmiles(smiles);
    auto before = TMolecule::CreateCopy(*molecule);
    EXPECT_FALSE(KekulizeAromaticBonds(*molecule, false)) << smiles;
    for (int atom = 1; atom <= molecule->Count(); ++atom)
      EXPECT_EQ(molecule->Atom(atom)->Neighbours, before->Atom(atom)->Neighbours) << smiles << " atom " << atom;
  }
}

TEST(KekuleAssignment, NothingToDoIsSuccess) {
  auto molecule = MoleculeFromSmiles("C1=CC=CC=C1");
  EXPECT_TRUE(KekulizeAromaticBonds(*molecule, true));
  molecule->Perceive();  // flags only
  EXPECT_TRUE(KekulizeAromaticBonds(*molecule, true));
}

TEST(KekuleAssignment, NitroGroupsAreWrittenOut) {
  auto both = MoleculeFromSmiles("c1ccccc1N(:O):O");
  ASSERT_TRUE(KekulizeAromaticBonds(*both, false));
  EXPECT_EQ(BondOrderOfCode(both->GetBondCode(7, 8)), bond_order::kChainDouble);
  EXPECT_EQ(BondOrderOfCode(both->GetBondCode(7, 9)), bond_order::kChainDouble);
  EXPECT_EQ(both->GetAtomCharge(7), 0);

  auto one = MoleculeFromSmiles("c1ccccc1N(:O)=O");
  ASSERT_TRUE(KekulizeAromaticBonds(*one, false));
  EXPECT_EQ(BondOrderOfCode(one->GetBondCode(7, 8)), bond_order::kChainSingle);
  EXPECT_EQ(one->GetAtomCharge(7), 1);
  EXPECT_EQ(one->GetAtomCharge(8), -1);
  EXPECT_EQ(one->GetAtomHCount(8), 0);
}

TEST(KekuleAssignment, CarboxylateKeepsItsCharge) {
  // Benzoate drawn with two aromatic C-O bonds and no hydrogens: the first oxygen takes the charge, and
  // that charge reaches the molecule, so the hydrogens fitted afterwards do not make it the acid.
  auto molecule = MoleculeFromSmiles("c1ccccc1C(:O):O");
  ASSERT_TRUE(KekulizeAromaticBonds(*molecule, false));
  EXPECT_EQ(BondOrderOfCode(molecule->GetBondCode(7, 8)), bond_order::kChainSingle);
  EXPECT_EQ(BondOrderOfCode(molecule->GetBondCode(7, 9)), bond_order::kChainDouble);
  EXPECT_EQ(molecule->GetAtomCharge(8), -1);
  EXPECT_EQ(molecule->GetAtomHCount(8), 0);
  EXPECT_EQ(molecule->GetAtomCharge(9), 0);
}

TEST(KekuleAssignment, SizeLimit) {
  std::string chain = "c1ccccc1";
  for (int i = 6; i < kKekuleMaxAtoms; ++i) chain += "C";
  auto largest = MoleculeFromSmiles(chain);
  ASSERT_EQ(largest->Count(), kKekuleMaxAtoms);
  EXPECT_TRUE(KekulizeAromaticBonds(*largest, false));
  auto tooLarge = MoleculeFromSmiles(chain + "C");
  EXPECT_FALSE(KekulizeAromaticBonds(*tooLarge, false));
  EXPECT_EQ(BondOrderOfCode(tooLarge->GetBondCode(1, 2)), bond_order::kAromatic);
}

}  // namespace
}  // namespace ventrolo
