#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "build_molecule.h"
#include "chem/switches.h"

namespace ventrolo {
namespace {

using test::BuildMolecule;

/// Sets the process switches for one test and restores them after it.
class SwitchesFixture : public ::testing::Test {
 protected:
  void TearDown() override { ChemSwitches() = saved_; }
  TChemSwitches saved_ = ChemSwitches();
};

using AtomNumbering = SwitchesFixture;

TEST_F(AtomNumbering, AppendingShiftsNumbersAndBonds) {
  auto molecule = BuildMolecule({"C", "C", "C", "C", "C"}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  auto added = BuildMolecule({"O", "N", "S"}, {{1, 2, bond_code::kWedge}, {2, 3}});
  AtomMap map;
  EXPECT_TRUE(molecule->AppendMolecule(*added, &map));
  EXPECT_EQ(map, (AtomMap{0, 6, 7, 8}));
  ASSERT_EQ(molecule->Count(), 8);
  EXPECT_EQ(molecule->Atom(8)->AtomNo, 8);
  EXPECT_EQ(molecule->GetBondCode(6, 7), bond_code::kWedge);
  EXPECT_EQ(molecule->GetBondCode(7, 6), OppositeBondCode(bond_code::kWedge));
  EXPECT_TRUE(molecule->IsBonded(8, 7));
  EXPECT_FALSE(molecule->AppendMolecule(TMolecule()));
}

TEST_F(AtomNumbering, DeletingAnAtomCutsItsBonds) {
  ChemSwitches().CutBondsAddHydrogens = true;
  auto propane = BuildMolecule({"C", "C", "C"}, {{1, 2}, {2, 3}});
  propane->Atom(1)->HCount = 3;
  propane->DeleteAtom(2, false);
  ASSERT_EQ(propane->Count(), 2);
  EXPECT_EQ(propane->GetAtomHCount(1), 4);
  EXPECT_EQ(propane->GetAtomHCount(2), 1);
  EXPECT_EQ(propane->Atom(2)->AtomNo, 2);
  EXPECT_EQ(propane->NeighbourCount(1), 0);

  ChemSwitches().CutBondsAddHydrogens = false;
  ChemSwitches().NoChargeValue = 99;
  auto marked = BuildMolecule({"C", "C", "C"}, {{1, 2}, {2, 3}});
  marked->DeleteAtom(2, true);
  EXPECT_EQ(marked->GetAtomCharge(1), 99);
  EXPECT_EQ(marked->GetAtomCharge(2), 99);
  marked->DeleteAtom(7, true);
  EXPECT_EQ(marked->Count(), 2);
}

TEST_F(AtomNumbering, FragmentOfMarkedAtomsCutsTheirOtherBonds) {
  ChemSwitches().CutBondsAddHydrogens = true;
  auto chain = BuildMolecule({"C", "N", "C", "O"}, {{1, 2}, {2, 3, bond_code::kChainDouble}, {3, 4}});
  auto unit = std::make_unique<TMolDataMonomer>();
  unit->AddAtom(3);
  unit->AddAtom(4);
  chain->GetMonomers().Insert(std::move(unit));
  chain->GetBondDrawStyles().Insert(std::make_unique<TMolDataBondDrawStyle>(3, 4, 1));
  const std::vector<std::int32_t> marks{0, 0, 7, 0, 7};
  auto fragment = TMolecule::CreateFragment(*chain, false, 7, marks);
  ASSERT_EQ(fragment->Count(), 2);
  EXPECT_EQ(fragment->GetAtomSymbol(1), "N ");
  EXPECT_EQ(fragment->GetAtomSymbol(2), "O ");
  EXPECT_FALSE(fragment->IsBonded(1, 2));
  EXPECT_EQ(fragment->GetAtomHCount(1), 3) << "a single and a double bond were cut";
  EXPECT_EQ(fragment->GetAtomHCount(2), 1);
  EXPECT_EQ(fragment->Atom(2)->Entry(1).Atom, 0) << "the cut entry is empty";
  ASSERT_TRUE(fragment->HasMonomers());
  EXPECT_EQ(fragment->Monomers()->At(0)->Atoms(), (std::vector<std::uint16_t>{2}));
  EXPECT_EQ(fragment->BondDrawStyles()->Count(), 0) << "the styled bond left the fragment";
  EXPECT_EQ(chain->Count(), 4) << "the source keeps its atoms";
  EXPECT_THROW(TMolecule::CreateFragment(*chain, false, 3, marks), EFail);
}

TEST_F(AtomNumbering, PackingLeavesEntriesOfDeletedAtomsEmpty) {
  auto molecule = BuildMolecule({"C", "O", "N"}, {{1, 2}, {1, 3}});
  molecule->PackDeletedAtoms(false);
  EXPECT_EQ(molecule->Count(), 3);
  molecule->Atom(2)->AtomNo = 0;
  molecule->PackDeletedAtoms(false);
  ASSERT_EQ(molecule->Count(), 2);
  EXPECT_EQ(molecule->NeighbourCount(1), 1);
  EXPECT_TRUE(molecule->IsBonded(1, 2));
  EXPECT_EQ(molecule->GetAtomSymbol(2), "N ");
}

TEST_F(AtomNumbering, BlankAtomBecomesADirectBondKeepingTheMarkDirection) {
  // A - x - B with a wedge whose narrow end is at A: the joined bond is a wedge from A to B.
  auto molecule = BuildMolecule({"C", " ", "O"}, {{1, 2, bond_code::kWedge}, {2, 3}});
  EXPECT_TRUE(molecule->RemoveBlankAtoms(false));
  ASSERT_EQ(molecule->Count(), 2);
  EXPECT_EQ(molecule->GetBondCode(1, 2), bond_code::kWedge);
  EXPECT_EQ(molecule->GetBondCode(2, 1), OppositeBondCode(bond_code::kWedge));

  // Drawn the other way: the wedge's narrow end at the blank atom, so B sees it from its wide end.
  auto reversed = BuildMolecule({"C", " ", "O"}, {{2, 1, bond_code::kWedge}, {2, 3}});
  reversed->RemoveBlankAtoms(false);
  EXPECT_EQ(reversed->GetBondCode(1, 2), OppositeBondCode(bond_code::kWedge));
}

TEST_F(AtomNumbering, TerminalBlankAtomStaysUnlessForced) {
  auto molecule = BuildMolecule({"C", " "}, {{1, 2}});
  EXPECT_TRUE(molecule->RemoveBlankAtoms(false));
  EXPECT_EQ(molecule->Count(), 2);
  EXPECT_TRUE(molecule->RemoveBlankAtoms(true));
  EXPECT_EQ(molecule->Count(), 1);
  EXPECT_EQ(molecule->GetAtomHCount(1), 1) << "the cut bond becomes a hydrogen";
  EXPECT_FALSE(ChemSwitches().CutBondsAddHydrogens) << "the switch gets its value back";
}

}  // namespace
}  // namespace ventrolo
