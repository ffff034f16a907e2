#include <gtest/gtest.h>

#include <string>

#include "chem/perception/aromatic_conversion.h"
#include "chem/perception/ring.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

using test::MoleculeFromSmiles;

constexpr int kTagFixedHydrogens = 5;

int DoublesAt(const TMolecule& molecule, int atom) {
  int doubles = 0;
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    const int order = BondOrderOfCode(entry.Code);
    doubles += entry.IsOccupied() && (order == 2 || order == 6);
  }
  return doubles;
}

bool AnyAromaticCode(const TMolecule& molecule) {
  for (int atom = 1; atom <= molecule.Count(); ++atom)
    for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours)
      if (entry.IsOccupied() && entry.Code == bond_code::kAromatic) return true;
  return false;
}

TEST(AromaticConversion, BenzeneAndFusedRingsAlternate) {
  for (const char* smiles : {"c1ccccc1", "c1ccc2ccccc2c1", "c1ccc2cc3ccccc3cc2c1", "c1ccncc1", "Cc1ccccc1C(=O)O"}) {
    auto molecule = MoleculeFromSmiles(smiles);
    ASSERT_TRUE(ConvertAromaticToKekuleSimple(*molecule, {})) << smiles;
    EXPECT_FALSE(AnyAromaticCode(*molecule)) << smiles;
    for (int atom = 1; atom <= molecule->Count(); ++atom)
      if (molecule->HasRingBond(*molecule->Atom(atom))) {
        EXPECT_EQ(DoublesAt(*molecule, atom), 1) << smiles << " " << atom;
      }
  }
}

TEST(AromaticConversion, PyrroleWithoutItsHydrogenNeedsASaturatedAtom) {
  auto refused = MoleculeFromSmiles("c1ccnc1");
  EXPECT_FALSE(ConvertAromaticToKekuleSimple(*refused, {}));
  EXPECT_TRUE(AnyAromaticCode(*refused));

  auto molecule = MoleculeFromSmiles("c1ccnc1");
  const KekuleConversionResult result =
      ConvertAromaticToKekule(*molecule, {.addHydrogens = true, .limitSaturated = true, .maxSaturated = 1});
  ASSERT_TRUE(result.converted);
  EXPECT_EQ(result.addedHydrogens, 1);
  EXPECT_EQ(result.maxSaturatedCount, 1);
  EXPECT_EQ(molecule->GetAtomHCount(4), 1);
  EXPECT_EQ(DoublesAt(*molecule, 4), 0);
  EXPECT_FALSE(AnyAromaticCode(*molecule));
}

TEST(AromaticConversion, HydrogensAreJudgedBeforeSideBondsAreRewritten) {
  // A methyl on one aromatic bond with a zero-order bond to the nitrogen of a pyrrole lacking its hydrogen:
  // the side bond becomes single only after the nitrogen has been given its hydrogen.
  auto molecule = MoleculeFromSmiles("Cc1ccccc1.c1ccnc1");
  constexpr int kMethyl = 1, kNitrogen = 11;
  ASSERT_EQ(molecule->GetAtomSymbol(kNitrogen), "N ");
  molecule->SetBondCode(kMethyl, 2, BondWrite::Replace, bond_code::kAromatic);
  molecule->SetBondCode(kMethyl, kNitrogen, BondWrite::Replace, bond_order::kChainZero);
  molecule->Atom(kMethyl)->HCount = 3;
  molecule->SetAtomTag(kMethyl, kTagFixedHydrogens, 1);
  molecule->Atom(kNitrogen)->HCount = 0;
  const KekuleConversionResult result = ConvertAromaticToKekule(*molecule, {.addHydrogens = true, .maxSaturated = 1});
  ASSERT_TRUE(result.converted);
  EXPECT_EQ(molecule->GetAtomHCount(kNitrogen), 1);
  EXPECT_EQ(result.addedHydrogens, 1);
  EXPECT_EQ(molecule->GetBondCode(kMethyl, kNitrogen), bond_code::kChainSingle) << "the side bond is single afterwards";
  EXPECT_FALSE(AnyAromaticCode(*molecule));
}

TEST(AromaticConversion, HeteroatomsThatDonateStaySingle) {
  // The donor is saturated and keeps the hydrogen it has; none is added where it carries one.
  for (const char* smiles : {"c1cc[nH]c1", "c1ccoc1", "c1ccsc1", "c1ccc2[nH]ccc2c1", "c1cc[SH]c1"}) {
    auto molecule = MoleculeFromSmiles(smiles);
    const KekuleConversionResult result = ConvertAromaticToKekule(*molecule, {.addHydrogens = true, .maxSaturated = 1});
    ASSERT_TRUE(result.converted) << smiles;
    EXPECT_EQ(result.addedHydrogens, 0) << smiles;
    EXPECT_FALSE(AnyAromaticCode(*molecule)) << smiles;
    for (int atom = 1; atom <= molecule->Count(); ++atom)
      if (molecule->GetAtomSymbol(atom) != atom_symbol::kCarbon) {
        EXPECT_EQ(DoublesAt(*molecule, atom), 0) << smiles << " " << atom;
      }
  }
}

