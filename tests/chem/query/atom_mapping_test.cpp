#include <gtest/gtest.h>

#include <memory>

#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/query/atom_mapping.h"
#include "chem/query/search_options.h"
#include "chem/stereo/configuration_compare.h"
#include "chem/switches.h"

namespace ventrolo {
namespace {

constexpr int kMapTag = 6;

/// Atoms by symbol and bonds by atom pairs, hydrogens fitted.
std::unique_ptr<TMolecule> Build(std::initializer_list<const char*> symbols,
                                 std::initializer_list<std::pair<int, int>> bonds) {
  auto molecule = std::make_unique<TMolecule>();
  for (const char* symbol : symbols) molecule->AddAtom(symbol);
  for (const auto& [a, b] : bonds) molecule->SetBondCode(a, b, BondWrite::Replace, bond_code::kChainSingle);
  molecule->FitAllHydrogens();
  molecule->Perceive();
  return molecule;
}

class AtomMapping : public testing::Test {
 protected:
  void SetUp() override {
    RegisterChemElements();
    RegisterStereoTests();
  }
};

TEST_F(AtomMapping, TwoNumberingsOfOneStructureMapFully) {
  auto ethanol = Build({"C", "C", "O"}, {{1, 2}, {2, 3}});
  auto renumbered = Build({"O", "C", "C"}, {{1, 2}, {2, 3}});
  ASSERT_TRUE(MapMolecules(*ethanol, *renumbered, false));
  EXPECT_EQ(ethanol->GetAtomTag(3, kMapTag), 1);
  EXPECT_EQ(renumbered->GetAtomTag(1, kMapTag), 3);
  EXPECT_EQ(ethanol->GetAtomTag(1, kMapTag), 3);
}

TEST_F(AtomMapping, ALabelMapsOntoTheGroupDrawnOut) {
  // Acetic acid drawn as CH3-"COOH" and drawn out as O=C(-O)-C.
  auto labelled = Build({"C", "C"}, {{1, 2}});
  labelled->SetAtomLabel(2, "COOH");
  auto drawn = Build({"O", "C", "O", "C"}, {{1, 2}, {2, 3}, {2, 4}});
  drawn->SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainDouble);
  drawn->FitAllHydrogens();
  ASSERT_TRUE(MapMoleculesExpanded(*labelled, *drawn, false));
  EXPECT_EQ(labelled->GetAtomTag(1, kMapTag), 4);
  EXPECT_EQ(drawn->GetAtomTag(4, kMapTag), 1);
  for (int atom : {1, 2, 3}) EXPECT_EQ(drawn->GetAtomTag(atom, kMapTag), 2) << "the group stands for its label atom";
  EXPECT_GE(labelled->GetAtomTag(2, kMapTag), 1);
  EXPECT_LE(labelled->GetAtomTag(2, kMapTag), 3);
  EXPECT_EQ(labelled->SearchOptions(), nullptr);
  EXPECT_FALSE(MapMoleculesExpanded(*labelled, *Build({"C", "C", "O"}, {{1, 2}, {2, 3}}), false));
}

TEST_F(AtomMapping, ADifferentChargeOrFragmentCountDoesNotMap) {
  auto ethanol = Build({"C", "C", "O"}, {{1, 2}, {2, 3}});
  auto charged = Build({"C", "C", "O"}, {{1, 2}, {2, 3}});
  charged->SetAtomCharge(3, -1);
  EXPECT_FALSE(MapMolecules(*ethanol, *charged, false));
  auto apart = Build({"C", "C", "O"}, {{1, 2}});
  EXPECT_FALSE(MapMolecules(*ethanol, *apart, false));
}

void AddSpecialBond(TMolecule& molecule, std::uint16_t first, std::uint16_t second, std::int32_t code) {
  auto bond = std::make_unique<TMolDataSpecialBond>(code);
  bond->End1.AddAtom(first);
  bond->End2.AddAtom(second);
  molecule.GetSpecialBonds().Insert(std::move(bond));
}

TEST_F(AtomMapping, AtomsHeldOnlyBySpecialBondsMapThroughThem) {
  // Methane and water joined by a special bond, in two numberings; the partner must have a bond of the kind.
  const struct {
    std::int32_t code;
    bool maps;
  } cases[] = {{bond_code::kChainSingle, true}, {bond_code::kChainDouble, false}};
  for (const auto& c : cases) {
    auto a = Build({"C", "O"}, {});
    AddSpecialBond(*a, 1, 2, bond_code::kChainSingle);
    auto b = Build({"O", "C"}, {});
    AddSpecialBond(*b, 2, 1, c.code);
    EXPECT_EQ(MapMolecules(*a, *b, false), c.maps) << c.code;
    if (c.maps) {
      EXPECT_EQ(a->GetAtomTag(2, kMapTag), 1);
      EXPECT_EQ(b->GetAtomTag(1, kMapTag), 2);
    }
  }
}

TEST_F(AtomMapping, RingsMapAroundTheirClosures) {
  auto ring = Build({"C", "C", "C", "C", "C", "N"}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}});
  auto turned = Build({"N", "C", "C", "C", "C", "C"}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}});
  ASSERT_TRUE(MapMolecules(*ring, *turned, false));
  EXPECT_EQ(ring->GetAtomTag(6, kMapTag), 1);
  for (int atom = 1; atom <= 6; ++atom) EXPECT_GT(ring->GetAtomTag(atom, kMapTag), 0) << atom;
}

