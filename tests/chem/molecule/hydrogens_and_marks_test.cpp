#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "build_molecule.h"
#include "chem/molecule/bond_marks.h"
#include "chem/molecule/explicit_hydrogens.h"
#include "chem/molecule/valence_fit.h"
#include "chem/perception/ring.h"

namespace ventrolo {
namespace {

using test::BuildMolecule;

TEST(ExplicitHydrogens, MethaneFoldsIntoOneCarbon) {
  auto methane = BuildMolecule({"C", "H", "H", "H", "H"}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
  EXPECT_TRUE(RemoveAllHydrogens(*methane));
  ASSERT_EQ(methane->Count(), 1);
  EXPECT_EQ(methane->GetAtomHCount(1), 4);
  EXPECT_EQ(methane->NeighbourCount(1), 0);
  EXPECT_FALSE(RemoveAllHydrogens(*methane));
}

TEST(ExplicitHydrogens, IsotopesStereoAndProtectedNeighboursAreKept) {
  auto molecule = BuildMolecule({"C", "H", "H", "H", "B", "H"}, {{1, 2, bond_code::kWedge}, {1, 3}, {1, 4}, {5, 6}});
  molecule->SetAtomIsotope(3, 2);
  molecule->SetAtomIsotope(4, 3);
  EXPECT_FALSE(RemoveExplicitHydrogens(*molecule, {.protectHeavy = true}));
  EXPECT_EQ(molecule->Count(), 6) << "a wedged H, D, T and H on boron all stay";
  EXPECT_TRUE(RemoveExplicitHydrogens(*molecule, {.includeD = true}));
  EXPECT_EQ(molecule->Count(), 4);
  EXPECT_EQ(molecule->GetAtomIsotope(3), 3) << "tritium stays with its mass";
  EXPECT_EQ(molecule->GetAtomHCount(1), 1);
  EXPECT_EQ(molecule->GetAtomHCount(4), 1);
  EXPECT_TRUE(RemoveExplicitHydrogens(*molecule, {.allowStereoH = true}));
  EXPECT_EQ(molecule->Count(), 3) << "the wedged hydrogen goes when stereo hydrogens may";
  EXPECT_EQ(molecule->GetAtomHCount(1), 2);
}

TEST(ExplicitHydrogens, BridgingHydrogenStays) {
  auto diborane = BuildMolecule({"B", "H", "B"}, {{1, 2}, {2, 3}});
  EXPECT_FALSE(RemoveAllHydrogens(*diborane));
  EXPECT_EQ(diborane->Count(), 3);
}

TEST(NitroGroups, PentavalentNitrogenBecomesChargeSeparated) {
  auto nitro =
      BuildMolecule({"C", "N", "O", "O"}, {{1, 2}, {2, 3, bond_code::kChainDouble}, {2, 4, bond_code::kChainDouble}});
  EXPECT_TRUE(NormalizeNitroGroups(*nitro));
  EXPECT_EQ(nitro->GetAtomCharge(2), 1);
  EXPECT_EQ(nitro->GetAtomCharge(3), -1);
  EXPECT_EQ(nitro->GetBondCode(2, 3), bond_code::kChainSingle);
  EXPECT_EQ(nitro->GetBondCode(2, 4), bond_code::kChainDouble);
  EXPECT_FALSE(NormalizeNitroGroups(*nitro));
}

TEST(BondMarks, StereoMarksReplaceOnlyStereoMarks) {
  auto molecule = BuildMolecule({"C", "C", "C"}, {{1, 2, bond_code::kChainDouble}, {2, 3, 185}});
  EXPECT_TRUE(SetBondStereoMark(*molecule, 1, 2, bond_code::kWedge));
  EXPECT_EQ(molecule->GetBondCode(1, 2), 26);
  EXPECT_EQ(molecule->GetBondCode(2, 1), 46);
  EXPECT_FALSE(SetBondStereoMark(*molecule, 2, 3, bond_code::kHash)) << "a drawing mark is not a stereo mark";
  EXPECT_EQ(molecule->GetBondCode(2, 3), 185);
}

TEST(BondMarks, FacingMarksBecomeBothEnds) {
  // 1 -> 2 wedge; atom 1 and atom 2 each also see a wedge from its wide end on another bond.
  auto molecule = BuildMolecule({"C", "C", "C", "C"},
                                {{1, 2, bond_code::kWedge}, {3, 1, bond_code::kWedge}, {4, 2, bond_code::kWedge}});
  MakeBothEndsMarks(*molecule);
  EXPECT_EQ(molecule->GetBondCode(1, 2), 55);
  EXPECT_EQ(molecule->GetBondCode(2, 1), 55);
}

TEST(ValenceRules, HydrogensFitTheFirstAllowedValence) {
  auto molecule = BuildMolecule({"O", "C", "N", "C", "C", "C", "C"}, {{1, 2}, {3, 4}, {3, 5}, {3, 6}, {3, 7}});
  EXPECT_TRUE(FitAtomHydrogens(*molecule->Atom(1)));
  EXPECT_EQ(molecule->GetAtomHCount(1), 1);
  EXPECT_TRUE(FitAtomHydrogens(*molecule->Atom(3)));
  EXPECT_EQ(molecule->GetAtomHCount(3), 1) << "four bonds: the next listed valence, 5";
  auto iron = BuildMolecule({"Fe", "C", "C", "C", "C", "C", "C", "C", "C", "C"},
                            {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}});
  iron->Atom(1)->HCount = 2;
  EXPECT_FALSE(FitAtomHydrogens(*iron->Atom(1)));
  EXPECT_EQ(iron->GetAtomHCount(1), 0);
  // Rf and Db carry their true atomic numbers and are metals like their neighbours; D and T carry
  // hydrogen's number.
  for (const char* symbol : {"Rf", "Db"}) {
    auto heavy = BuildMolecule({symbol}, {});
    EXPECT_TRUE(heavy->ElementIsMetal(*heavy->Atom(1))) << symbol;
  }
  auto deuterium = BuildMolecule({"D"}, {});
  EXPECT_FALSE(deuterium->ElementIsMetal(*deuterium->Atom(1)));
  TAtom unknown = NewAtomRecord(1, "Xx");
  EXPECT_FALSE(FitAtomHydrogens(unknown));
  EXPECT_TRUE(IsValenceAllowed("Xx", 9));
  EXPECT_FALSE(IsValenceAllowed("O", 3));
}

TEST(FeatureTests, WholeMoleculeQuestions) {
  auto molecule = BuildMolecule({"H", "C"}, {{1, 2, 184}});
  molecule->Atom(1)->Isotope = 3;
  EXPECT_TRUE(molecule->HasAromaticBonds());
  EXPECT_FALSE(molecule->HasMark19());
  EXPECT_TRUE(molecule->HasIsotopes());
  EXPECT_TRUE(molecule->NeedsLayout()) << "two atoms at the origin";
  molecule->Atom(2)->X = 100;
  EXPECT_FALSE(molecule->NeedsLayout());
  molecule->HydrogenIsotopesToSymbols();
  EXPECT_EQ(molecule->GetAtomSymbol(1), "T ");
  EXPECT_FALSE(molecule->HasIsotopes());
  molecule->SetBondCode(1, 2, BondWrite::Replace, 197);
  EXPECT_TRUE(molecule->HasMark19());
  molecule->Atom(2)->ExplicitValence = 4;  // valence 3 given, the carbon has 4
  EXPECT_TRUE(molecule->HasBadExplicitValence());
}

TEST(FeatureTests, DistributedFeaturesReadBothCollectionsAndOnlyTheCentreBits) {
  auto molecule = BuildMolecule({"C", "C", "O"}, {{1, 2}});
  EXPECT_FALSE(molecule->HasMultiAtomSpecialBonds());
  EXPECT_EQ(molecule->SpecialBonds(), nullptr) << "the multi-atom test creates nothing";
  EXPECT_FALSE(molecule->HasDistributedFeatures());
  EXPECT_NE(molecule->SpecialBonds(), nullptr);
  EXPECT_NE(molecule->DistrCharges(), nullptr);
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  bond->End1.AddAtom(3);
  bond->End2.AddAtom(1);
  bond->End2.AddAtom(2);
  bond->EndFlags = 4;  // a flag beside the two centre bits
  TMolDataSpecialBond& stored = *bond;
  molecule->GetSpecialBonds().Insert(std::move(bond));
  EXPECT_FALSE(molecule->HasDistributedFeatures());
  stored.EndFlags |= TMolDataSpecialBond::kEnd2Centre;
  EXPECT_TRUE(molecule->HasDistributedFeatures());
}

TEST(ValenceRules, AMetalMayHaveAsManyNeighboursAsItsRowAllows) {
  // (symbol, the most neighbours it may have)
  const std::pair<const char*, int> cases[] = {{"Li", 4}, {"Na", 6}, {"Mg", 6}, {"Ba", 10}, {"U", 10}, {"Fe", 8}};
  for (const auto& [symbol, limit] : cases) {
    for (const int neighbours : {limit, limit + 1}) {
      auto molecule = std::make_unique<TMolecule>();
      molecule->AddAtom(symbol);
      for (int k = 1; k <= neighbours; ++k) {
        molecule->AddAtom("C");
        molecule->SetBondCode(1, k + 1, BondWrite::Replace, bond_code::kChainSingle);
      }
      molecule->Atom(1)->HCount = 1;
      EXPECT_EQ(FitAtomHydrogens(*molecule->Atom(1)), neighbours <= limit) << symbol << " " << neighbours;
      EXPECT_EQ(molecule->GetAtomHCount(1), 0) << symbol;
    }
  }
  // An allowed valence as it stands keeps the hydrogens it has (OH2 is not refitted to OH).
  auto water = BuildMolecule({"O", "C"}, {{1, 2}});
  water->Atom(1)->HCount = 1;
  EXPECT_TRUE(FitAtomHydrogens(*water->Atom(1)));
  EXPECT_EQ(water->GetAtomHCount(1), 1);
  // Three bonds to an oxygen exceed every valence it has: no hydrogens, and the valence is refused.
  auto oxonium = BuildMolecule({"O", "C", "C", "C"}, {{1, 2}, {1, 3}, {1, 4}});
  oxonium->Atom(1)->HCount = 1;
  EXPECT_FALSE(FitAtomHydrogens(*oxonium->Atom(1)));
  EXPECT_EQ(oxonium->GetAtomHCount(1), 0);
  for (const int number : {0, 2, 10, 113}) EXPECT_TRUE(IsMetalByNumber(number)) << number;
  for (const int number : {1, 5, 9, 14, 17, 32, 35, 50, 52, 53, 82}) EXPECT_FALSE(IsMetalByNumber(number)) << number;
}

TEST(FeatureTests, EachQuestionFindsItsFeatureAndNothingElse) {
  const struct {
    const char* what;
    std::function<void(TMolecule&)> make;
    std::function<bool(const TMolecule&)> question;
  } cases[] = {
      {"exact coordinates", [](TMolecule& m) { m.SetFloatCoordsFlag(true); },
       [](const TMolecule& m) { return m.HasFloatCoords(); }},
      {"radical", [](TMolecule& m) { m.Atom(2)->Radical = 2; }, [](const TMolecule& m) { return m.HasRadicals(); }},
      {"second wedge 8", [](TMolecule& m) { m.SetBondCode(1, 2, BondWrite::Replace, 85); },
       [](const TMolecule& m) { return m.HasSecondHashMarks(); }},
      {"second wedge 11", [](TMolecule& m) { m.SetBondCode(1, 2, BondWrite::Replace, 115); },
       [](const TMolecule& m) { return m.HasSecondHashMarks(); }},
      {"zero order 12", [](TMolecule& m) { m.SetBondCode(1, 2, BondWrite::Replace, 128); },
       [](const TMolecule& m) { return m.HasZeroOrderMarks(); }},
      {"zero order 17", [](TMolecule& m) { m.SetBondCode(1, 2, BondWrite::Replace, 178); },
       [](const TMolecule& m) { return m.HasZeroOrderMarks(); }},
      {"blank atom", [](TMolecule& m) { m.Atom(3)->Symbol = "  "; },
       [](const TMolecule& m) { return m.HasBlankAtom(); }},
      {"no coordinates", [](TMolecule& m) { m.Atom(3)->NoCoords = true; },
       [](const TMolecule& m) { return m.NeedsLayout(); }},
      {"valence not in the list", [](TMolecule& m) { m.Atom(3)->ExplicitValence = 4; },  // O given valence 3
       [](const TMolecule& m) { return m.HasBadExplicitValence(); }},
      {"charged distribution",
       [](TMolecule& m) {
         auto charge = std::make_unique<TMolDataDistrCharge>(1);
         charge->AddAtom(1);
         charge->AddAtom(2);
         m.GetDistrCharges().Insert(std::move(charge));
       },
       [](const TMolecule& m) { return m.HasChargedDistributions(); }},
      {"multi-atom special bond",
       [](TMolecule& m) {
         auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
         bond->End1.AddAtom(3);
         bond->End2.AddAtom(1);
         bond->End2.AddAtom(2);
         m.GetSpecialBonds().Insert(std::move(bond));
       },
       [](const TMolecule& m) { return m.HasMultiAtomSpecialBonds(); }},
  };
  for (const auto& c : cases) {
    // C-C-O laid out on a line, every atom away from the origin but the first.
    auto molecule = BuildMolecule({"C", "C", "O"}, {{1, 2}, {2, 3}});
    for (int atom = 2; atom <= 3; ++atom) molecule->Atom(atom)->X = 100 * atom;
    EXPECT_FALSE(c.question(*molecule)) << c.what;
    c.make(*molecule);
    EXPECT_TRUE(c.question(*molecule)) << c.what;
  }
  // An explicit valence that the list allows and the bonds give is no fault; a distribution without charge
  // is no charged one.
  auto molecule = BuildMolecule({"C", "C", "O"}, {{1, 2}, {2, 3}});
  molecule->Atom(3)->ExplicitValence = 3;
  molecule->Atom(3)->HCount = 1;
  EXPECT_FALSE(molecule->HasBadExplicitValence());
  molecule->GetDistrCharges().Insert(std::make_unique<TMolDataDistrCharge>(0));
  EXPECT_FALSE(molecule->HasChargedDistributions());
}

TEST(FeatureTests, HydrogenIsotopesBecomeTheirSymbolsOrPlainHydrogen) {
  auto molecule = BuildMolecule({"H", "H", "H", "C"}, {});
  for (int atom = 1; atom <= 3; ++atom) molecule->Atom(atom)->Isotope = atom + 1;
  molecule->Atom(4)->Isotope = 13;
  molecule->HydrogenIsotopesToSymbols();
  const char* symbols[] = {"D ", "T ", "H ", "C "};
  for (int atom = 1; atom <= 4; ++atom) EXPECT_EQ(molecule->GetAtomSymbol(atom), symbols[atom - 1]) << atom;
  for (int atom = 1; atom <= 3; ++atom) EXPECT_EQ(molecule->Atom(atom)->Isotope, 0) << atom;
  EXPECT_EQ(molecule->Atom(4)->Isotope, 13);
}

TEST(FeatureTests, UndirectedMarksStartAtTheStereoCentre) {
  auto molecule = BuildMolecule({"C", "C"}, {{1, 2, 55}});
  const std::vector<std::uint8_t> centres{0, 0, 1};
  molecule->StereoCentreFlags = &centres;
  EXPECT_TRUE(molecule->OrientStereoMarks());
  EXPECT_EQ(molecule->GetBondCode(2, 1), bond_code::kWedge);
  EXPECT_FALSE(molecule->OrientStereoMarks());
  // Without a centre at either end the mark starts at the neighbour: 5 and 10 become 2 and 8 from atom 2.
  for (const auto& [both, from] : {std::pair{55, 25}, std::pair{105, 85}}) {
    auto plain = BuildMolecule({"C", "C"}, {{1, 2, both}});
    const std::vector<std::uint8_t> none{0, 0, 0};
    plain->StereoCentreFlags = &none;
    EXPECT_TRUE(plain->OrientStereoMarks());
    EXPECT_EQ(plain->GetBondCode(2, 1), from) << both;
  }
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(FeatureTests, RingBondsAromaticFollowsTheRingPath) {
  auto benzene = test::Ring(6, bond_code::kAromatic);
  const std::vector<int> atoms{1, 2, 3, 4, 5, 6};
  auto ring = TRing::CreateFromMolecule(*benzene, atoms);
  ASSERT_TRUE(ring);
  EXPECT_FALSE(benzene->RingBondsAromatic(ring.get()));
  for (int i = 1; i <= 6; ++i) benzene->SetBondAromatic(i, i % 6 + 1);
  EXPECT_TRUE(benzene->RingBondsAromatic(ring.get()));
  benzene->Atom(6)->Entry(FindNeighbourEntry(*benzene->Atom(6), 1)).Aromatic = false;
  benzene->Atom(1)->Entry(FindNeighbourEntry(*benzene->Atom(1), 6)).Aromatic = false;
  EXPECT_FALSE(benzene->RingBondsAromatic(ring.get())) << "the closing bond counts";
  EXPECT_FALSE(benzene->RingBondsAromatic(nullptr));
}

}  // namespace
}  // namespace ventrolo
