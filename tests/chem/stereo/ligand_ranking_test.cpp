#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chem/molecule/molecule.h"
#include "chem/stereo/code_element.h"
#include "chem/stereo/stereo_engine.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

using test::MoleculeFromMolBlock;

// Ethanol's carbinol carbon with its methyl labelled or not: C1-C2(-C3)-O4.
constexpr const char* kPropanol = R"(
  4  3  0  0  0  0  0  0  0  0999 V2000
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  2  4  1  0
M  END
)";

// CH3-CH=O.
constexpr const char* kAcetaldehyde = R"(
  3  2  0  0  0  0  0  0  0  0999 V2000
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
M  END
)";

// A methyl on a six-membered aromatic ring at atom 2; atom 1 is carbon (toluene) or nitrogen (picoline).
std::string MethylArene(const char* first) {
  return std::string(R"(
  7  7  0  0  0  0  0  0  0  0999 V2000
    1.2990    0.7500    0.0000 )") +
         first + R"(   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    3.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  4  0
  2  3  4  0
  3  4  4  0
  4  5  4  0
  5  6  4  0
  6  1  4  0
  2  7  1  0
M  END
)";
}

std::vector<int> AtomsOf(const TCodeElement& node) {
  std::vector<int> atoms;
  for (const auto& child : *node.Children) atoms.push_back(child->Atom);
  return atoms;
}

TEST(LigandRanking, NodesRankByElementWithHydrogenIsotopesAndLonePairsBelow) {
  const auto molecule = MoleculeFromMolBlock(kPropanol);
  TStereoEngine engine(*molecule);
  struct Case {
    const char* higher;
    const char* lower;
  };
  for (const Case& c : {Case{"H ", "h "}, Case{"D ", "H "}, Case{"D ", "h "}, Case{"C ", "D "}, Case{"N ", "C "},
                        Case{"CL", "F "}, Case{"h ", "em"}}) {
    const TCodeElement a(c.higher, -1, 0, 0);
    const TCodeElement b(c.lower, -1, 0, 0);
    EXPECT_EQ(engine.CompareCodeNodes(a, b), -1) << c.higher << " over " << c.lower;
    EXPECT_EQ(engine.CompareCodeNodes(b, a), 1) << c.lower << " under " << c.higher;
  }
  const TCodeElement phantom("em", -1, 0, 0);
  EXPECT_EQ(engine.CompareCodeNodes(phantom, phantom), 0);
}

TEST(LigandRanking, IsotopesBreakTiesAndAtomNumberModeOrdersByNumber) {
  auto molecule = MoleculeFromMolBlock(kPropanol);
  {
    TStereoEngine engine(*molecule);
    auto root = engine.BuildStereoRoot(2, false, true);
    engine.ResolveRootTies(*root);
    EXPECT_FALSE(engine.ResolveTies(*root->Children)) << "two methyls are no centre";
  }
  molecule->SetAtomIsotope(3, 13);
  {
    TStereoEngine engine(*molecule);
    auto root = engine.BuildStereoRoot(2, false, true);
    engine.ResolveRootTies(*root);
    ASSERT_TRUE(engine.ResolveTies(*root->Children));
    EXPECT_EQ(AtomsOf(*root), (std::vector<int>{4, 3, 1, 0})) << "O, 13C, C, H";
  }
  TStereoEngine engine(*molecule);
  engine.State().AtomNumberMode = true;
  auto root = engine.BuildStereoRoot(2, false, true);
  // Hydrogens last, the rest by descending number whatever their element.
  EXPECT_EQ(AtomsOf(*root), (std::vector<int>{4, 3, 1, 0}));
  molecule->SetAtomSymbol(1, "S ");
  TStereoEngine byNumber(*molecule);
  byNumber.State().AtomNumberMode = true;
  EXPECT_EQ(AtomsOf(*byNumber.BuildStereoRoot(2, false, true)), (std::vector<int>{4, 3, 1, 0}));
}

TEST(LigandRanking, DoubleBondsDuplicateTheirOtherEndExceptTowardTheRoot) {
  const auto molecule = MoleculeFromMolBlock(kAcetaldehyde);
  auto count = [](const TCodeElement& node, const char* symbol, bool expandable) {
    if (!node.Children) return 0L;
    return static_cast<long>(std::count_if(node.Children->begin(), node.Children->end(), [&](const auto& child) {
      return child->Symbol == symbol && child->Expandable == expandable;
    }));
  };
  TStereoEngine engine(*molecule);
  // From the methyl: the carbonyl carbon gets the oxygen and its duplicate, the oxygen a duplicate carbon.
  auto root = engine.BuildStereoRoot(1, false, true);
  TCodeElement& carbonyl = *(*root->Children)[0];
  ASSERT_EQ(carbonyl.Atom, 2);
  engine.Expand(carbonyl);
  EXPECT_EQ(count(carbonyl, "O ", true), 1);
  EXPECT_EQ(count(carbonyl, "O ", false), 1);
  TCodeElement* oxygen = nullptr;
  for (const auto& child : *carbonyl.Children) {
    if (child->Atom == 3) oxygen = child.get();
  }
  ASSERT_NE(oxygen, nullptr);
  engine.Expand(*oxygen);
  EXPECT_EQ(count(*oxygen, "C ", false), 1);
  // From the carbonyl carbon itself: the oxygen holds no duplicate of the root.
  auto centre = engine.BuildStereoRoot(2, false, true);
  for (const auto& child : *centre->Children) {
    if (child->Atom != 3) continue;
    engine.Expand(*child);
    EXPECT_EQ(count(*child, "C ", false), 0);
  }
}

TEST(LigandRanking, AnAromaticAtomGetsOneDuplicateAveragedOverMixedNeighbours) {
  struct Case {
    const char* first;
    const char* symbol;
    const char* letters;
    double mean;
  };
  for (const Case& c : {Case{"C ", "C ", "", 0}, Case{"N ", "", "cn", 6.5}}) {
    const auto molecule = MoleculeFromMolBlock(MethylArene(c.first));
    // The ring bonds carry the aromatic flag, as the aromaticity perception leaves them.
    for (int atom = 1; atom <= 6; ++atom) {
      for (TNeighbourEntry& entry : molecule->Atom(atom)->Neighbours)
        entry.Aromatic = entry.IsOccupied() && entry.Atom <= 6;
    }
    TStereoEngine engine(*molecule);
    auto root = engine.BuildStereoRoot(7, false, true);
    TCodeElement& ring = *(*root->Children)[0];
    ASSERT_EQ(ring.Atom, 2);
    engine.Expand(ring);
    std::vector<const TCodeElement*> duplicates;
    for (const auto& child : *ring.Children) {
      if (!child->Expandable && child->Symbol != "H ") duplicates.push_back(child.get());
    }
    ASSERT_EQ(duplicates.size(), 1u) << c.first;
    EXPECT_EQ(duplicates[0]->Symbol, c.symbol);
    EXPECT_EQ(duplicates[0]->Letters, c.letters);
    EXPECT_DOUBLE_EQ(duplicates[0]->MeanAtomicNumber, c.mean);
  }
}

}  // namespace
}  // namespace ventrolo
