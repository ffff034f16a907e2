#include "chem/formula/valence.h"

#include <gtest/gtest.h>

#include "chem/formula/element_classes.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

/// A centre atom of the symbol bonded to `bonds` carbons by the code.
std::unique_ptr<TMolecule> Star(std::string_view symbol, int bonds, std::int32_t code = bond_code::kChainSingle) {
  auto molecule = std::make_unique<TMolecule>();
  molecule->AddAtom(symbol);
  for (int i = 0; i < bonds; ++i) {
    molecule->AddAtom("C");
    molecule->SetBondCode(1, molecule->Count(), BondWrite::Add, code);
  }
  return molecule;
}

struct HydrogenCase {
  const char* symbol;
  int bonds;
  int charge;
  bool keepCharge;
  bool ok;
  int hydrogens;
  int valence;
  int chargeAfter;
};

TEST(Valence, GivesTheHydrogensAndChargesOfTheRules) {
  const HydrogenCase cases[] = {
      {"C", 4, 0, true, true, 0, 4, 0},
      {"C", 5, 0, true, false, 0, 4, 0},
      {"C", 1, 0, true, true, 3, 4, 0},
      {"N", 4, 0, false, true, 0, 3, 1},
      {"N", 4, 0, true, false, 0, 3, 0},
      {"N", 1, 0, true, true, 2, 3, 0},
      {"O", 1, -1, true, true, 0, 2, -1},
      {"O", 1, 0, true, true, 1, 2, 0},
      {"S", 4, 0, true, true, 0, 4, 0},
      {"S", 6, 0, true, true, 0, 6, 0},
      {"S", 1, 0, true, true, 1, 2, 0},
      {"B", 4, 0, false, true, 0, 3, -1},
      {"B", 3, 0, true, true, 0, 3, 0},
      {"Cl", 1, 0, true, true, 0, 1, 0},
      {"P", 1, 0, true, true, 2, 3, 0},
      {"Si", 1, 0, true, true, 3, 4, 0},
      {"Na", 0, 1, true, true, 0, 1, 1},
      {"Fe", 2, 0, false, true, 0, 2, 0},
      {"D", 1, 0, true, true, 0, 1, 0},
      {"N", 3, 1, true, true, 1, 3, 1},
      // Sulfur takes the next standard valence that holds its bonds, as the charge counts them: neutral
      // with three bonds 4 and a hydrogen, a sulfonium ion 2, a thiolate 2.
      {"S", 3, 0, true, true, 1, 4, 0},
      {"S", 3, 0, false, true, 1, 4, 0},
      {"S", 3, 1, true, true, 0, 2, 1},
      {"S", 2, 1, true, true, 1, 2, 1},
      {"S", 1, -1, true, true, 0, 2, -1},
      {"S", 3, -1, true, true, 0, 4, -1},
      {"S", 5, -1, true, true, 0, 6, -1},
      {"S", 4, -1, true, true, 1, 6, -1},
      {"S", 6, 0, false, true, 0, 6, 0},
      {"Se", 3, 0, true, true, 1, 4, 0},
      {"P", 4, 0, true, true, 1, 5, 0},
      {"P", 4, 0, false, true, 1, 5, 0},
      {"P", 4, 1, true, true, 0, 5, 1},
      {"As", 3, 0, true, true, 0, 3, 0},
      // Halogen cations the same: Cl3+ of a charge-separated perchlorate, an iodonium ion, a chloronium ion;
      // neutral ClF3 and IF7; anions by their bonds, so that an octafluoroiodate holds and a six-bonded
      // iodide takes no hydrogens.
      {"Cl", 4, 3, true, true, 0, 1, 3},
      {"I", 2, 1, true, true, 0, 1, 1},
      {"Cl", 2, 1, true, true, 0, 1, 1},
      {"Cl", 3, 0, true, true, 0, 3, 0},
      {"I", 7, 0, true, true, 0, 7, 0},
      {"I", 8, -1, true, true, 0, 7, -1},
      {"I", 6, -1, true, false, 0, 5, -1},
      {"I", 3, 1, true, true, 1, 3, 1},
      {"I", 6, 3, true, true, 0, 3, 3},
  };
  for (const HydrogenCase& c : cases) {
    auto molecule = Star(c.symbol, c.bonds);
    TAtom& atom = *molecule->Atom(1);
    atom.Charge = c.charge;
    int valence = -1;
    bool ok = CheckAtomValence(atom, valence, {.KeepCharge = c.keepCharge}, molecule.get());
    EXPECT_EQ(ok, c.ok) << c.symbol << " with " << c.bonds;
    EXPECT_EQ(atom.HCount, c.hydrogens) << c.symbol << " with " << c.bonds;
    EXPECT_EQ(valence, c.valence) << c.symbol << " with " << c.bonds;
    EXPECT_EQ(atom.Charge, c.chargeAfter) << c.symbol << " with " << c.bonds;
  }
}