TEST_F(AtomMapping, ExplicitHydrogensArePairedLast) {
  auto first = Build({"C", "O", "H"}, {{1, 2}, {2, 3}});
  auto second = Build({"H", "O", "C"}, {{1, 2}, {2, 3}});
  ASSERT_TRUE(MapMolecules(*first, *second, false));
  EXPECT_EQ(first->GetAtomTag(3, kMapTag), 1);
  EXPECT_EQ(second->GetAtomTag(1, kMapTag), 3);
}

/// Butan-2-ol drawn flat, the oxygen on a wedge or a hash from the centre (atom 2).
std::unique_ptr<TMolecule> Butanol(StereoMark mark) {
  constexpr std::pair<int, int> kPlaces[] = {{0, 0}, {1299, -750}, {2598, 0}, {3897, -750}, {1299, -2250}};
  auto molecule = std::make_unique<TMolecule>();
  for (const char* symbol : {"C", "C", "C", "C", "O"}) molecule->AddAtom(symbol);
  for (int atom = 1; atom <= 5; ++atom) {
    molecule->Atom(atom)->X = kPlaces[atom - 1].first;
    molecule->Atom(atom)->Y = kPlaces[atom - 1].second;
  }
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}})
    molecule->SetBondCode(a, b, BondWrite::Replace, bond_code::kChainSingle);
  molecule->SetBondCode(2, 5, BondWrite::Replace, MakeBondCode(mark, bond_order::kChainSingle));
  molecule->FitAllHydrogens();
  molecule->Perceive();
  return molecule;
}

TEST_F(AtomMapping, TheFirstStereoSwitchKeepsMirrorImagesApart) {
  auto hashed = Butanol(StereoMark::HashFrom);
  auto wedged = Butanol(StereoMark::WedgeFrom);
  EXPECT_TRUE(MapMolecules(*hashed, *Butanol(StereoMark::HashFrom), false));
  EXPECT_FALSE(MapMolecules(*hashed, *wedged, false));
  TMolSearchOptions options;
  options.CompareStereo = false;
  hashed->SetSearchOptions(&options);
  EXPECT_TRUE(MapMolecules(*hashed, *wedged, false)) << "the switch off maps the mirror image";
  hashed->SetSearchOptions(nullptr);
}

TEST_F(AtomMapping, AFormulaPrecheckRejectsWithoutASearch) {
  ChemSwitches().FormulaPrecheck = true;
  auto ethanol = Build({"C", "C", "O"}, {{1, 2}, {2, 3}});
  auto amine = Build({"C", "C", "N"}, {{1, 2}, {2, 3}});
  EXPECT_FALSE(MapMolecules(*ethanol, *amine, false));
  EXPECT_TRUE(ethanol->KeyText.has_value());
  ChemSwitches().FormulaPrecheck = false;
}

}  // namespace
}  // namespace ventrolo
