#include "chem/molecule/molecule.h"

#include <gtest/gtest.h>

#include "chem/molecule/conn_matrix.h"
#include "chem/query/search_options.h"

namespace ventrolo {
namespace {

std::unique_ptr<TMolecule> Chain(int atoms) {
  auto molecule = std::make_unique<TMolecule>();
  for (int i = 0; i < atoms; ++i) molecule->AddAtom("c");
  for (int i = 1; i < atoms; ++i) molecule->SetBondCode(i, i + 1, BondWrite::Replace, bond_code::kChainSingle);
  return molecule;
}

TEST(Molecule, BondIsWrittenInBothTablesWithItsOppositeEnd) {
  auto chain = Chain(2);
  TMolecule& molecule = *chain;
  molecule.SetBondCode(1, 2, BondWrite::Add, 21);
  EXPECT_EQ(molecule.GetAtomSymbol(1), "C ");
  EXPECT_EQ(molecule.GetBondCode(1, 2), 5);  // the first entry still holds the single bond
  molecule.DeleteBond(1, 2);
  molecule.SetBondCode(1, 2, BondWrite::Add, 21);
  EXPECT_EQ(molecule.GetBondCode(1, 2), 21);
  EXPECT_EQ(molecule.GetBondCode(2, 1), 41);
  molecule.SetBondCode(2, 1, BondWrite::Replace, 41);
  EXPECT_EQ(molecule.GetBondCode(1, 2), 21);
  EXPECT_EQ(molecule.GetBondCode(2, 1), 41);
  EXPECT_EQ(molecule.NeighbourCount(1), 1);
  // The tag whose number is that of the entry holding the bond comes with the code.
  const int entry = FindNeighbourEntry(*molecule.Atom(1), 2);
  molecule.SetAtomTag(1, entry, 33);
  std::int32_t tag = -1;
  EXPECT_EQ(molecule.GetBondCode(1, 2, &tag), 21);
  EXPECT_EQ(tag, 33);
  EXPECT_EQ(molecule.GetBondCode(1, 1, &tag), 0);
  EXPECT_EQ(tag, 0);
}

TEST(Molecule, NewBondDoesNotInheritAnAromaticFlag) {
  auto chain = Chain(3);
  TMolecule& molecule = *chain;
  molecule.SetBondAromatic(1, 2);
  molecule.DeleteBond(1, 2);
  molecule.SetBondCode(1, 3, BondWrite::Replace, 1);
  EXPECT_FALSE(molecule.GetBondAromatic(1, 3));
  EXPECT_FALSE(molecule.GetBondAromatic(3, 1));
  molecule.SetBondAromatic(1, 3);
  molecule.SetBondCode(1, 3, BondWrite::Replace, 2);
  EXPECT_TRUE(molecule.GetBondAromatic(1, 3)) << "a replaced entry keeps its flag";
}

TEST(Molecule, FullTableLeavesNoOneSidedBond) {
  TMolecule molecule;
  molecule.AddAtom("C");
  for (int i = 0; i < kMaxNeighbours + 1; ++i) molecule.AddAtom("H");
  for (int i = 2; i <= kMaxNeighbours + 1; ++i) EXPECT_TRUE(molecule.SetBondCodeChecked(1, i, true, 1));
  const int last = kMaxNeighbours + 2;
  EXPECT_FALSE(molecule.SetBondCodeChecked(1, last, true, 1));
  EXPECT_FALSE(molecule.IsBonded(1, last));
  EXPECT_FALSE(molecule.IsBonded(last, 1));
  EXPECT_EQ(molecule.NeighbourCount(last), 0);
  // A full table still takes a new code for a bond it holds; an atom never bonds to itself.
  EXPECT_TRUE(molecule.SetBondCode(1, kMaxNeighbours + 1, BondWrite::Replace, 2));
  EXPECT_EQ(molecule.GetBondOrder(kMaxNeighbours + 1, 1), 2);
  EXPECT_FALSE(molecule.SetBondCode(1, last, BondWrite::Add, 1));
  EXPECT_FALSE(molecule.SetBondCodeChecked(2, 2, true, 1));
  EXPECT_FALSE(molecule.SetBondCode(1, last + 1, BondWrite::Replace, 1));
}

TEST(Molecule, InvalidNumbersChangeNothing) {
  auto chain = Chain(2);
  TMolecule& molecule = *chain;
  const TMolConnectionMatrix* matrix = &molecule.GetConnMatrix();
  molecule.SetBondCode(1, 1, BondWrite::Replace, 1);
  molecule.SetBondCode(0, 2, BondWrite::Replace, 1);
  molecule.SetBondCode(1, 3, BondWrite::Replace, 1);
  EXPECT_EQ(&molecule.GetConnMatrix(), matrix) << "the matrix stays";
  EXPECT_EQ(molecule.GetAtomCharge(7), 0);
  molecule.SetAtomHCount(1, 255);
  EXPECT_EQ(molecule.GetAtomHCount(1), 0);
  EXPECT_TRUE(molecule.GetConnMatrix().IsConnected(1, 2));
}

TEST(Molecule, EntriesBehindAGapStillCount) {
  auto chain = Chain(4);
  TMolecule& molecule = *chain;
  molecule.SetBondCode(2, 4, BondWrite::Replace, 1);
  molecule.Atom(2)->Entry(1).Atom = 0;  // a gap before occupied entries
  EXPECT_EQ(molecule.NeighbourCount(2), 2);
  EXPECT_TRUE(molecule.IsBonded(2, 4));
  EXPECT_TRUE(molecule.GetConnMatrix().IsConnected(2, 4));
}

TEST(Molecule, ValenceCountsChargesAsChemistsDo) {
  TMolecule molecule;
  TAtom& carbon = molecule.AddAtom("C");
  carbon.Charge = 1;
  for (int i = 0; i < 3; ++i) {
    molecule.AddAtom("C");
    molecule.SetBondCode(1, molecule.Count(), BondWrite::Replace, 1);
  }
  EXPECT_EQ(AtomValence(*molecule.Atom(1)), 4);
  TMolecule ammonium;
  ammonium.AddAtom("N").Charge = 1;
  for (int i = 0; i < 4; ++i) {
    ammonium.AddAtom("C");
    ammonium.SetBondCode(1, ammonium.Count(), BondWrite::Replace, 1);
  }
  EXPECT_EQ(AtomValence(*ammonium.Atom(1)), 3);
}

TEST(Molecule, TagsOutsideTheirRangeAreIgnored) {
  auto chain = Chain(3);
  TMolecule& molecule = *chain;
  molecule.SetAtomTag(2, 4, 7);
  molecule.SetAtomTag(2, 13, 9);
  std::vector<std::int32_t> values{5};
  molecule.TagToDynArray(13, values);
  EXPECT_EQ(values, std::vector<std::int32_t>(4, 0));
  molecule.TagToDynArray(4, values);
  EXPECT_EQ(values, (std::vector<std::int32_t>{0, 0, 7, 0}));
  EXPECT_EQ(molecule.FindAtomByTag(4, 7), 2);
  EXPECT_EQ(molecule.GetAtomTag(2, 4), 7);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(Molecule, StereoCentreFlagsAnswerInPlaceOfTheTest) {
  auto molecule = Chain(3);
  const std::vector<std::uint8_t> flags{0, 1, 0};
  molecule->StereoCentreFlags = &flags;
  EXPECT_TRUE(molecule->IsStereoCentreCached(1));
  EXPECT_FALSE(molecule->IsStereoCentreCached(2));
  EXPECT_FALSE(molecule->IsStereoCentreCached(3)) << "beyond the flags";
  molecule->StereoCentreFlags = nullptr;
}

TEST(Molecule, SearchOptionsNestAndReachTheMoleculesThatTravelWithIt) {
  auto molecule = Chain(2);
  molecule->GetCompanions().Push(Chain(1));
  TMolecule& companion = *molecule->GetCompanions().At(0);
  molecule->SetExpandedMolecule(Chain(3));
  TMolSearchOptions outer;
  TMolSearchOptions inner;
  molecule->PushSearchOptions(&outer);
  molecule->PushSearchOptions(&inner);
  EXPECT_EQ(companion.SearchOptions(), &inner);
  EXPECT_EQ(molecule->ExpandedMolecule()->SearchOptions(), &inner);
  EXPECT_EQ(molecule->PopSearchOptions(), &outer);
  EXPECT_EQ(companion.SearchOptions(), &outer);
  EXPECT_EQ(molecule->PopSearchOptions(), nullptr);
  EXPECT_EQ(molecule->PopSearchOptions(), nullptr) << "an empty stack gives the defaults";
  EXPECT_EQ(molecule->ExpandedMolecule()->SearchOptions(), nullptr);
}

TEST(Molecule, CopiesCarryTextsCompanionsAndNotTheExpandedMolecule) {
  auto molecule = Chain(3);
  molecule->StoredText = "kept";
  molecule->KeyText = "C3";
  molecule->KeyStereoMarks = true;
  molecule->GetCompanions().Push(Chain(2));
  molecule->SetExpandedMolecule(Chain(5));
  auto copy = molecule->Clone();
  EXPECT_EQ(copy->Count(), 3);
  EXPECT_EQ(copy->StoredText, "kept");
  EXPECT_EQ(copy->KeyText, "C3");
  EXPECT_TRUE(copy->KeyStereoMarks);
  ASSERT_NE(copy->Companions(), nullptr);
  EXPECT_EQ(copy->Companions()->At(0)->Count(), 2);
  EXPECT_EQ(copy->ExpandedMolecule(), nullptr);
  EXPECT_TRUE(copy->IsBonded(2, 3));

  molecule->SetAtomLabel(1, "");
  EXPECT_NE(molecule->ExpandedMolecule(), nullptr) << "an unchanged label keeps the expanded molecule";
  molecule->SetAtomLabel(1, "Ph");
  EXPECT_EQ(molecule->ExpandedMolecule(), nullptr);

  molecule->Clear();
  EXPECT_EQ(molecule->Count(), 0);
  EXPECT_FALSE(molecule->KeyText);
  EXPECT_EQ(molecule->StoredText, "kept");
  EXPECT_EQ(molecule->Companions(), nullptr);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(Molecule, NormalizeNumbersFragmentsAndCountsTheirHeavyAtoms) {
  TMolecule molecule;
  for (const char* symbol : {"C", "O", "H", "N", "H"}) molecule.AddAtom(symbol);
  molecule.SetBondCode(1, 2, BondWrite::Replace, 1);
  molecule.SetBondCode(2, 3, BondWrite::Replace, 1);
  molecule.SetBondCode(4, 5, BondWrite::Replace, 1);
  molecule.Normalize({});
  EXPECT_TRUE(molecule.Prepared);
  EXPECT_EQ(molecule.FragmentCount, 2);
  EXPECT_EQ(molecule.FragmentSizes, (std::vector<std::int32_t>{1, 2})) << "fragment 1 holds the last atom";
  molecule.FragmentSizes.clear();
  molecule.Normalize({});
  EXPECT_TRUE(molecule.FragmentSizes.empty()) << "a prepared molecule is left alone";
  molecule.Normalize({.force = true, .perceive = true});
  EXPECT_EQ(molecule.FragmentSizes.size(), 2u);
  EXPECT_TRUE(molecule.HasRingData());
}

}  // namespace
}  // namespace ventrolo
