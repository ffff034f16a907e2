#include <gtest/gtest.h>

#include <vector>

#include "chem/query/search_options.h"
#include "chem/query/substructure_match.h"
#include "chem/query/substructure_search.h"
#include "chem/switches.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

using test::MoleculeFromSmiles;

/// The search a caller drives: pattern atom 1 tried on every target atom.
bool Contains(const TMolecule& target, const TMolecule& pattern) {
  const std::size_t size = static_cast<std::size_t>(std::max(target.Count(), pattern.Count())) + 1;
  for (int t = 1; t <= target.Count(); ++t) {
    std::vector<std::int32_t> mapT(size, 0), mapP(size, 0);
    if (target.MatchFrom(pattern, mapT, 1, t, mapP)) return true;
  }
  return false;
}

std::unique_ptr<TMolecule> Perceived(const char* smiles) {
  auto molecule = MoleculeFromSmiles(smiles);
  molecule->Perceive();
  return molecule;
}

TEST(SubstructureMatch, RingsChainsAndAromaticBonds) {
  struct Case {
    const char* target;
    const char* pattern;
    bool found;
  };
  const Case cases[] = {
      {"CC1=CC=CC=C1", "C1=CC=CC=C1", true},  // benzene in toluene
      {"CC1=CC=CC=C1", "C1=CC=CC=C1C", true},
      {"C1=CC=CC=C1", "C1=CC=CC=C1C", false},  // the methyl is missing
      {"CCC(=O)O", "C(=O)O", true},
      {"CCC(=O)O", "C(=O)N", false},
      {"C1=CCCCC1", "C=C", true},  // a chain double bond matches a ring one
      {"CC=CC", "C1=CCCCC1", false},
      {"C1CCCCC1", "C1CCCC1", false},    // no five-ring in cyclohexane
      {"C1CC2CCC1C2", "C1CCCC1", true},  // norbornane holds five-rings
      {"CC(C)(C)C", "CC(C)(C)C", true},
      {"CC(C)C", "CC(C)(C)C", false},  // degree
      // Rings drawn with aromatic bonds are perceived through their Kekulé form, either side of the match.
      {"CC1=CC=CC=C1", "c1ccccc1", true},
      {"Cc1ccccc1", "C1=CC=CC=C1", true},
      {"C1=CC=CC=C1", "Cc1ccccc1", false},
      {"C1CCCCC1", "c1ccccc1", false},
      {"c1ccc2ccccc2c1", "c1ccncc1", false},
      {"C1=CC2=CC=CC=C2C=C1", "c1ccc2ccccc2c1", true},
  };
  for (const Case& c : cases) {
    auto target = Perceived(c.target);
    auto pattern = Perceived(c.pattern);
    EXPECT_EQ(Contains(*target, *pattern), c.found) << c.pattern << " in " << c.target;
  }
}

TEST(SubstructureMatch, BondRules) {
  auto ringDouble = MoleculeFromSmiles("C1=CCCCC1");
  auto chainDouble = MoleculeFromSmiles("CC=CC");
  auto ringPattern = MoleculeFromSmiles("C1=CCC1");
  ringPattern->SetBondCode(1, 4, BondWrite::Replace, 0);  // leaves the ring-kind double bond 1-2 on a chain
  EXPECT_FALSE(Contains(*chainDouble, *ringPattern));
  auto chainPattern = MoleculeFromSmiles("C=C");
  EXPECT_TRUE(Contains(*ringDouble, *chainPattern));
  EXPECT_TRUE(Contains(*chainDouble, *chainPattern));

  // A pattern single bond on an aromatic target bond, with and without the aromatic-bond switch.
  auto benzene = Perceived("C1=CC=CC=C1");
  auto single = MoleculeFromSmiles("CC");
  EXPECT_TRUE(Contains(*benzene, *single));
  TMolSearchOptions strict;
  strict.AromaticBondSwitch = false;
  single->SetSearchOptions(&strict);
  EXPECT_FALSE(Contains(*benzene, *single));
  single->SetSearchOptions(nullptr);

  auto order4Mark = MoleculeFromSmiles("CC");
  order4Mark->SetBondCode(1, 2, BondWrite::Replace, MakeBondCode(StereoMark::EditorOrder4, bond_order::kChainTriple));
  EXPECT_FALSE(Contains(*MoleculeFromSmiles("CCC"), *order4Mark));
  EXPECT_TRUE(Contains(*order4Mark, *order4Mark));
}