TEST(Valence, SulfurWithOneSingleAndTwoDoubleBondsTakesAHydrogen) {
  auto molecule = Star("S", 1);
  for (int i = 0; i < 2; ++i) {
    molecule->AddAtom("O");
    molecule->SetBondCode(1, molecule->Count(), BondWrite::Add, bond_code::kChainDouble);
  }
  int valence = 0;
  EXPECT_TRUE(AtomImplicitHydrogens(*molecule->Atom(1), molecule.get(), &valence));
  EXPECT_EQ(molecule->Atom(1)->HCount, 1);
  EXPECT_EQ(valence, 6);
}

TEST(Valence, HonoursExplicitValencesAndOddSymbols) {
  auto carbon = Star("C", 1);
  carbon->Atom(1)->ExplicitValence = 3;  // valence 2
  EXPECT_TRUE(AtomImplicitHydrogens(*carbon->Atom(1), carbon.get()));
  EXPECT_EQ(carbon->Atom(1)->HCount, 1);

  // The wrapper that derives the charge: an ammonium nitrogen becomes +1 without hydrogens.
  auto ammonium = Star("N", 4);
  int valence = 0;
  EXPECT_TRUE(AtomValenceAndCharge(*ammonium->Atom(1), ammonium.get(), &valence));
  EXPECT_EQ(ammonium->Atom(1)->Charge, 1);
  EXPECT_EQ(ammonium->Atom(1)->HCount, 0);
  EXPECT_EQ(valence, 3);

  auto tin = Star("Sn", 2);
  TinLeadValence(*tin->Atom(1), tin.get());
  EXPECT_EQ(tin->Atom(1)->ExplicitValence, 3);

  auto pseudo = Star("Xx", 3);
  EXPECT_TRUE(AtomImplicitHydrogens(*pseudo->Atom(1), pseudo.get(), &valence));
  EXPECT_EQ(valence, 3);
  auto blank = Star("  ", 2);
  EXPECT_TRUE(AtomImplicitHydrogens(*blank->Atom(1), blank.get()));
  auto blank3 = Star("  ", 3);
  EXPECT_FALSE(AtomImplicitHydrogens(*blank3->Atom(1), blank3.get()));
}

TEST(Valence, ReadsAromaticRingsAndRadicals) {
  auto benzene = test::MoleculeFromSmiles("C1=CC=CC=C1");
  for (int a = 1; a <= 6; ++a) {
    for (TNeighbourEntry& entry : benzene->Atom(a)->Neighbours) {
      if (entry.IsOccupied()) entry.Code = bond_code::kAromatic;
    }
  }
  EXPECT_TRUE(AtomImplicitHydrogens(*benzene->Atom(1), benzene.get()));
  EXPECT_EQ(benzene->Atom(1)->HCount, 1);
  auto methyl = Star("C", 1);
  methyl->Atom(1)->Radical = 1;
  EXPECT_TRUE(AtomImplicitHydrogens(*methyl->Atom(1), methyl.get()));
  EXPECT_EQ(methyl->Atom(1)->HCount, 2);
}

TEST(Valence, ConsistencyLeavesTheAtomAsItWas) {
  auto methane = Star("C", 0);
  methane->Atom(1)->HCount = 4;
  EXPECT_TRUE(AtomHydrogensConsistent(*methane->Atom(1), methane.get()));
  methane->Atom(1)->HCount = 3;
  EXPECT_FALSE(AtomHydrogensConsistent(*methane->Atom(1), methane.get()));
  EXPECT_EQ(methane->Atom(1)->HCount, 3);
}

TEST(Valence, KnowsWhichBondsAnAtomStillTakes) {
  auto methyl = Star("C", 1);
  methyl->Atom(1)->HCount = 3;
  EXPECT_EQ(AvailableBondOrder(*methyl, 1), 3);
  auto quaternary = Star("C", 4);
  EXPECT_EQ(AvailableBondOrder(*quaternary, 1), 0);
  EXPECT_EQ(quaternary->Count(), 5);  // the probe atom is gone again
  quaternary->Atom(2)->ExtraLabel = "H0";
  EXPECT_EQ(AvailableBondOrder(*quaternary, 2), 0);
}

