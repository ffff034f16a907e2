#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chem/molecule/molecule.h"
#include "chem/perception/aroma_detector.h"
#include "chem/perception/aromaticity.h"
#include "chem/perception/ring.h"
#include "chem/perception/ring_search.h"
#include "chem/switches.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

using test::MoleculeFromSmiles;

std::vector<int> RingSizes(const TMolecule& molecule) {
  std::vector<int> sizes;
  if (molecule.Rings) molecule.Rings->ForEach([&](const TRing& ring) { sizes.push_back(ring.Count); });
  return sizes;
}

int AromaticAtoms(const TMolecule& molecule) {
  int count = 0;
  for (int atom = 1; atom <= molecule.Count(); ++atom) count += molecule.IsAromaticAtom(*molecule.Atom(atom));
  return count;
}

int SystemCount(const TMolecule& molecule) { return molecule.RingSystems ? molecule.RingSystems->Count() : 0; }

/// Moves every occupied entry of every table behind an empty one, as deleting a neighbour leaves them:
/// entry k goes to entry 12 - k, so the first entries are empty.
void SpreadNeighbourTables(TMolecule& molecule) {
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    TNeighbourTable& table = molecule.Atom(atom)->Neighbours;
    std::reverse(table.begin(), table.end());
  }
}

struct RingCase {
  const char* name;
  const char* smiles;  // Kekulé form, bonds recoded by ring membership
  std::vector<int> sizes;
  int aromaticAtoms;
  int systems;
};