TEST(SubstructureMatch, ChargesAndDegree) {
  auto ammonium = MoleculeFromSmiles("C[N+](C)(C)C");
  EXPECT_TRUE(Contains(*ammonium, *MoleculeFromSmiles("CN")));
  TMolSearchOptions exact;
  exact.AnyChargeForUncharged = false;
  auto neutral = MoleculeFromSmiles("CN");
  neutral->SetSearchOptions(&exact);
  EXPECT_FALSE(Contains(*ammonium, *neutral));
  EXPECT_TRUE(Contains(*ammonium, *MoleculeFromSmiles("C[N+]")));
  EXPECT_FALSE(Contains(*MoleculeFromSmiles("CN"), *MoleculeFromSmiles("C[N+]")));

  auto branched = MoleculeFromSmiles("CC(C)C");
  auto pattern = MoleculeFromSmiles("C(C)(C)C");
  auto chain = MoleculeFromSmiles("CCCC");
  EXPECT_FALSE(Contains(*chain, *pattern));
  EXPECT_TRUE(Contains(*branched, *pattern));
}

TEST(SubstructureMatch, HydrogensThatCountAsAtomsAreMatchedAsAtoms) {
  // Methanol and a pattern C-O-H, both with the hydroxyl hydrogen drawn as an atom; the search starts at the carbon.
  auto methanol = MoleculeFromSmiles("CO[H]");
  auto pattern = MoleculeFromSmiles("CO[H]");
  auto ether = MoleculeFromSmiles("COC");
  TMolSearchOptions asAtoms;
  asAtoms.AtomMatchSwitch = true;
  pattern->SetSearchOptions(&asAtoms);
  SubstructureHit hit;
  ASSERT_TRUE(FindSubstructure(*methanol, *pattern, &hit));
  EXPECT_EQ(hit.MapP[3], 3) << "the pattern's hydrogen on the target's";
  EXPECT_FALSE(FindSubstructure(*ether, *pattern)) << "no hydrogen atom to take it";
  // Without the switch the hydrogen is no atom of the search: the ether's oxygen has none, the pattern still fits
  // wherever the heavy atoms do.
  pattern->SetSearchOptions(nullptr);
  EXPECT_TRUE(FindSubstructure(*methanol, *pattern));
}

TEST(SubstructureMatch, FailedMatchLeavesTheMapsClear) {
  auto target = MoleculeFromSmiles("CCO");
  auto pattern = MoleculeFromSmiles("CN");
  std::vector<std::int32_t> mapT(4, 0), mapP(4, 0);
  EXPECT_FALSE(target->MatchFrom(*pattern, mapT, 1, 1, mapP));
  EXPECT_EQ(mapT, std::vector<std::int32_t>(4, 0));
  EXPECT_EQ(mapP, std::vector<std::int32_t>(4, 0));
}

void AddSpecialBond(TMolecule& molecule, std::uint16_t first, std::uint16_t second) {
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  bond->End1.AddAtom(first);
  bond->End2.AddAtom(second);
  molecule.GetSpecialBonds().Insert(std::move(bond));
}

TEST(SubstructureMatch, AReusedPairStillNeedsItsSpecialBonds) {
  // A pattern of a carbon and an oxygen held by a special bond, the carbon already mapped onto the target's.
  auto pattern = MoleculeFromSmiles("C.O");
  AddSpecialBond(*pattern, 1, 2);
  auto bare = MoleculeFromSmiles("C.O");
  auto held = MoleculeFromSmiles("C.O");
  AddSpecialBond(*held, 1, 2);
  const TChemSwitches saved = ChemSwitches();
  ChemSwitches().ReuseMappedPairs = true;
  std::vector<std::int32_t> mapT{0, 1, 0}, mapP{0, 1, 0};
  EXPECT_FALSE(bare->MatchFrom(*pattern, mapT, 1, 1, mapP));
  mapT = {0, 1, 0};
  mapP = {0, 1, 0};
  EXPECT_TRUE(held->MatchFrom(*pattern, mapT, 1, 1, mapP));
  EXPECT_EQ(mapP, (std::vector<std::int32_t>{0, 1, 2}));
  // A pair mapped elsewhere is refused without a test.
  mapT = {0, 2, 0};
  EXPECT_FALSE(held->MatchFrom(*pattern, mapT, 1, 1, mapP));
  ChemSwitches() = saved;
}

