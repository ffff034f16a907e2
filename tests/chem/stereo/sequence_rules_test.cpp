#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "chem/molfile/molfile.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "chem/stereo/stereo_engine.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

/// Structures whose ligands tie until isotopes, duplicated atoms, double bonds or centres in the branches
/// decide, and a sulfur centre of two double bonds, drawn with wedges or given as 3D coordinates without
/// them; the field CIP holds the letters of an independent toolkit's labeller that works on the
/// hierarchical digraph.
constexpr const char* kCases = "chem/stereo/data/sequence_rules.sdf";

using TLetters = std::map<int, std::string>;

TLetters LettersOf(const TMolecule& molecule) {
  const std::vector<std::int32_t> codes = PerceiveStereoDescriptors(molecule);
  TLetters letters;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (const char* letter = StereoLetterOfCode(codes[static_cast<std::size_t>(atom)]); *letter) letters[atom] = letter;
  }
  return letters;
}

TLetters ParseLetters(const std::string& text) {
  TLetters letters;
  std::istringstream in(text);
  std::string item;
  while (in >> item) letters[std::stoi(item.substr(0, item.find(':')))] = item.substr(item.find(':') + 1);
  return letters;
}

TLetters Mirrored(TLetters letters) {
  for (auto& [atom, letter] : letters) {
    if (letter == "R" || letter == "S") letter = letter == "R" ? "S" : "R";
  }
  return letters;
}

TEST(SequenceRules, EachCaseAndItsMirrorImageGiveTheReferenceLetters) {
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(kCases);
  ASSERT_EQ(file->IOResult(), TextIOResult::Ok) << kCases;
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  int cases = 0;
  while (reader.Next(record, error) == TSDFileReader::Result::Record) {
    const std::string expected = record->GetData("CIP", false);
    std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
    ASSERT_TRUE(molecule);
    molecule->Perceive();
    SCOPED_TRACE("case " + std::to_string(cases + 1));
    EXPECT_EQ(LettersOf(*molecule), ParseLetters(expected));
    // The mirror image: a drawing turned round left to right keeps its wedges; a 3D structure is
    // reflected through the plane of the screen.
    for (int atom = 1; atom <= molecule->Count(); ++atom) {
      TAtom& a = *molecule->Atom(atom);
      a.X = -a.X;
      a.ExactZ = -a.ExactZ;
    }
    EXPECT_EQ(LettersOf(*molecule), Mirrored(ParseLetters(expected))) << "mirror image";
    ++cases;
  }
  EXPECT_EQ(cases, 15);
}

/// A centre between two ladders of fused four-membered rings that differ only by a carbon-13 at their
/// far ends: the rules decide, but the paths through a long ladder outgrow any budget.
std::string LadderCentre(int rungs) {
  std::vector<std::string> atoms;
  std::vector<std::string> bonds;
  auto atom = [&](const char* symbol, double x, double y) {
    char line[80];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0", x, y, 0.0, symbol);
    atoms.emplace_back(line);
    return static_cast<int>(atoms.size());
  };
  auto bond = [&](int a, int b, int stereo) {
    char line[40];
    std::snprintf(line, sizeof line, "%3d%3d  1%3d", a, b, stereo);
    bonds.emplace_back(line);
  };
  const int centre = atom("C", 0, 0);
  bond(centre, atom("F", 0, 1), 1);
  int lastBottom = 0;
  for (const int side : {-1, 1}) {
    int top = 0;
    int bottom = 0;
    for (int k = 0; k < rungs; ++k) {
      const int t = atom("C", side * (1 + k), -0.6);
      const int b = atom("C", side * (1 + k), -1.6);
      bond(t, b, 0);
      bond(k == 0 ? centre : top, t, 0);
      if (k > 0) bond(bottom, b, 0);
      top = t;
      bottom = b;
    }
    lastBottom = bottom;
  }
  std::string text = "\n\n\n";
  char counts[80];
  std::snprintf(counts, sizeof counts, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", atoms.size(), bonds.size());
  text += counts;
  for (const std::string& line : atoms) text += line + "\n";
  for (const std::string& line : bonds) text += line + "\n";
  char isotope[40];
  std::snprintf(isotope, sizeof isotope, "M  ISO  1 %3d  13\n", lastBottom);
  return text + isotope + "M  END\n";
}

TEST(SequenceRules, ARankingBeyondItsBudgetGivesNoLetterInsteadOfAGuess) {
  EXPECT_EQ(LettersOf(*test::MoleculeFromMolBlock(LadderCentre(3))).count(1), 1U) << "decided by the isotope";
  EXPECT_EQ(LettersOf(*test::MoleculeFromMolBlock(LadderCentre(40))).count(1), 0U);
}

// 4-Methylcyclohexanone oxime, the ring a regular hexagon (atoms 1 to 6 from the C=N carbon round through
// the upper side), the oxygen on the upper side of the C=N bond and the methyl wedged at C4.
constexpr const char* kMethylcyclohexanoneOxime = R"(oxime
  test      2D

  9  9  0  0  0  0  0  0  0  0999 V2000
   -1.4000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7000    1.2124    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7000    1.2124    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.4000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7000   -1.2124    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7000   -1.2124    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.8000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
   -3.5000    1.2124    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.8000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  3  4  1  0
  4  5  1  0
  5  6  1  0
  6  1  1  0
  1  7  2  0
  7  8  1  0
  4  9  1  1
M  END
)";