// Ring sizes are those of the smallest set of smallest rings, except where the search keeps the
// smallest ring through every bond of a cage, which can give one ring more.
const RingCase kRingCases[] = {
    {"benzene", "C1=CC=CC=C1", {6}, 6, 1},
    {"naphthalene", "C1=CC=C2C=CC=CC2=C1", {6, 6}, 10, 1},
    {"anthracene", "C1=CC=C2C=C3C=CC=CC3=CC2=C1", {6, 6, 6}, 14, 1},
    {"phenanthrene", "C1=CC=C2C(=C1)C=CC1=CC=CC=C12", {6, 6, 6}, 14, 1},
    {"pyrene", "C1=CC2=CC=C3C=CC=C4C=CC(=C1)C2=C43", {6, 6, 6, 6}, 16, 1},
    {"coronene", "C1=CC2=CC=C3C=CC4=CC=C5C=CC6=CC=C1C1=C2C3=C4C5=C61", {6, 6, 6, 6, 6, 6, 6}, 24, 1},
    {"triphenylene", "C1=CC=C2C(=C1)C1=CC=CC=C1C1=CC=CC=C21", {6, 6, 6, 6}, 18, 1},
    {"norbornane", "C1CC2CCC1C2", {5, 5}, 0, 1},
    {"bicyclo[2.2.2]octane", "C1CC2CCC1CC2", {6, 6, 6}, 0, 1},
    {"cubane", "C12C3C4C1C1C2C3C41", {4, 4, 4, 4, 4}, 0, 1},
    {"prismane", "C12C3C1C1C2C31", {3, 3, 4, 4}, 0, 1},
    {"adamantane", "C1C2CC3CC1CC(C2)C3", {6, 6, 6, 6}, 0, 1},
    {"C28 cage",
     "C12C3C4C5C1C1C6C2C2C3C3C7C2C2C8C7C7C3C4C3C5C4C(C37)C8C(C14)C62",
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6},
     0,
     1},
    {"spiro[4.5]decane", "C1CCC2(CC1)CCCC2", {5, 6}, 0, 2},
    {"cyclododecane", "C1CCCCCCCCCCC1", {12}, 0, 1},
    {"18-crown-6", "C1COCCOCCOCCOCCOCCO1", {18}, 0, 1},
    {"[18]annulene", "C1=CC=CC=CC=CC=CC=CC=CC=CC=C1", {18}, 18, 1},
    {"pyrrole", "C1=CNC=C1", {5}, 5, 1},
    {"furan", "C1=COC=C1", {5}, 5, 1},
    {"thiophene", "C1=CSC=C1", {5}, 5, 1},
    {"selenophene", "C1=C[Se]C=C1", {5}, 5, 1},
    {"imidazole", "C1=CNC=N1", {5}, 5, 1},
    {"pyrazole", "C1=CNN=C1", {5}, 5, 1},
    {"thiazole", "C1=CSC=N1", {5}, 5, 1},
    {"oxazole", "C1=COC=N1", {5}, 5, 1},
    {"tetrazole", "C1=NN=NN1", {5}, 5, 1},
    {"1,3,4-oxadiazole", "C1=NN=CO1", {5}, 5, 1},
    {"tropylium", "C1=CC=C[CH+]C=C1", {7}, 7, 1},
    {"cyclopentadienide", "C1=C[CH-]C=C1", {5}, 5, 1},
    {"cyclopentadiene", "C1=CCC=C1", {5}, 0, 1},
    {"cyclobutadiene", "C1=CC=C1", {4}, 0, 1},
    {"cyclooctatetraene", "C1=CC=CC=CC=C1", {8}, 0, 1},
    {"pentalene", "C1=CC2=CC=CC2=C1", {5, 5}, 0, 1},
    {"azulene", "C1=CC=C2C=CC=C2C=C1", {5, 7}, 10, 1},
    {"indole", "C1=CC=C2NC=CC2=C1", {5, 6}, 9, 1},
    {"carbazole", "C1=CC=C2C(=C1)NC1=CC=CC=C12", {5, 6, 6}, 13, 1},
    {"purine", "C1=NC=C2NC=NC2=N1", {5, 6}, 9, 1},
    {"pyridinium", "C[N+]1=CC=CC=C1", {6}, 6, 1},
    // the Kekulé structure with every double bond between two six-membered rings
    {"fullerene C60",
     "C12=C3C4=C5C6=C1C1=C7C8=C9C%10=C1C2=C1C2=C3C3=C%11C%12=C2C2=C%13C%14=C(C%10=C12)C9=C1C2=C8C8=C9C%10=C(C6="
     "C78)C5=C5C(=C43)C3=C%11C4=C6C7=C3C5=C%10C3=C7C5=C(C1=C%14C(=C65)C%13=C%124)C2=C93",
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
     60,
     1},
    {"biphenyl", "C1=CC=C(C2=CC=CC=C2)C=C1", {6, 6}, 12, 2},
    {"spirobiindane", "C1=CC=C2C(=C1)CCC21CCC2=CC=CC=C21", {5, 5, 6, 6}, 12, 2},
    {"porphine", "C1=CC2=NC1=CC1=CC=C(C=C3C=CC(=N3)C=C3C=CC(=C2)N3)N1", {5, 5, 5, 5, 16}, 20, 1},
    {"butylbenzene", "CCCCC1=CC=CC=C1CC", {6}, 6, 1},
};

class RingCaseTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingCaseTest, RingsAromaticAtomsAndSystems) {
  const RingCase& c = GetParam();
  auto molecule = MoleculeFromSmiles(c.smiles);
  ASSERT_TRUE(molecule->Perceive());
  std::vector<int> sizes = RingSizes(*molecule);
  EXPECT_EQ(sizes, c.sizes) << c.name;
  EXPECT_EQ(AromaticAtoms(*molecule), c.aromaticAtoms) << c.name;
  EXPECT_EQ(SystemCount(*molecule), c.systems) << c.name;
}

TEST_P(RingCaseTest, SameResultWithEmptyEntriesBeforeOccupiedOnes) {
  const RingCase& c = GetParam();
  auto molecule = MoleculeFromSmiles(c.smiles);
  SpreadNeighbourTables(*molecule);
  ASSERT_TRUE(molecule->Perceive());
  EXPECT_EQ(RingSizes(*molecule), c.sizes) << c.name;
  EXPECT_EQ(AromaticAtoms(*molecule), c.aromaticAtoms) << c.name;
  EXPECT_EQ(SystemCount(*molecule), c.systems) << c.name;
}