TEST(SubstructureMatch, FixedArraysCarryTheMapsBothWays) {
  auto target = MoleculeFromSmiles("CCO");
  auto pattern = MoleculeFromSmiles("CO");
  TMolecule::FixedAtomMap mapT{}, mapP{};
  ASSERT_TRUE(target->MatchFromArrays(*pattern, mapT, 1, 2, mapP));
  EXPECT_EQ(mapP[1], 2);
  EXPECT_EQ(mapP[2], 3);
  EXPECT_EQ(mapT[3], 2);
  EXPECT_EQ(mapT[1], 0);
  // Two empty molecules still get whole arrays, and a pattern atom that does not exist is no match.
  TMolecule empty;
  EXPECT_FALSE(empty.MatchFromArrays(empty, mapT, 1, 1, mapP));
}

TEST(MoleculeEquality, SameNumberingOnly) {
  auto a = MoleculeFromSmiles("CCO");
  auto b = MoleculeFromSmiles("CCO");
  auto renumbered = MoleculeFromSmiles("OCC");
  EXPECT_TRUE(a->IsEqualTo(*b, true));
  EXPECT_FALSE(a->IsEqualTo(*renumbered, true));
  // codes 8 and 98 (an undirected bond of order 8 seen from either end) compare equal
  a->Atom(1)->Neighbours[0].Code = bond_order::kRingZero;
  b->Atom(1)->Neighbours[0].Code = MakeBondCode(StereoMark::ZeroOrderTo, bond_order::kRingZero);
  EXPECT_TRUE(a->AtomRecordsEqual(*a->Atom(1), *b->Atom(1), true));
  b->Atom(1)->Charge = 1;
  EXPECT_FALSE(a->IsEqualTo(*b, false));
}

/// Ethane as one polymer unit of both atoms with the repeat label.
std::unique_ptr<TMolecule> Polymer(const char* label) {
  auto molecule = MoleculeFromSmiles("CC");
  auto unit = std::make_unique<TMolDataMonomer>();
  unit->AddAtom(1);
  unit->AddAtom(2);
  unit->BottomLabel = label;
  molecule->GetMonomers().Insert(std::move(unit));
  return molecule;
}

TEST(SubstructureMatch, PolymerUnitAnswersAreKeptPerPatternForOneSearch) {
  auto target = Polymer("n");
  auto samePattern = Polymer("n");
  auto otherPattern = Polymer("m");
  for (TMolecule* molecule : {target.get(), samePattern.get(), otherPattern.get()}) molecule->Normalize({});
  EXPECT_TRUE(Contains(*target, *samePattern));
  // A second pattern asks the same atom pairs and gets its own answer.
  EXPECT_FALSE(Contains(*target, *otherPattern));
  // Within the search the kept answers stand, even when the target changed in between...
  target->GetMonomers().At(0)->BottomLabel = "m";
  EXPECT_TRUE(Contains(*target, *samePattern));
  EXPECT_FALSE(Contains(*target, *otherPattern));
  // ...and the next search, which prepares the target again, compares anew.
  target->Normalize({.force = true});
  EXPECT_FALSE(Contains(*target, *samePattern));
  EXPECT_TRUE(Contains(*target, *otherPattern));
}

TEST(MoleculeEquality, PolymerUnitsTakePartWithoutAnEarlierPreparation) {
  auto n = Polymer("n");
  auto m = Polymer("m");
  EXPECT_FALSE(n->IsEqualTo(*m, false));
  EXPECT_TRUE(n->IsEqualTo(*Polymer("n"), false));
}

}  // namespace
}  // namespace ventrolo
