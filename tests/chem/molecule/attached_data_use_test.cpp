// How the molecule carries its attached data through streams, appending, deletion and fragments.
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "build_molecule.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule_iterator.h"

namespace ventrolo {
namespace {

using test::BuildMolecule;

void AddUnit(TMolecule& molecule, std::initializer_list<std::uint16_t> atoms) {
  auto unit = std::make_unique<TMolDataMonomer>();
  for (std::uint16_t atom : atoms) unit->AddAtom(atom);
  unit->BottomLabel = "n";
  molecule.GetMonomers().Insert(std::move(unit));
}

void AddSpecialBond(TMolecule& molecule, std::initializer_list<std::uint16_t> first,
                    std::initializer_list<std::uint16_t> second) {
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  for (std::uint16_t atom : first) bond->End1.AddAtom(atom);
  for (std::uint16_t atom : second) bond->End2.AddAtom(atom);
  molecule.GetSpecialBonds().Insert(std::move(bond));
}

std::vector<std::uint16_t> UnitAtoms(const TMolecule& molecule, int unit) {
  return molecule.Monomers()->At(unit)->Atoms();
}

TEST(AttachedDataUse, StreamRoundTrip) {
  auto molecule = BuildMolecule({"C", "C", "O"}, {{1, 2}, {2, 3}});
  AddUnit(*molecule, {1, 2});
  AddSpecialBond(*molecule, {3}, {1, 2});
  molecule->GetBondDrawStyles().Insert(std::make_unique<TMolDataBondDrawStyle>(2, 1, 7));
  TMemStream stream;
  molecule->StoreToStream(stream, true);
  stream.SeekTo(0);
  auto copy = TMolecule::CreateFromStream(stream);
  ASSERT_TRUE(copy->HasMonomers());
  EXPECT_EQ(UnitAtoms(*copy, 0), (std::vector<std::uint16_t>{1, 2}));
  ASSERT_TRUE(copy->HasAnySpecialBond());
  EXPECT_EQ(copy->SpecialBonds()->At(0)->End2.Atoms(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(copy->BondDrawStyles()->At(0)->Style, 7);
  EXPECT_TRUE(copy->HasMultiAtomSpecialBonds());
}

TEST(AttachedDataUse, AppendingShiftsTheAttachedAtoms) {
  auto molecule = BuildMolecule({"C", "C", "C", "C", "C"}, {{1, 2}});
  AddUnit(*molecule, {1});
  auto added = BuildMolecule({"O", "N", "S"}, {{1, 2}, {2, 3}});
  AddUnit(*added, {2, 3});
  AddSpecialBond(*added, {1}, {2, 3});
  added->GetBondDrawStyles().Insert(std::make_unique<TMolDataBondDrawStyle>(1, 2, 3));
  auto charge = std::make_unique<TMolDataDistrCharge>(-1);
  charge->AddAtom(1);
  charge->AddAtom(3);
  added->GetDistrCharges().Insert(std::move(charge));
  ASSERT_TRUE(molecule->AppendMolecule(*added));
  ASSERT_EQ(molecule->Monomers()->Count(), 2);
  EXPECT_EQ(UnitAtoms(*molecule, 1), (std::vector<std::uint16_t>{7, 8}));
  EXPECT_EQ(molecule->SpecialBonds()->At(0)->End1.Atoms(), (std::vector<std::uint16_t>{6}));
  EXPECT_EQ(molecule->BondDrawStyles()->At(0)->Atom1, 6);
  EXPECT_EQ(molecule->BondDrawStyles()->At(0)->Atom2, 7);
  EXPECT_EQ(molecule->DistrCharges()->At(0)->Atoms(), (std::vector<std::uint16_t>{6, 8}));
}

TEST(AttachedDataUse, DeletingAtomsRenumbersAndDropsWhatLostItsAtoms) {
  auto molecule = BuildMolecule({"C", "C", "C", "C"}, {{1, 2}, {2, 3}, {3, 4}});
  AddUnit(*molecule, {2});
  AddUnit(*molecule, {2, 3, 4});
  AddSpecialBond(*molecule, {2}, {4});
  molecule->GetBondDrawStyles().Insert(std::make_unique<TMolDataBondDrawStyle>(1, 2, 1));
  molecule->GetBondDrawStyles().Insert(std::make_unique<TMolDataBondDrawStyle>(3, 4, 2));
  molecule->DeleteAtom(2, false);
  ASSERT_EQ(molecule->Monomers()->Count(), 1);
  EXPECT_EQ(UnitAtoms(*molecule, 0), (std::vector<std::uint16_t>{2, 3}));
  EXPECT_FALSE(molecule->HasAnySpecialBond());
  ASSERT_EQ(molecule->BondDrawStyles()->Count(), 1);
  EXPECT_EQ(molecule->BondDrawStyles()->At(0)->Style, 2);
  EXPECT_EQ(molecule->BondDrawStyles()->At(0)->Atom1, 2);
}

TEST(AttachedDataUse, SpecialBondsAndUnitsJoinFragments) {
  // A ferrocene-like join: atom 1 bonded through a special bond to the set 2, 3 of another part.
  auto molecule = BuildMolecule({"FE", "C", "C", "O"}, {{2, 3}});
  AddSpecialBond(*molecule, {1}, {2, 3});
  EXPECT_EQ(FindFragments(*molecule, {}), 3);
  EXPECT_EQ(FindFragments(*molecule, {.viaSpecialBonds = true}), 2);
  AddUnit(*molecule, {3, 4});
  EXPECT_EQ(FindFragments(*molecule, {.viaSpecialBonds = true, .viaMonomers = true}), 1);
  NumberFragments(*molecule, true);
  EXPECT_EQ(molecule->FragmentCount, 2) << "polymer units do not join fragments here";
  EXPECT_EQ(molecule->NeighbourCount(1, true), 1);
  EXPECT_EQ(molecule->NeighbourCount(2, true), 1);
}

TEST(AttachedDataUse, IteratorWalksSpecialBondsAndUnits) {
  auto molecule = BuildMolecule({"C", "C", "C"}, {{1, 2}});
  TMoleculeIterator iterator(molecule.get());
  int calls = 0;
  iterator.SetMode(IterationMode::SpecialBonds);
  iterator.ForEach([&](MoleculeElement) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(molecule->SpecialBonds(), nullptr) << "walking creates no list";
  AddSpecialBond(*molecule, {3}, {1});
  iterator.ForEach([&](MoleculeElement) { ++calls; });
  EXPECT_EQ(calls, 0) << "special bonds between single atoms are not walked";
  AddSpecialBond(*molecule, {3}, {1, 2});
  AddUnit(*molecule, {1, 2});
  iterator.ForEach([&](MoleculeElement element) { calls += std::holds_alternative<TMolDataSpecialBond*>(element); });
  iterator.SetMode(IterationMode::Monomers);
  iterator.ForEach([&](MoleculeElement element) { calls += std::holds_alternative<TMolDataMonomer*>(element); });
  EXPECT_EQ(calls, 3) << "once a special bond has several atoms at an end, every special bond is walked";
}

TEST(AttachedDataUse, NormalizeWritesUnitAndChargeTexts) {
  auto molecule = BuildMolecule({"C", "C", "C"}, {{1, 2}, {2, 3}});
  AddUnit(*molecule, {2});
  auto charge = std::make_unique<TMolDataDistrCharge>(1);
  charge->AddAtom(3);
  molecule->GetDistrCharges().Insert(std::move(charge));
  molecule->Normalize({.perceive = true});
  EXPECT_FALSE(molecule->Atom(2)->MonomerLabel.empty());
  EXPECT_TRUE(molecule->Atom(1)->MonomerLabel.empty());
  EXPECT_FALSE(molecule->Atom(3)->ChargeText.empty());
  EXPECT_FALSE(molecule->SingleMonomerLink) << "atoms 1 and 3 both link to the unit";
  EXPECT_TRUE(molecule->HasChargedDistributions());
}

}  // namespace
}  // namespace ventrolo