TEST(Valence, FindsOverloadedAttachmentSets) {
  // Benzene with a bond to the set of three of its CH carbons: they have room.
  auto ring = test::MoleculeFromSmiles("C1=CC=CC=C1");
  ring->AddAtom("C");
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  bond->End1.AddAtom(1);
  bond->End1.AddAtom(2);
  bond->End1.AddAtom(3);
  bond->End2.AddAtom(7);
  ring->GetSpecialBonds().Push(std::move(bond));
  EXPECT_FALSE(MarkushEndsOverloaded(*ring));
  // Two such bonds on a CH and a quaternary carbon are too many.
  auto chain = test::MoleculeFromSmiles("CC(C)(C)C.C.C");
  chain->Atom(1)->HCount = 1;  // one free position on atom 1, none on atom 2
  for (int other : {6, 7}) {
    auto b = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
    b->End1.AddAtom(1);
    b->End1.AddAtom(2);
    b->End2.AddAtom(static_cast<std::uint16_t>(other));
    chain->GetSpecialBonds().Push(std::move(b));
  }
  chain->Atom(1)->Neighbours[0].Code = bond_code::kChainTriple;
  chain->Atom(2)->Neighbours[0].Code = bond_code::kChainTriple;
  EXPECT_TRUE(MarkushEndsOverloaded(*chain));
}

TEST(ElementClasses, SortElementsAndValences) {
  EXPECT_TRUE(IsOrganicElement("C "));
  EXPECT_TRUE(IsOrganicElement("D "));
  EXPECT_TRUE(IsOrganicElement("T "));
  EXPECT_FALSE(IsOrganicElement("RF"));
  // Valence rules hold for the non-metals, the hydrogen isotopes among them; Rf and Db are metals.
  for (const auto& [number, free] :
       {std::pair{1, false}, {6, false}, {82, false}, {26, true}, {104, true}, {105, true}})
    EXPECT_EQ(ElementHasFreeValence(number), free) << number;
  TAtom deuterium;
  deuterium.Symbol = "D ";
  EXPECT_FALSE(AtomHasFreeValence(deuterium));
  EXPECT_FALSE(IsOrganicElement("FE"));
  EXPECT_TRUE(IsMetalElement("FE"));
  EXPECT_FALSE(IsMetalElement("SN"));
  EXPECT_FALSE(IsMetalElement("XX"));
  EXPECT_EQ(DefaultValence("HG"), 2);
  EXPECT_EQ(DefaultValence("SN"), 4);
  EXPECT_EQ(DefaultValence("N "), 3);
  EXPECT_EQ(ElementDefaultValence("CL"), 1);
  EXPECT_FALSE(IsAllowedValence("C ", 8));
  EXPECT_FALSE(IsAllowedValence("S ", 8));
  EXPECT_TRUE(IsAllowedValence("S ", 6));
  EXPECT_TRUE(IsAllowedValence("P ", 7));
  EXPECT_TRUE(IsAllowedValence("FE", 0));
  EXPECT_FALSE(IsAllowedValence("", 2));
  EXPECT_EQ(RadicalValence(3), 2);
  // "Y " is yttrium unless the switch makes it a univalent substituent.
  const int yttrium = DefaultValence("Y ");
  ChemSwitches().YUnivalent = true;
  EXPECT_EQ(DefaultValence("Y "), 1);
  ChemSwitches().YUnivalent = false;
  EXPECT_EQ(DefaultValence("Y "), yttrium);
  EXPECT_NE(yttrium, 1);
}

TEST(ElementClasses, ADefaultValenceOfAnOddSymbolNeedsNoCacheEntry) {
  // "* " and mixed case lie outside the cache's keys; they are looked up, never cached wrongly.
  EXPECT_EQ(ElementDefaultValence("* "), 0);
  EXPECT_EQ(ElementDefaultValence("Cl"), 1);
  EXPECT_EQ(ElementDefaultValence("CL"), 1);
  EXPECT_EQ(ElementDefaultValence("zz"), 0);
  EXPECT_EQ(ElementDefaultValence("C "), 4);
  EXPECT_EQ(ElementDefaultValence("C"), 4);
}

TEST(ElementClasses, FindNeutralValencesAndMissingHydrogens) {
  auto ammonium = Star("N", 4);
  ammonium->Atom(1)->Charge = 1;
  EXPECT_EQ(AtomNeutralValence(*ammonium->Atom(1), true), 3);
  auto alkoxide = Star("O", 1);
  alkoxide->Atom(1)->Charge = -1;
  EXPECT_EQ(AtomNeutralValence(*alkoxide->Atom(1), true), 2);
  EXPECT_TRUE(IsValenceAcceptable(*alkoxide, 1));
  auto carbanion = Star("C", 5);
  carbanion->Atom(1)->Charge = -1;
  EXPECT_FALSE(IsValenceAcceptable(*carbanion, 1));
  auto methyl = Star("C", 1);
  EXPECT_EQ(MissingHydrogens(*methyl->Atom(1)), 3);
  auto iron = Star("Fe", 1);
  EXPECT_EQ(MissingHydrogens(*iron->Atom(1)), 0);
  auto aromatic = Star("C", 2, bond_code::kAromatic);
  EXPECT_EQ(BondValenceSum(*aromatic, 1), 3);
  EXPECT_EQ(BondValenceSum(*aromatic, 9), 0);
}

}  // namespace
}  // namespace ventrolo