TEST(AromaticConversion, OnlyFixedHydrogensTakeValence) {
  // A thiophene sulphur that reading the aromatic bonds gave a hydrogen: counted, the hydrogen would let
  // the sulphur reach valence 4 and take a double bond. Marked as fixed (tag 5), a pyrrole hydrogen fills
  // the nitrogen, which then alternates without a saturated atom.
  auto thiophene = MoleculeFromSmiles("c1cc[SH]c1");
  ASSERT_TRUE(ConvertAromaticToKekuleSimple(*thiophene, {}));
  EXPECT_EQ(DoublesAt(*thiophene, 4), 0);
  for (const int carbon : {1, 2, 3, 5}) EXPECT_EQ(DoublesAt(*thiophene, carbon), 1) << carbon;

  auto pyrrole = MoleculeFromSmiles("c1cc[nH]c1");
  EXPECT_FALSE(ConvertAromaticToKekuleSimple(*pyrrole, {}));
  pyrrole->SetAtomTag(4, kTagFixedHydrogens, 1);
  ASSERT_TRUE(ConvertAromaticToKekuleSimple(*pyrrole, {}));
  EXPECT_EQ(DoublesAt(*pyrrole, 4), 0);
}

TEST(AromaticConversion, AromaticBondsArePerceivedThroughTheirKekuleForm) {
  struct Case {
    const char* smiles;
    int aromaticAtoms;
  };
  const Case cases[] = {
      {"Cc1ccccc1", 6},   {"c1ccncc1", 6},        {"c1cc[nH]c1", 5},
      {"c1ccsc1", 5},     {"c1ccc2ccccc2c1", 10}, {"c1ccccc1-c1ccccc1", 12},
      {"C1=CC=CC=C1", 6}, {"O=c1cc[nH]cc1", 0},  // a pyridone: the Kekulé form has no Hückel ring
      {"c1cccc1", 0},  // no Kekulé form without a saturated carbon, and then no aromatic ring
  };
  for (const Case& c : cases) {
    auto molecule = MoleculeFromSmiles(c.smiles);
    molecule->Perceive();
    int aromatic = 0;
    for (int atom = 1; atom <= molecule->Count(); ++atom) aromatic += molecule->IsAromaticAtom(*molecule->Atom(atom));
    EXPECT_EQ(aromatic, c.aromaticAtoms) << c.smiles;
    bool anyRing = false;
    molecule->Rings->ForEach([&](const TRing& ring) { anyRing = anyRing || ring.Aromatic; });
    EXPECT_EQ(anyRing, c.aromaticAtoms > 0) << c.smiles;
    EXPECT_EQ(molecule->Count() > 0 && AnyAromaticCode(*molecule), std::string(c.smiles).find('c') != std::string::npos)
        << "the bonds stay as the file gives them: " << c.smiles;
  }
}

TEST(AromaticConversion, NoAromaticBondsIsSuccessWithoutChange) {
  auto molecule = MoleculeFromSmiles("C1=CC=CC=C1");
  auto before = TMolecule::CreateCopy(*molecule);
  EXPECT_TRUE(ConvertAromaticToKekuleSimple(*molecule, {}));
  for (int atom = 1; atom <= molecule->Count(); ++atom)
    EXPECT_EQ(molecule->Atom(atom)->Neighbours, before->Atom(atom)->Neighbours);
}

TEST(AromaticConversion, SystemsOfOneFragmentOrConnectedGroups) {
  // Two rings joined by a chain: one system per fragment unless systems follow aromatic bonds. A
  // failing system (pyrrole without its hydrogen) then costs only itself.
  auto whole = MoleculeFromSmiles("c1ccccc1CCc1ccnc1");
  EXPECT_FALSE(ConvertAromaticToKekuleSimple(*whole, {}));
  auto connected = MoleculeFromSmiles("c1ccccc1CCc1ccnc1");
  EXPECT_TRUE(ConvertAromaticToKekuleSimple(*connected, {.connectedSystems = true}));
  EXPECT_EQ(DoublesAt(*connected, 1), 1);
  EXPECT_EQ(BondOrderOfCode(connected->GetBondCode(9, 10)), bond_order::kAromatic);
}

TEST(AromaticConversion, MoleculesBeyond255Atoms) {
  // The masks follow the molecule's size: atoms numbered above 255 convert like any other.
  std::string smiles;
  for (int i = 0; i < 300; ++i) smiles += "C";
  smiles += "c1ccccc1";
  auto molecule = MoleculeFromSmiles(smiles);
  ASSERT_EQ(molecule->Count(), 306);
  ASSERT_TRUE(ConvertAromaticToKekuleSimple(*molecule, {}));
  for (int atom = 301; atom <= 306; ++atom) EXPECT_EQ(DoublesAt(*molecule, atom), 1) << atom;
}

}  // namespace
}  // namespace ventrolo