// 2,6-Dimethylspiro[3.3]heptane in 3D: the spiro atom 1 at the origin, ring 1-2-3-4 in the xy plane with
// its methyl carbon 3 on the x axis (methyl 5 above the ring's plane), ring 1-6-7-8 in the xz plane with
// its methyl carbon 7 (methyl 9 on the +y side).
constexpr const char* kDimethylspiroheptane = R"(spiro
  test      3D

  9 10  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.1000    1.1000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.2000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.1000   -1.1000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    3.0000    0.0000    0.9000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.1000    0.0000    1.1000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -2.2000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.1000    0.0000   -1.1000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -3.0000    0.9000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
  3  4  1  0
  4  1  1  0
  3  5  1  0
  1  6  1  0
  6  7  1  0
  7  8  1  0
  8  1  1  0
  7  9  1  0
M  END
)";

struct THandWorkedCase {
  const char* Name;
  const char* Block;
  TLetters Letters;
  TLetters MirrorLetters;
};

// Worked by hand from the sequence rules.
//
// The oxime: C4's two ring branches are alike in constitution. Each reaches the C=N bond, whose
// highest-ranked ligand at the carbon, as the digraph ranks it there, is the ring atom on the path (it
// leads back to C4 and on, the other one ends in a duplicate) and at the nitrogen the oxygen. On the branch
// through C3 and C2 that ring atom is C2, on the oxygen's side: seqcis; through C5 and C6 it is C6:
// seqtrans. Rule 3 puts seqcis first, so C4's ligands are C3 > C5 > CH3 > H; C3 upper left, C5 lower left,
// the methyl to the right towards the viewer: counterclockwise, S. At the C=N carbon the branches through C2
// and C6 meet C4 as a centre seen from either side: S through C2 (C3 > C5 > CH3 > H as above), R through C6
// (C5 > C3): rule 5 ranks C6 first, and C6 lies opposite the oxygen. A ranking by R before S at one end
// only gives the lower-case letter: e. The mirror image turns both.
//
// The spiro compound: seen from methyl carbon 3, its ring paths through 2 and through 4 are alike in
// constitution and both meet the spiro atom, whose ligands there are the path back, the other path of its
// ring (ending in a duplicate of 3) and the two paths of the other ring. Those two hold carbon 7 as a
// centre seen from either side (S through 6, R through 8: the path on with the real spiro atom beyond ranks
// above the one that ends in its duplicate), so rule 5 orders them and the spiro atom is pseudo-asymmetric
// in each branch: s through 2 (2 > 8 > 6 > 4, counterclockwise) and r through 4 (the path back and the
// duplicate path change places). Rule 4c puts r first: 4 > 2 > CH3 > H, which from 3 is clockwise: R, by a
// rule that a mirror image does not turn round, so R and not r. Carbon 7 likewise: 8 > 6 > CH3 > H,
// clockwise, R. The spiro atom itself has a path of each ring whose carbon centre carries the same letter,
// alike by every rule: no rule ranks its ligands and it gets no letter.
class SequenceRulesByHand : public testing::TestWithParam<THandWorkedCase> {};

TEST_P(SequenceRulesByHand, GivesTheLettersOfTheRulesAndTheirMirrorImage) {
  const std::unique_ptr<TTextFile> file = TTextFile::OnText(GetParam().Block);
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::CreateFromMolfile(*TMolFile::Read(*file, false, nullptr));
  ASSERT_TRUE(molecule);
  EXPECT_EQ(LettersOf(*molecule), GetParam().Letters);
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    TAtom& a = *molecule->Atom(atom);
    a.X = -a.X;
    a.ExactZ = -a.ExactZ;
  }
  EXPECT_EQ(LettersOf(*molecule), GetParam().MirrorLetters) << "mirror image";
}

INSTANTIATE_TEST_SUITE_P(
    RingDoubleBondsAndSpiroJunctions, SequenceRulesByHand,
    testing::Values(THandWorkedCase{"Oxime",
                                    kMethylcyclohexanoneOxime,
                                    {{1, "e"}, {4, "S"}, {7, "e"}},
                                    {{1, "z"}, {4, "R"}, {7, "z"}}},
                    THandWorkedCase{"Spiro", kDimethylspiroheptane, {{3, "R"}, {7, "R"}}, {{3, "S"}, {7, "S"}}}),
    [](const testing::TestParamInfo<THandWorkedCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ventrolo
