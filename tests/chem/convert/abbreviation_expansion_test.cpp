#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "chem/convert/abbreviation_expansion.h"
#include "chem/convert/clean_dll.h"
#include "chem/molecule/molecule.h"
#include "engines/layout/layout_module.h"

namespace ventrolo {
namespace {

/// A carbon at the origin bonded to a labelled atom to its right, the bond drawn with the given code.
std::unique_ptr<TMolecule> LabelledMethyl(std::string_view label, std::int32_t code) {
  auto molecule = std::make_unique<TMolecule>();
  TAtom& carbon = molecule->AddAtom("C");
  carbon.HCount = 3;
  TAtom& labelled = molecule->AddAtom("C");
  labelled.X = 1000;
  labelled.Y = 0;
  molecule->SetAtomLabel(2, label);
  molecule->SetBondCode(1, 2, BondWrite::Replace, code);
  return molecule;
}

class AbbreviationExpansion : public testing::Test {
 protected:
  void SetUp() override { RegisterLayoutEngine(); }
};

TEST_F(AbbreviationExpansion, TheGroupTakesThePlaceAndDirectionOfTheOldBond) {
  auto molecule = LabelledMethyl("Ph", bond_code::kChainSingle);
  ASSERT_TRUE(ExpandAllAbbreviations(*molecule));
  ASSERT_EQ(molecule->Count(), 7);
  int attached = 0;
  for (const TNeighbourEntry& entry : molecule->Atom(1)->Neighbours) {
    if (entry.IsOccupied()) attached = entry.Atom;
  }
  ASSERT_NE(attached, 0);
  const double dx = molecule->Atom(attached)->X - molecule->Atom(1)->X;
  const double dy = molecule->Atom(attached)->Y - molecule->Atom(1)->Y;
  EXPECT_NEAR(std::hypot(dx, dy), 10000, 1500);
  EXPECT_GT(dx, 0);
  EXPECT_NEAR(dy / dx, 0, 0.1);
  EXPECT_EQ(molecule->GetAtomHCount(attached), 0);
}

TEST_F(AbbreviationExpansion, TheNewBondKeepsTheWedgeOfTheOldOne) {
  auto molecule = LabelledMethyl("Ph", bond_code::kWedge);
  ASSERT_TRUE(ExpandAbbreviationAtom(*molecule, 2));
  int attached = 0;
  for (const TNeighbourEntry& entry : molecule->Atom(1)->Neighbours) {
    if (entry.IsOccupied()) attached = entry.Atom;
  }
  EXPECT_EQ(molecule->GetBondCode(1, attached), bond_code::kWedge);
}

TEST_F(AbbreviationExpansion, AtomsWithoutAGroupOrANeighbourStayAsTheyAre) {
  auto unknown = LabelledMethyl("Xyzzy", bond_code::kChainSingle);
  EXPECT_FALSE(ExpandAllAbbreviations(*unknown));
  EXPECT_EQ(unknown->Count(), 2);
  auto alone = std::make_unique<TMolecule>();
  alone->AddAtom("C");
  alone->SetAtomLabel(1, "Ph");
  EXPECT_FALSE(ExpandAbbreviationAtom(*alone, 1));
  EXPECT_FALSE(ExpandAbbreviationAtom(*alone, 5));
}

TEST_F(AbbreviationExpansion, EveryLabelIsExpandedAndNoneWithoutTheLibrary) {
  auto twoLabels = [] {
    auto molecule = LabelledMethyl("Ph", bond_code::kChainSingle);
    molecule->Atom(1)->HCount = 2;
    TAtom& second = molecule->AddAtom("C");
    second.X = -1000;
    molecule->SetAtomLabel(3, "Ph");
    molecule->SetBondCode(1, 3, BondWrite::Replace, bond_code::kChainSingle);
    return molecule;
  };
  // The second label is found again after the first expansion renumbered the atoms.
  auto molecule = twoLabels();
  ASSERT_TRUE(ExpandAllAbbreviations(*molecule));
  EXPECT_EQ(molecule->Count(), 13);
  EXPECT_EQ(AtomNeighbourCount(*molecule->Atom(1)), 2);
  // A library of that name without its entries: nothing is expanded and nothing moves.
  sys::RegisterBuiltinModule(CleanLibraryName(), {});
  auto kept = twoLabels();
  EXPECT_FALSE(ExpandAllAbbreviations(*kept));
  EXPECT_EQ(kept->Count(), 3);
  EXPECT_EQ(kept->Atom(2)->X, 1000);
  EXPECT_EQ(kept->Atom(3)->X, -1000);
  RegisterLayoutEngine();
}

}  // namespace
}  // namespace ventrolo