// The search walks each ring it finds round its cycle itself: the path is the one TRing::Order gives its atoms.
TEST_P(RingCaseTest, PathsAreThoseOrderWalks) {
  const RingCase& c = GetParam();
  auto molecule = MoleculeFromSmiles(c.smiles);
  ASSERT_TRUE(molecule->Perceive());
  molecule->Rings->ForEach([&](const TRing& ring) {
    TRing walked = ring;
    walked.Path.assign(walked.Path.size(), 0);
    ASSERT_TRUE(walked.Order(*molecule)) << c.name;
    EXPECT_EQ(ring.Path, walked.Path) << c.name;
  });
}

INSTANTIATE_TEST_SUITE_P(HardCases, RingCaseTest, ::testing::ValuesIn(kRingCases),
                         [](const ::testing::TestParamInfo<RingCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(RingSearch, RingsAreOrderedAlongTheirBonds) {
  auto molecule = MoleculeFromSmiles("C1=CC=C2C=CC=CC2=C1");
  molecule->Perceive();
  molecule->Rings->ForEach([&](const TRing& ring) {
    EXPECT_TRUE(std::is_sorted(ring.Atoms.begin(), ring.Atoms.end()));
    EXPECT_EQ(ring.Path.front(), ring.Atoms.front());
    for (int position = 1; position <= ring.Count; ++position) {
      int a = 0, b = 0;
      ASSERT_TRUE(ring.GetBond(position, a, b));
      EXPECT_TRUE(molecule->IsBonded(a, b)) << a << "-" << b;
    }
  });
}

TEST(RingSearch, BenzenePathStartsLowAndTakesTheLowerNeighbour) {
  auto molecule = MoleculeFromSmiles("C1=CC=CC=C1");
  molecule->Perceive();
  const TRing& ring = *molecule->Rings->At(0);
  EXPECT_EQ(ring.Path, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ring.NextInPath(6), 1);
  int a = 0, b = 0;
  ASSERT_TRUE(ring.GetBond(6, a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(6, 1));
}

TEST(RingSearch, TreeHasNoRingsAndNoTarget) {
  auto molecule = MoleculeFromSmiles("CC(C)CC(=O)O");
  molecule->Perceive();
  ASSERT_TRUE(molecule->HasRingData());
  EXPECT_TRUE(molecule->Rings->IsEmpty());
  EXPECT_EQ(RingTarget(*molecule), 0);
}

/// A ladder of fused four-rings written as one zigzag over its rungs: atom k closes a ring to atom k + 3 for
/// every even k. Two closures are open at a time, so two labels serve in turn.
std::string LadderSmiles(int squares) {
  const auto label = [](int opening) { return std::to_string(1 + opening / 2 % 2); };
  const int atoms = 2 * (squares + 1);
  std::string smiles;
  for (int k = 0; k < atoms; ++k) {
    smiles += 'C';
    if (k >= 3 && (k - 3) % 2 == 0) smiles += label(k - 3);
    if (k % 2 == 0 && k + 3 < atoms) smiles += label(k);
  }
  return smiles;
}

TEST(RingSearch, LongLadderKeepsEachRingOnce) {
  // Too long for one search to reach all of it: the searches along it find most rings again, and look
  // them up among many.
  constexpr int kSquares = 300;
  auto molecule = MoleculeFromSmiles(LadderSmiles(kSquares));
  ASSERT_TRUE(molecule->Perceive());
  EXPECT_EQ(RingSizes(*molecule), std::vector<int>(kSquares, 4));
  EXPECT_EQ(SystemCount(*molecule), 1);
}

TEST(RingSearch, SpiroSwitchJoinsSystems) {
  auto molecule = MoleculeFromSmiles("C1CCC2(CC1)CCCC2");
  TChemSwitches& switches = ChemSwitches();
  const bool saved = switches.SpiroRingSystems;
  switches.SpiroRingSystems = true;
  molecule->Perceive();
  EXPECT_EQ(SystemCount(*molecule), 1);
  switches.SpiroRingSystems = saved;
  molecule->Perceive();
  EXPECT_EQ(SystemCount(*molecule), 2);
  for (int atom = 1; atom <= molecule->Count(); ++atom) EXPECT_GT(molecule->Atom(atom)->RingSystemNo, 0);
}

TEST(RingSearch, RingsAfterAnAtomWasDeleted) {
  // A substituent in entry 1 of a ring atom, then deleted: the ring atom's first entry stays empty in front
  // of its ring bonds.
  auto molecule = MoleculeFromSmiles("C1=CC=CC=C1");
  TAtom& methyl = molecule->AddAtom("C");
  methyl.Neighbours[0] = {1, bond_code::kChainSingle, false};
  TNeighbourTable& ring = molecule->Atom(1)->Neighbours;
  std::rotate(ring.rbegin(), ring.rbegin() + 1, ring.rend());
  ring[0] = {7, bond_code::kChainSingle, false};
  molecule->Perceive();
  molecule->DeleteAtom(7, false);
  ASSERT_EQ(molecule->Count(), 6);
  ASSERT_FALSE(molecule->Atom(1)->Neighbours[0].IsOccupied());
  EXPECT_FALSE(molecule->HasRingData()) << "deleting atoms drops the ring data";
  ASSERT_TRUE(molecule->Perceive());
  EXPECT_EQ(RingSizes(*molecule), std::vector<int>{6});
  EXPECT_EQ(AromaticAtoms(*molecule), 6);
}

TEST(RingSearch, FreeRingDataDropsRingsAndSystems) {
  auto molecule = MoleculeFromSmiles("C1CC1");
  molecule->FreeRingData();
  EXPECT_FALSE(molecule->HasRingData());
  molecule->Perceive();
  EXPECT_TRUE(molecule->HasRingData());
  molecule->FreeRingData();
  EXPECT_FALSE(molecule->HasRingData());
  EXPECT_EQ(molecule->RingSystems, nullptr);
}

TEST(RingSearch, CopyKeepsRingsAndSystems) {
  auto molecule = MoleculeFromSmiles("C1=CC=C2C=CC=CC2=C1");
  molecule->Perceive();
  auto copy = TMolecule::CreateCopy(*molecule);
  ASSERT_TRUE(copy->Rings && copy->RingSystems);
  EXPECT_EQ(RingSizes(*copy), RingSizes(*molecule));
  ASSERT_EQ(copy->RingSystems->Count(), 1);
  const TRingMembers& members = *copy->RingSystems->At(0);
  ASSERT_EQ(members.Count(), 2);
  EXPECT_EQ(members.At(0), copy->Rings->At(0));
  EXPECT_TRUE(members.At(0)->Aromatic);
}

/// Sets a switch of the chemistry core for one test and restores it.
class SwitchScope {
 public:
  SwitchScope(bool& value, bool to) : value_(value), saved_(value) { value_ = to; }
  ~SwitchScope() { value_ = saved_; }

 private:
  bool& value_;
  bool saved_;
};

TEST(Aromaticity, AzuleneRuleAndEachRingAlone) {
  // Alone, the 5-ring has 5 electrons and the 7-ring 7: neither passes; the rule takes them together.
  SwitchScope off(ChemSwitches().AzuleneAromatic, false);
  auto molecule = MoleculeFromSmiles("C1=CC=C2C=CC=C2C=C1");
  molecule->Perceive();
  EXPECT_EQ(AromaticAtoms(*molecule), 0);
  ChemSwitches().AzuleneAromatic = true;
  molecule->Perceive();
  EXPECT_EQ(AromaticAtoms(*molecule), 10);
}

TEST(Aromaticity, ConjugatedPerimeterFoundByTheDetector) {
  // 1,6-methano[10]annulene: both smallest rings hold the CH2 bridge, which no electron rule covers. The
  // detector drops the bridge as a branch and finds the ten-carbon perimeter; with AddDetectedRings the
  // perimeter joins the ring list once, however often perception runs.
  auto molecule = MoleculeFromSmiles("C1C2=CC=CC=C1C=CC=C2");
  molecule->Perceive();
  EXPECT_EQ(AromaticAtoms(*molecule), 0);
  SwitchScope detect(ChemSwitches().DetectConjugatedCarbons, true);
  molecule->Perceive();
  EXPECT_EQ(AromaticAtoms(*molecule), 10);
  EXPECT_FALSE(molecule->IsAromaticAtom(*molecule->Atom(1)));
  EXPECT_EQ(RingSizes(*molecule), (std::vector<int>{7, 7}));
  SwitchScope add(ChemSwitches().AddDetectedRings, true);
  molecule->Perceive();
  EXPECT_EQ(RingSizes(*molecule), (std::vector<int>{7, 7, 10}));
  RunAromaDetector(*molecule);
  EXPECT_EQ(molecule->Rings->Count(), 3);
  EXPECT_TRUE(molecule->Rings->At(2)->Aromatic);
  // A conjugated chain of three carbons is never a candidate.
  auto short_chain = MoleculeFromSmiles("C1CC=CC1");
  short_chain->Perceive();
  EXPECT_EQ(AromaticAtoms(*short_chain), 0);
}

TEST(Aromaticity, RingFlaggedThroughItsNeighboursInTheLastStep) {
  // Biphenylene's four-ring has 4 electrons, but each of its atoms carries aromatic bonds of the benzene
  // rings, so the last step of the marking makes it aromatic too.
  auto molecule = MoleculeFromSmiles("C1=CC=C2C(=C1)C1=CC=CC=C12");
  molecule->Perceive();
  int aromaticRings = 0;
  molecule->Rings->ForEach([&](const TRing& ring) { aromaticRings += ring.Aromatic; });
  EXPECT_EQ(aromaticRings, 3);
}

TEST(Aromaticity, FlagsBothEntriesAndReadsOnlyRingKinds) {
  // Naphthalene: every bond between ring atoms is flagged from both of its atoms, the shared one too.
  auto naphthalene = MoleculeFromSmiles("C1=CC=C2C=CC=CC2=C1");
  naphthalene->Perceive();
  for (int atom = 1; atom <= naphthalene->Count(); ++atom)
    for (const TNeighbourEntry& entry : naphthalene->Atom(atom)->Neighbours)
      if (entry.IsOccupied()) {
        EXPECT_TRUE(entry.Aromatic) << atom << "-" << entry.Atom;
        EXPECT_TRUE(naphthalene->GetBondAromatic(entry.Atom, atom)) << entry.Atom << "-" << atom;
      }
  // A ring bond still coded as a chain double bond gives its atoms no electrons: benzene is not aromatic
  // until its bonds are recoded by ring membership.
  auto unrecoded = MoleculeFromSmiles("C1=CC=CC=C1");
  unrecoded->SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainDouble);
  unrecoded->Perceive();
  EXPECT_EQ(AromaticAtoms(*unrecoded), 0);
  unrecoded->RecodeBondsByRing();
  unrecoded->Perceive();
  EXPECT_EQ(AromaticAtoms(*unrecoded), 6);
}

TEST(Aromaticity, SymbolsThatAreNoElement) {
  // In a six-ring, a symbol that is no element counts one electron for its double bond.
  auto benzene = MoleculeFromSmiles("C1=CC=CC=C1");
  benzene->SetAtomSymbol(1, "A ");
  benzene->Perceive();
  EXPECT_EQ(AromaticAtoms(*benzene), 6);
  // Where the pyrrole nitrogen stands, it has no rule: the ring is aromatic only once the symbol is generic.
  auto pyrrole = MoleculeFromSmiles("C1=CNC=C1");
  pyrrole->SetAtomSymbol(3, "A ");
  pyrrole->Perceive();
  EXPECT_EQ(AromaticAtoms(*pyrrole), 0);
  ChemSwitches().GenericAromaticSymbols = {"A "};
  pyrrole->Perceive();
  EXPECT_EQ(AromaticAtoms(*pyrrole), 5);
  auto cyclohexane = MoleculeFromSmiles("C1CCCCC1");
  cyclohexane->SetAtomSymbol(1, "A ");
  cyclohexane->Perceive();
  EXPECT_EQ(AromaticAtoms(*cyclohexane), 0) << "the other atoms still need an electron rule";
  ChemSwitches().GenericAromaticSymbols.clear();
}

TEST(Ring, CompareAndPrune) {
  auto molecule = MoleculeFromSmiles("C1CCC1C");
  auto square = TRing::CreateFromMolecule(*molecule, std::vector<int>{4, 3, 2, 1});
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->Atoms, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(TRing::CreateFromMolecule(*molecule, std::vector<int>{1, 2}), nullptr);
  EXPECT_EQ(TRing::CreateFromMolecule(*molecule, std::vector<int>{1, 2, 5}), nullptr);
  // A ring with a tail is pruned once; a tail of two atoms leaves a path, which is refused.
  auto tailed = TRing::CreateFromAtoms(5, std::vector<int>{1, 2, 3, 4, 5});
  EXPECT_TRUE(tailed->PruneToCycle(*molecule));
  EXPECT_EQ(tailed->Atoms, (std::vector<int>{1, 2, 3, 4}));
  auto chain = MoleculeFromSmiles("CCCCC");
  auto path = TRing::CreateFromAtoms(5, std::vector<int>{1, 2, 3, 4, 5});
  EXPECT_FALSE(path->PruneToCycle(*chain));
  EXPECT_LT(TRing::CreateFromAtoms(3, std::vector<int>{1, 2, 3})->Compare(*square), 0);
  EXPECT_GT(TRing::CreateFromAtoms(4, std::vector<int>{1, 2, 3, 5})->Compare(*square), 0);
  EXPECT_EQ(TRing::CreateFromAtoms(4, std::vector<int>{1, 2, 3, 4})->Compare(*square), 0);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

/// The atom tests that read an atom's own table, on perceived molecules: the ring kinds and aromatic flags
/// of the perception decide them.
TEST(AtomTests, RingChainAndAromaticPlaces) {
  struct Case {
    const char* smiles;
    int atom;
    const char* holds;  ///< the tests that answer true, by letter; every other one answers false
  };
  // a alkene carbon, r aromatic atom, b has a ring bond, i all bonds in ring, c chain atom, j ring junction,
  // k aromatic junction, f all bonds aromatic, s saturated carbon, u ring substitution atom, t terminal atom
  const Case cases[] = {
      {"C=CCC1CCCCC1", 1, "act"},            // the vinyl end
      {"C=CCC1CCCCC1", 2, "ac"},             // the vinyl middle
      {"C=CCC1CCCCC1", 3, "cs"},             // CH2 between vinyl and ring
      {"C=CCC1CCCCC1", 4, "bsu"},            // the ring atom that carries the chain
      {"C=CCC1CCCCC1", 5, "bis"},            // a ring CH2
      {"C1=CC=C2C=CC=CC2=C1", 1, "rbif"},    // an outer naphthalene atom
      {"C1=CC=C2C=CC=CC2=C1", 4, "rbijkf"},  // a fusion atom
      {"CC1=CC=CC=C1", 2, "rbu"},            // the ring atom of toluene that carries the methyl
      {"CC1=CC=CC=C1", 1, "cst"},            // the methyl
      {"C", 1, "cfst"},                      // no bonds at all
      {"CO", 2, "ct"},
  };
  for (const Case& c : cases) {
    auto molecule = test::MoleculeFromSmiles(c.smiles);
    molecule->Perceive();
    const TAtom& atom = *molecule->Atom(c.atom);
    const std::string answers =
        std::string(molecule->IsAlkeneCarbon(atom) ? "a" : "") + (molecule->IsAromaticAtom(atom) ? "r" : "") +
        (molecule->HasRingBond(atom) ? "b" : "") + (molecule->AllBondsInRing(atom) ? "i" : "") +
        (molecule->IsChainAtom(atom) ? "c" : "") + (molecule->IsRingJunction(atom) ? "j" : "") +
        (molecule->IsAromaticJunction(atom) ? "k" : "") + (molecule->AllBondsAromatic(atom) ? "f" : "") +
        (molecule->IsSaturatedCarbon(atom) ? "s" : "") + (molecule->IsRingSubstitutionAtom(atom) ? "u" : "") +
        (molecule->IsTerminalAtom(c.atom) ? "t" : "");
    EXPECT_EQ(answers, c.holds) << c.smiles << " atom " << c.atom;
  }
  // A query bond of the "aromatic" kind makes its atoms aromatic without any flag.
  auto query = test::MoleculeFromSmiles("CC");
  query->SetBondCode(1, 2, BondWrite::Replace, bond_code::kQueryAromatic);
  EXPECT_TRUE(query->IsAromaticAtom(*query->Atom(1)));
  EXPECT_TRUE(query->HasNegativeBondCodes());
}

}  // namespace
}  // namespace ventrolo
